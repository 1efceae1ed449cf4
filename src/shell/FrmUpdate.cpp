/*
 * Runs the update center dialog and a silent update check over one TUpdateFetch, built from the
 * install's URL file and the cache folder. The first show queues FetchForDialog, and ShowFetched
 * then puts its result on screen. A successful result shows the release notes on the second page
 * of the stack. When the published version is newer than the running one, it also shows a notice
 * and a link that opens the download page. CheckSilently uses the same fetch without touching the
 * pages and reports to a callback whether a newer version exists.
 */
#include "FrmUpdate.h"

#include "ProductInfo.h"
#include "desktop/Shell.h"
#include "platform/IUtils.h"
#include "platform/InstallationFiles.h"
#include "platform/Prompt.h"
#include "support/AppConfig.h"
#include "ui/SkinButton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QSize ClientSize(430, 290);
const QString CheckUpdateKey = QStringLiteral("CheckUpdate");

QLabel *NamedLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}
} // namespace

TUpdateForm::TUpdateForm(const TAppPaths &paths, TConfig &config, IPrompt &prompt, IShell &shell, QWidget *parent)
    : TSkinnedDialog(paths, QStringLiteral("Update Center"), ClientSize, {}, parent), FPaths(paths), FConfig(config),
      FPrompt(prompt), FShell(shell),
      FFetch(UpdateDownloads(ReadUpdateServer(paths.Install(InstallationFiles::UrlFile)), paths.CacheDir()),
             paths.Cache(WhatsNewFile), paths.Cache(UpdateIniFile))
{
    setObjectName(QStringLiteral("UpdateForm"));
    BuildControls();
    // The handler reads FDownload when it is called, and that bar exists only once BuildControls
    // has run; the percents map straight onto the bar's 0 to 100 range.
    FFetch.SetProgressHandler([this](int percent) { FDownload->setValue(percent); });
    // IsNewer compares against this label's text, so it must hold the running version before any
    // fetch ends.
    FCurVerNum->setText(ProgramVersionText(true));
    FCheckUpdate->setChecked(FConfig.CheckUpdate);
    // Connected to clicked rather than toggled, so the setChecked above writes nothing back; only
    // user clicks reach the configuration.
    connect(FCheckUpdate, &QCheckBox::clicked, this, &TUpdateForm::cbxCheckUpdateClick);
}

void TUpdateForm::BuildControls()
{
    auto *grid = new QGridLayout(Client());
    grid->setContentsMargins(12, 10, 12, 6);
    grid->addWidget(NamedLabel(QStringLiteral("lbCurVersion"), QStringLiteral("Current version:"), Client()), 0, 0);
    FCurVerNum = NamedLabel(QStringLiteral("lblCurVerNum"), {}, Client());
    grid->addWidget(FCurVerNum, 0, 1);
    FNowVerNum = NamedLabel(QStringLiteral("lblNowVerNum"), {}, Client());
    FNowVerNum->hide();
    FNewVersion = NamedLabel(QStringLiteral("lblNewVersion"), QStringLiteral("A new version is valid."), Client());
    FNewVersion->hide();
    grid->addWidget(FNewVersion, 1, 0);
    FDownloadNow = NamedLabel(QStringLiteral("lblDownloadNow"),
                              QStringLiteral("<a style=\"color:#8cc8ff\" href=\"#\">Download Now</a>"), Client());
    FDownloadNow->setTextFormat(Qt::RichText);
    FDownloadNow->hide();
    // Only the linkActivated signal matters here; the href value itself is never read.
    connect(FDownloadNow, &QLabel::linkActivated, this, &TUpdateForm::lblDownloadNowClick);
    grid->addWidget(FDownloadNow, 1, 1);

    // Page 0 is the connecting page with its label and progress bar, and page 1 is the read-only
    // release notes. ShowFetched switches to index 1, so it relies on the order of the addWidget
    // calls below.
    FPages = new QStackedWidget(Client());
    FPages->setObjectName(QStringLiteral("pc"));
    auto *connecting = new QWidget(FPages);
    connecting->setObjectName(QStringLiteral("tsConnecting"));
    auto *connectingLayout = new QVBoxLayout(connecting);
    FConnecting = NamedLabel(QStringLiteral("lblConnecting"),
                             QStringLiteral("Downloading updated information, please wait..."), connecting);
    FDownload = new QProgressBar(connecting);
    FDownload->setObjectName(QStringLiteral("pbDownload"));
    FDownload->setRange(0, 100);
    FDownload->hide();
    connectingLayout->addStretch();
    connectingLayout->addWidget(FConnecting, 0, Qt::AlignHCenter);
    connectingLayout->addWidget(FDownload);
    connectingLayout->addStretch();
    FVerInfo = new QPlainTextEdit(FPages);
    FVerInfo->setObjectName(QStringLiteral("mmVerInfo"));
    FVerInfo->setReadOnly(true);
    auto *verInfo = new QWidget(FPages);
    verInfo->setObjectName(QStringLiteral("tsVerInfo"));
    auto *verInfoLayout = new QVBoxLayout(verInfo);
    verInfoLayout->setContentsMargins(0, 0, 0, 0);
    verInfoLayout->addWidget(FVerInfo);
    FPages->addWidget(connecting);
    FPages->addWidget(verInfo);
    grid->addWidget(FPages, 2, 0, 1, 2);
    grid->setRowStretch(2, 1);

    FCheckUpdate = new QCheckBox(QStringLiteral("Check update when start the program."), Client());
    FCheckUpdate->setObjectName(QStringLiteral("cbxCheckUpdate"));
    grid->addWidget(FCheckUpdate, 3, 0, 1, 2);

    TSkinButton *ok = AddCommandButton(QStringLiteral("btnOK"), QStringLiteral("OK"));
    connect(ok, &TSkinButton::clicked, this, &TUpdateForm::accept);
}

