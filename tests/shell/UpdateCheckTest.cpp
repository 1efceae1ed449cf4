/*
 * Tests the update center dialog against a local HTTP server. Each test points URL.cfg at the
 * server, publishes an update.ini carrying a version, and serves release notes. It then opens
 * TUpdateForm with a running version set in its label and waits for the fetch to end. The checks
 * cover version comparison, the download link, failures reported through the recording prompt, the
 * size limit, the silent check used at start-up, and the CheckUpdate setting written to app.cfg.
 * The fixture owns the installation folder, server, config, prompt and shell for the length of one
 * test.
 */
#include "InstallationFixture.h"
#include "desktop/RecordingShell.h"
#include "platform/LocalHttpServer.h"
#include "platform/RecordingPrompt.h"
#include "shell/FrmMain.h"
#include "shell/FrmUpdate.h"
#include "shell/Startup.h"
#include "shell/StartupUpdateCheck.h"
#include "support/AppConfig.h"
#include "support/ZelLog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Sent with CRLF line ends; the text box is expected to show the same text with plain newlines.
const QByteArray Notes = "Pictavo 1.5.1\r\n- Faster publishing\r\n";

QByteArray UpdateIni(const QByteArray &version)
{
    return "[Version]\r\nVersion=" + version + "\r\n";
}

// The update center against the test's own web server, with its running version set by the test.
class UpdateCheckTest : public ::testing::Test
{
protected:
    // The notes are served for every test, so only update.ini varies. Tests that want a failing or
    // oversized notes file serve that path again.
    void SetUp() override
    {
        TZelLog::Start(Install.Path("Log"));
        Config.Load();
        UseServer(Server.Url(QString()));
        Server.Serve("/download/update/kpw/whats%20new.xml", TLocalHttpServer::Ok(Notes));
    }
    void TearDown() override { TZelLog::Stop(); }

    // Rewrites URL.cfg with a DownloadPage for the link to open and an UpdateServer at the given
    // address. SetUp passes the server's URL with an empty path.
    void UseServer(const QString &address)
    {
        Install.WriteFile("URL.cfg", "[CorvaneURL]\r\nDownloadPage=https://example.org/get\r\nUpdateServer=" +
                                         address.toUtf8() + "\r\n");
    }
    // Loops call this once per case with that case's version.
    void Publish(const QByteArray &version)
    {
        Server.Serve("/download/update/kpw/update.ini", TLocalHttpServer::Ok(UpdateIni(version)));
    }
    // The running version is set on the label before show(). The wait then allows up to 20 seconds
    // for FetchEnded.
    std::unique_ptr<TUpdateForm> ShowAndFetch(const QString &running)
    {
        auto form = std::make_unique<TUpdateForm>(Install.Paths(), Config, Prompt, Shell);
        form->findChild<QLabel *>("lblCurVerNum")->setText(running);
        form->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return FetchEnded(*form); }, 20000));
        return form;
    }
    // The fetch counts as ended when the form is no longer fetching and either page index 1 shows
    // or the prompt has recorded a message. A failed fetch stays on page 0, so the prompt text is
    // its only sign.
    bool FetchEnded(const TUpdateForm &form) const
    {
        return !form.Fetching() &&
               (form.findChild<QStackedWidget *>("pc")->currentIndex() == 1 || !Prompt.Texts().isEmpty());
    }
    // isVisibleTo measures against the form itself, so a label hidden inside the form counts as
    // not shown.
    static bool LinkShown(const TUpdateForm &form)
    {
        return form.findChild<QLabel *>("lblDownloadNow")->isVisibleTo(&form) &&
               form.findChild<QLabel *>("lblNewVersion")->isVisibleTo(&form);
    }

    TInstallationFixture Install;
    TLocalHttpServer Server;
    TConfig Config{Install.Path("app.cfg"), {}};
    TRecordingPrompt Prompt;
    TRecordingShell Shell;
};

