/*
 * Tests the upload dialog offered after a folder publish, using local WebDAV and SFTP test
 * servers, an SSH agent and scripted file dialogs. SetUp saves and replaces HOME, the D-Bus
 * address and the upload password variable, then writes a published site of three files under
 * home/Web/Show. TearDown restores those variables before the base fixture tears down. Each test
 * builds a TUploadForm over that folder with the session's job list and project, fills the fields,
 * clicks Upload and waits for Running() to turn false.
 */
#include "ControllerFixture.h"
#include "ProgramLook.h"
#include "ScriptedFileDialogs.h"
#include "TestFiles.h"
#include "UploadServers.h"
#include "shell/FrmPublishAsSWF.h"
#include "shell/FrmUpload.h"
#include "ui/SkinButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

class UploadFormTest : public ControllerTest
{
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        SkinFixture::UseBuiltSkin(Install.Path(""));
        // A variable that was unset is saved as a null QByteArray, which TearDown unsets again
        // rather than setting it empty.
        for (const char *name : {"HOME", "DBUS_SESSION_BUS_ADDRESS", "PICTAVO_UPLOAD_PASSWORD"})
            FSaved.emplace_back(name, qgetenv(name));
        // No secret store here: a password typed in serves the one upload.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
        // HOME moves into the installation folder, so ~/.ssh/known_hosts and ~/Web/Show resolve
        // inside the fixture.
        qputenv("HOME", QFile::encodeName(Install.Path("home")));
        qunsetenv("PICTAVO_UPLOAD_PASSWORD");
        WriteTestFile(Published("index.html"), "<html>Show</html>");
        // index.html, this 200000-byte picture and Show.swf make the three files behind "Files: 3
        // of 3".
        WriteTestFile(Published("Holiday/res/item_1.jpg"), QByteArray(200000, 'j'));
        Project().ExportFile = Published("Show.swf");
        WriteTestFile(Project().ExportFile, "FWS");
    }
    void TearDown() override
    {
        for (const auto &[name, value] : FSaved)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
        ControllerTest::TearDown();
    }
    // Builds a path inside the published folder that the form uploads.
    QString Published(const QString &relative) const { return Install.Path("home/Web/Show/") + relative; }
    std::unique_ptr<TUploadForm> Form()
    {
        return std::make_unique<TUploadForm>(Install.Paths(), Prompt, Session().Jobs(), Project(),
                                             Install.Path("home/Web/Show"));
    }
    static void UploadAndWait(TUploadForm &form)
    {
        form.btnUpload->click();
        // Allows up to 60 seconds. processEvents then delivers any events still queued before the
        // test reads the labels.
        QTRY_VERIFY_WITH_TIMEOUT(!form.Running(), 60000);
        QCoreApplication::processEvents();
    }

    std::vector<std::pair<const char *, QByteArray>> FSaved;
};

// The dialog after a folder publish offers the upload only where the program gives it one.
TEST_F(UploadFormTest, WebDavUploadShowsFilesAndBytesAndKeepsTheTargetButNotThePassword)
{
    // Built without the last callback, the publish dialog has no upload button. With the callback,
    // clicking the button calls it.
    TPublishAsSWFForm plain(Install.Paths(), Shell, Project());
    EXPECT_EQ(plain.btnUpload, nullptr);
    bool asked = false;
    TPublishAsSWFForm published(Install.Paths(), Shell, Project(), nullptr, [&] { asked = true; });
    ASSERT_NE(published.btnUpload, nullptr);
    published.show();
    EXPECT_TRUE(published.grab().save(ScreenshotFolder() + "/publish-as-swf-upload.png"));
    published.btnUpload->click();
    EXPECT_TRUE(asked);

    TWebDavTestServer server(Install.Path("dav"));
    // An empty string from Start is taken as success.
    ASSERT_EQ(server.Start(), QString());
    const auto form = Form();
    form->edAddress->setText(QStringLiteral("http://127.0.0.1:%1").arg(server.Port()));
    form->edFolder->setText("site");
    form->edUser->setText(TWebDavTestServer::User());
    form->edPassword->setText(TWebDavTestServer::Password());
    UploadAndWait(*form);
    EXPECT_TRUE(Prompt.Requests().isEmpty()) << Prompt.Texts().join("\n").toStdString();
    EXPECT_EQ(ReadTestFile(server.RemoteFolder() + "/Holiday/res/item_1.jpg"),
              ReadTestFile(Published("Holiday/res/item_1.jpg")));
    EXPECT_EQ(form->lbFiles->text(), "Files: 3 of 3");
    EXPECT_TRUE(form->lbBytes->text().startsWith("Sent: ")) << form->lbBytes->text().toStdString();
    EXPECT_EQ(form->pbUpload->value(), 100);
    EXPECT_TRUE(form->lbStatus->text().contains("Uploaded 3 files")) << form->lbStatus->text().toStdString();
    EXPECT_TRUE(form->grab().save(ScreenshotFolder() + "/upload-dialog.png"));
    // Address, folder and user are stored in the project; the password must not appear in its XML.
    EXPECT_EQ(Project().UploadAddress, QStringLiteral("http://127.0.0.1:%1").arg(server.Port()));
    EXPECT_EQ(Project().UploadFolder, "site");
    EXPECT_EQ(Project().UploadUser, TWebDavTestServer::User());
    EXPECT_FALSE(Project().GetXMLText().contains(TWebDavTestServer::Password()));

    // A password that would travel unencrypted to another machine waits for the user's yes.
    form->edAddress->setText("http://example.invalid");
    // The No is queued before the click, so the one recorded question receives it and no upload
    // starts.
    Prompt.QueueAnswer(TPromptAnswer::No);
    form->btnUpload->click();
    EXPECT_FALSE(form->Running());
    ASSERT_EQ(Prompt.Requests().size(), 1);
    EXPECT_TRUE(Prompt.Texts()[0].contains("without encryption")) << Prompt.Texts()[0].toStdString();
}