void TUpdateForm::CheckSilently(const TDownloadOptions &options, std::function<void(bool newer)> done)
{
    FFetch.SetOptions(options);
    FFetch.Start([this, done = std::move(done)](const TUpdateFetch::TResult &result) {
        FNowVerNum->setText(result.NewestVersion);
        // A failed fetch reports false, the same as when no newer version is published.
        done(result.Succeeded && IsNewer(result));
    });
}

void TUpdateForm::showEvent(QShowEvent *event)
{
    TSkinnedDialog::showEvent(event);
    // Later shows keep what the first fetch displayed instead of fetching again.
    if (FShownOnce)
        return;
    FShownOnce = true;
    // Painted first, then fetched.
    QTimer::singleShot(1, this, &TUpdateForm::FetchForDialog);
}

void TUpdateForm::FetchForDialog()
{
    // A fetch still running, for example one started by CheckSilently, is left alone and this
    // dialog fetch is skipped; that fetch's result goes only to its own callback.
    if (FFetch.Running())
        return;
    FDownload->setValue(0);
    // The bar is shown only when FFetch.Pending() is non-empty; otherwise the connecting label
    // stands alone.
    FDownload->setVisible(!FFetch.Pending().isEmpty());
    // Default options replace any that CheckSilently set before.
    FFetch.SetOptions({});
    FFetch.Start([this](const TUpdateFetch::TResult &result) { ShowFetched(result); });
}

bool TUpdateForm::IsNewer(const TUpdateFetch::TResult &result) const
{
    return IsNewerVersion(FCurVerNum->text(), result.NewestVersion);
}

void TUpdateForm::ShowFetched(const TUpdateFetch::TResult &result)
{
    FDownload->hide();
    // On failure the stack stays on the connecting page, whose label now carries the failure text,
    // and the same text also appears in a prompt.
    if (!result.Succeeded) {
        FConnecting->setText(UpdateFailedText);
        FPrompt.Information(UpdateFailedText);
        return;
    }
    // Notes arrive as a list of lines and are joined with newlines.
    FVerInfo->setPlainText(result.Notes.join(QLatin1Char('\n')));
    FPages->setCurrentIndex(1);
    FNowVerNum->setText(result.NewestVersion);
    const bool newer = IsNewer(result);
    FNewVersion->setVisible(newer);
    FDownloadNow->setVisible(newer);
}

void TUpdateForm::cbxCheckUpdateClick(bool checked)
{
    FConfig.Set(CheckUpdateKey, checked ? QStringLiteral("-1") : QStringLiteral("0"));
}

void TUpdateForm::lblDownloadNowClick()
{
    // The download page is read from the install's URL file on each click, not when the dialog
    // opens.
    FShell.OpenUrl(QUrl(ReadDownloadPage(FPaths.Install(InstallationFiles::UrlFile))));
}