TEST_F(UpdateCheckTest, ComparesTheRunningVersionWithThePublishedOne)
{
    struct TCase
    {
        const char *Running;
        const char *Published;
        bool Link;
    };
    // "1.5.0" against "1.10.0" gives a link, so version parts compare as numbers, not text. "1.5"
    // against "1.5.0" gives none, and so does the unreadable "1.x".
    const TCase cases[] = {
        {"1.5.0", "1.5.1", true}, {"1.5.0", "1.10.0", true}, {"2.0.0", "1.9.9", false},
        {"1.5.0", "1.5", false},  {"1.9.9", "1.10", true},   {"1.5.0", "1.x", false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.Running) + " against " + c.Published);
        Publish(c.Published);
        const auto form = ShowAndFetch(QString::fromLatin1(c.Running));
        EXPECT_EQ(LinkShown(*form), c.Link);
        EXPECT_EQ(form->findChild<QLabel *>("lblNowVerNum")->text(), QString::fromLatin1(c.Published));
        EXPECT_EQ(form->findChild<QPlainTextEdit *>("mmVerInfo")->toPlainText(),
                  QStringLiteral("Pictavo 1.5.1\n- Faster publishing\n"));
        EXPECT_TRUE(Prompt.Texts().isEmpty());
        // The fetched update.ini is saved in the installation folder byte for byte.
        EXPECT_EQ(ReadAll(Install.Path("update.ini")), UpdateIni(c.Published));
    }
}

TEST_F(UpdateCheckTest, DownloadNowOpensTheDownloadPageOfUrlCfg)
{
    Publish("9.0.0");
    const auto form = ShowAndFetch(QStringLiteral("1.0.0"));
    ASSERT_TRUE(LinkShown(*form));
    // Called directly; the URL opened is the DownloadPage that UseServer wrote.
    form->lblDownloadNowClick();
    EXPECT_EQ(Shell.OpenedUrls, QList<QUrl>{QUrl(QStringLiteral("https://example.org/get"))});
}

TEST_F(UpdateCheckTest, AnUpdateIniWithoutTheKeyShowsNoLink)
{
    // The section exists but has no Version key, so neither a link nor an error prompt appears.
    Server.Serve("/download/update/kpw/update.ini", TLocalHttpServer::Ok("[Version]\r\nOther=2.0.0\r\n"));
    const auto form = ShowAndFetch(QStringLiteral("1.0.0"));
    EXPECT_FALSE(LinkShown(*form));
    EXPECT_TRUE(Prompt.Texts().isEmpty());
}

TEST_F(UpdateCheckTest, AFailedDownloadSaysSoAndStaysOnTheConnectingPage)
{
    Publish("2.0.0");
    // A raw HTTP response with status 500 for the notes only; update.ini itself downloads fine.
    Server.Serve("/download/update/kpw/whats%20new.xml",
                 "HTTP/1.1 500 Broken\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    const auto form = ShowAndFetch(QStringLiteral("1.0.0"));
    EXPECT_EQ(Prompt.Texts(), QStringList{"Failed to download updated information."});
    EXPECT_EQ(form->findChild<QLabel *>("lblConnecting")->text(),
              QStringLiteral("Failed to download updated information."));
    EXPECT_EQ(form->findChild<QStackedWidget *>("pc")->currentIndex(), 0);
    EXPECT_FALSE(LinkShown(*form));
}

TEST_F(UpdateCheckTest, TheDialogTakesNoLargerFilesThanTheStartUpCheck)
{
    Publish("2.0.0");
    // Notes plus MaxUpdateFileBytes extra bytes exceeds the limit by the length of Notes. The file
    // is refused and no "whats new.xml" is left behind.
    Server.Serve("/download/update/kpw/whats%20new.xml",
                 TLocalHttpServer::Ok(Notes + QByteArray(MaxUpdateFileBytes, 'x')));
    const auto form = ShowAndFetch(QStringLiteral("1.0.0"));
    EXPECT_EQ(Prompt.Texts(), QStringList{"Failed to download updated information."});
    EXPECT_FALSE(QFileInfo::exists(Install.Path("whats new.xml")));
    EXPECT_TRUE(form->findChild<QPlainTextEdit *>("mmVerInfo")->toPlainText().isEmpty());
    EXPECT_FALSE(LinkShown(*form));
}

TEST_F(UpdateCheckTest, WithoutTheServerKeyTheCheckFailsEvenWithFilesOfAnEarlierRun)
{
    // Files placed as if by an earlier run. URL.cfg has no UpdateServer, so the check fails rather
    // than using them.
    Install.WriteFile("update.ini", UpdateIni("9.0.0"));
    Install.WriteFile("whats new.xml", Notes);
    Install.WriteFile("URL.cfg", "[CorvaneURL]\r\nHelpPage=https://example.org/help\r\n");
    const auto form = ShowAndFetch(QStringLiteral("1.0.0"));
    EXPECT_EQ(Prompt.Texts(), QStringList{"Failed to download updated information."});
    EXPECT_FALSE(LinkShown(*form));
}

TEST_F(UpdateCheckTest, TheSilentCheckReportsOnlyANewerVersionAndShowsNothing)
{
    // An empty published version counts as not newer, just as an equal one does.
    for (const auto &[published, expected] : {std::pair{"2.0.0", true}, {"1.0.0", false}, {"", false}}) {
        Publish(published);
        TUpdateForm form(Install.Paths(), Config, Prompt, Shell);
        form.findChild<QLabel *>("lblCurVerNum")->setText(QStringLiteral("1.0.0"));
        std::optional<bool> newer;
        // The callback stores the result in newer, which the wait then polls. The form is never
        // shown.
        form.CheckSilently({}, [&](bool result) { newer = result; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return newer.has_value(); }, 20000));
        EXPECT_EQ(newer, expected) << published;
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(Prompt.Texts().isEmpty());
    }
}