TEST_F(UploadFormTest, AnUnknownSshServerIsUploadedToOnlyAfterTheUserAcceptsItsFingerprint)
{
    TSftpTestServer server(Install.Path("ssh"));
    ASSERT_EQ(server.Start(), QString());
    const auto form = Form();
    form->edAddress->setText(server.Url());
    form->edKeyFile->setText(server.UserKey());

    // No to the unknown host. The question names the fingerprint and port, and nothing reaches the
    // remote folder.
    Prompt.QueueAnswer(TPromptAnswer::No);
    UploadAndWait(*form);
    ASSERT_EQ(Prompt.Requests().size(), 1);
    EXPECT_TRUE(Prompt.Texts()[0].contains(server.Fingerprint())) << Prompt.Texts()[0].toStdString();
    EXPECT_TRUE(Prompt.Texts()[0].contains(QStringLiteral("(port %1)").arg(server.Port())))
        << Prompt.Texts()[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(server.RemoteFolder() + "/index.html"));

    // Yes on the second attempt writes the server's line into known_hosts under the fixture's
    // HOME, for two questions in total.
    Prompt.QueueAnswer(TPromptAnswer::Yes);
    form->btnUpload->click();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(server.RemoteFolder() + "/index.html") && !form->Running(), 60000);
    EXPECT_EQ(ReadTestFile(Install.Path("home/.ssh/known_hosts")), server.KnownHostsLine());
    EXPECT_EQ(Prompt.Requests().size(), 2);
}

// The click makes the dialog busy before anything can serve events: a second click, already waiting, starts
// nothing (the server sees one login).
TEST_F(UploadFormTest, TheFirstClickDisablesUploadSoASecondClickStartsNothing)
{
    TSftpTestServer server(Install.Path("ssh"));
    ASSERT_EQ(server.Start(), QString());
    // The host key is known beforehand, so no fingerprint question comes between the two clicks.
    WriteTestFile(Install.Path("home/.ssh/known_hosts"), server.KnownHostsLine());
    const auto form = Form();
    form->edAddress->setText(server.Url());
    form->edKeyFile->setText(server.UserKey());

    // The queued click runs only when the event loop next turns. By then the direct click below
    // has already made the form busy and disabled the button.
    QMetaObject::invokeMethod(
        form->btnUpload, [&form] { form->btnUpload->click(); }, Qt::QueuedConnection);
    form->btnUpload->click();
    EXPECT_TRUE(form->Running());
    EXPECT_FALSE(form->btnUpload->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!form->Running(), 60000);
    EXPECT_TRUE(form->btnUpload->isEnabled());
    EXPECT_TRUE(form->lbStatus->text().contains("Uploaded 3 files")) << form->lbStatus->text().toStdString();
    // Exactly one "Accepted publickey" in the server log shows the queued click started no second
    // login.
    EXPECT_EQ(server.Output().count("Accepted publickey"), 1) << server.Output().toStdString();
    EXPECT_TRUE(Prompt.Requests().isEmpty()) << Prompt.Texts().join("\n").toStdString();
}

