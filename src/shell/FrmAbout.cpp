/*
 * Builds the frameless About dialog: the skin picture on top, then centred labels for the version,
 * the support mail link and the home page link. An event filter on the picture closes the dialog
 * with accept on a mouse release.
 */
#include "FrmAbout.h"

#include "ProductInfo.h"
#include "platform/InstallationFiles.h"
#include "ui/SkinFiles.h"
#include "ui/WindowShape.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QLabel *LinkLabel(const QString &name, const QString &href, const QString &text, QWidget *parent)
{
    // The shown text is HTML-escaped, and the light link colour is set on the anchor itself.
    auto *label = new QLabel(
        QStringLiteral("<a style=\"color:#e1e1e1\" href=\"%1\">%2</a>").arg(href, text.toHtmlEscaped()), parent);
    label->setObjectName(name);
    // A click opens the address with the desktop's browser or mail program.
    label->setOpenExternalLinks(true);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    return label;
}
} // namespace

TAboutForm::TAboutForm(const TAppPaths &paths, QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About"));
    ApplySkinPalette(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    FPicture = new QLabel(this);
    FPicture->setObjectName(QStringLiteral("imgAbout"));
    FPicture->setPixmap(LoadSkinBitmap(paths.Install(InstallationFiles::AboutPicture)));
    FPicture->setCursor(Qt::PointingHandCursor);
    FPicture->installEventFilter(this);
    layout->addWidget(FPicture);
    for (QLabel *label :
         {new QLabel(VersionLabelText(), this),
          LinkLabel(QStringLiteral("lbSupport"), QStringLiteral("mailto:") + SupportMail, SupportMail, this),
          LinkLabel(QStringLiteral("lbHomePage"), HomePageUrl, HomePageUrl, this)}) {
        label->setAlignment(Qt::AlignHCenter);
        layout->addWidget(label);
    }
    // Item 0 of the layout is the picture, so item 1 is the first label, the version line.
    layout->itemAt(1)->widget()->setObjectName(QStringLiteral("lbVersion"));
}

bool TAboutForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FPicture && event->type() == QEvent::MouseButtonRelease) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