TEST_F(UpdateCheckTest, AtStartUpTheUpdateCenterIsShownOnlyForANewerVersion)
{
    for (const auto &[published, shown] : {std::pair{"1.0.0", false}, {"99.0.0", true}}) {
        Publish(published);
        const auto form = StartMainWindow(Install.Paths(), Install.Folders(), Prompt);
        QString seen;
        // The update dialog is modal, so a timer firing every 20 ms looks for it as the active
        // modal widget. Once its fetch is done and page 1 shows, the timer records the version and
        // accepts the dialog.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto *dialog = qobject_cast<TUpdateForm *>(QApplication::activeModalWidget())) {
                // Its own fetch found the files already there and only read them again.
                if (!dialog->Fetching() && dialog->findChild<QStackedWidget *>("pc")->currentIndex() == 1) {
                    seen = dialog->findChild<QLabel *>("lblNowVerNum")->text();
                    dialog->accept();
                }
            }
        });
        watch.start(20);
        CheckForUpdateSilently(*form, Config, Prompt);
        // The dialog already exists as a child of the main window right after the call returns.
        ASSERT_NE(form->findChild<TUpdateForm *>(), nullptr);
        // The check's dialog goes once it has been answered, or at once when there is nothing to show.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->findChild<TUpdateForm *>() == nullptr; }, 20000));
        // For "1.0.0" no dialog reaches page 1 as a modal window, so seen stays empty.
        EXPECT_EQ(seen, shown ? QString::fromLatin1(published) : QString()) << published;
        EXPECT_TRUE(Prompt.Texts().isEmpty());
    }
}

TEST_F(UpdateCheckTest, UntickingTheBoxWritesZeroAtOnce)
{
    Publish("1.0.0");
    const auto form = ShowAndFetch(QStringLiteral("1.0.0"));
    // Starts ticked because the loaded config has CheckUpdate on.
    auto *box = form->findChild<QCheckBox *>("cbxCheckUpdate");
    ASSERT_TRUE(box->isChecked());
    box->click();
    // Each click writes app.cfg at once. Unticking writes 0 and ticking writes -1, and a fresh
    // TConfig read back from the file agrees.
    EXPECT_TRUE(ReadAll(Install.Path("app.cfg")).contains("<CheckUpdate>0</CheckUpdate>"));
    EXPECT_FALSE(Config.CheckUpdate);
    TConfig reread(Install.Path("app.cfg"), {});
    reread.Load();
    EXPECT_FALSE(reread.CheckUpdate);
    box->click();
    EXPECT_TRUE(ReadAll(Install.Path("app.cfg")).contains("<CheckUpdate>-1</CheckUpdate>"));
}

TEST_F(UpdateCheckTest, Screenshot)
{
    // 9.0.0 against 1.0.0 makes the download link visible in the saved picture.
    Publish("9.0.0");
    const auto form = ShowAndFetch(QStringLiteral("1.0.0"));
    const QString folder = QStringLiteral(PICTAVO_BUILD_DIR) + "/screenshots";
    QDir().mkpath(folder);
    EXPECT_TRUE(form->grab().toImage().save(folder + "/update-center.png"));
}
} // namespace