// Reading a large video for the comparison stops as soon as Cancel is clicked or the dialog is closed, and
// closing hands the stopping upload to the session instead of waiting for it.
TEST_F(UploadFormTest, CancelOrCloseWhileTheFolderIsReadStopsBeforeAnythingIsSent)
{
    QFile video(Published("Holiday/res/item_2.mp4"));
    // resize sets the length to qint64(4) << 30 = 4294967296 bytes without writing them. That
    // keeps the comparison still reading when the test acts.
    ASSERT_TRUE(video.open(QIODevice::WriteOnly) && video.resize(qint64(4) << 30));
    video.close();
    TWebDavTestServer server(Install.Path("dav"));
    ASSERT_EQ(server.Start(), QString());
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "closed" : "cancelled");
        const auto form = Form();
        form->edAddress->setText(server.Url());
        form->edPassword->setText(TWebDavTestServer::Password());
        form->btnUpload->click();
        // The "Comparing" text marks the phase in which the folder is being read.
        QTRY_VERIFY_WITH_TIMEOUT(form->lbFiles->text().startsWith("Comparing"), 60000);
        if (close) {
            // reject() returns with Running() already false. The stopping job stays with the
            // session, and WaitForAll drains it before Count() is checked.
            form->reject();
            EXPECT_FALSE(form->Running());
            Session().Jobs().WaitForAll();
        } else {
            form->btnCancel->click();
            QTRY_VERIFY_WITH_TIMEOUT(!form->Running(), 60000);
            EXPECT_TRUE(form->lbStatus->text().contains("cancelled")) << form->lbStatus->text().toStdString();
        }
        EXPECT_EQ(Session().Jobs().Count(), 0);
        EXPECT_FALSE(QFileInfo::exists(server.RemoteFolder() + "/index.html"));
    }
}

// No secret store and no password typed in: a key the user's agent holds logs in without a question, and a
// server that wants a password says so in the dialog.
TEST_F(UploadFormTest, ASecretIsLookedForOnlyWhenTheServerAsksForOne)
{
    TSftpTestServer ssh(Install.Path("ssh"));
    ASSERT_EQ(ssh.Start(), QString());
    WriteTestFile(Install.Path("home/.ssh/known_hosts"), ssh.KnownHostsLine());
    // The agent holds the server's user key, so login succeeds with neither a key file nor a
    // password filled in.
    TSshAgent agent(Install.Path("agent"));
    ASSERT_EQ(agent.Start(ssh.UserKey()), QString());
    auto form = Form();
    form->edAddress->setText(ssh.Url());
    UploadAndWait(*form);
    EXPECT_TRUE(Prompt.Requests().isEmpty()) << Prompt.Texts().join("\n").toStdString();
    EXPECT_EQ(ReadTestFile(ssh.RemoteFolder() + "/index.html"), ReadTestFile(Published("index.html")));

    TWebDavTestServer dav(Install.Path("dav"));
    ASSERT_EQ(dav.Start(), QString());
    // Reassigning destroys the first form. This server wants a password, so the upload ends with a
    // status message rather than a prompt.
    form = Form();
    form->edAddress->setText(dav.Url());
    UploadAndWait(*form);
    EXPECT_TRUE(form->lbStatus->text().contains("asks for a password")) << form->lbStatus->text().toStdString();
    EXPECT_FALSE(QFileInfo::exists(dav.RemoteFolder() + "/index.html"));
}

// Browse… starts in ~/.ssh and fills in the chosen key; a cancelled choice keeps the field.
TEST_F(UploadFormTest, BrowseChoosesTheKeyFile)
{
    const QString sshFolder = QDir::cleanPath(Install.Path("home/.ssh"));
    QDir().mkpath(sshFolder);
    TScriptedFileDialogs files;
    // Only one scripted answer. The second Browse finds none, and the field keeps the first
    // choice.
    files.Answers.push_back({sshFolder + "/id_ed25519"});
    const auto form = Form();
    form->SetFileDialogs(files);
    form->btnBrowseKey->click();
    ASSERT_EQ(files.Requests.size(), 1);
    // The dialog opened in the cleaned ~/.ssh path under the fixture's HOME.
    EXPECT_EQ(files.Requests[0].InitialFolder, sshFolder);
    EXPECT_EQ(form->edKeyFile->text(), sshFolder + "/id_ed25519");
    form->btnBrowseKey->click();
    EXPECT_EQ(form->edKeyFile->text(), sshFolder + "/id_ed25519");
}
