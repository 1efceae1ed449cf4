/*
 * Runs publish with --upload against local WebDAV and SFTP test servers and an SSH agent, each
 * test starting from the fresh project the fixture builds. The fixture points HOME and
 * XDG_STATE_HOME into its temporary folder, breaks the session bus address and clears the password
 * variable, so credentials, known hosts and manifests come from the test; TearDown restores the
 * variables. The tests cover where the WebDAV password comes from, refusal of clear-text
 * credentials to another host, a repeat publish that sends nothing, and acceptance of an unknown
 * SSH host only by its exact fingerprint.
 */
#include "CliRunner.h"
#include "TestFiles.h"
#include "UploadServers.h"

#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {
// A project with one gallery of a photo, and a home and state folder of its own for known_hosts and the
// upload manifests.
class CliUpload : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before any change so that TearDown can put back the caller's values, including
        // variables that were unset.
        for (const char *name : {"HOME", "XDG_STATE_HOME", "PICTAVO_UPLOAD_PASSWORD", "DBUS_SESSION_BUS_ADDRESS"})
            FSaved.emplace_back(name, qgetenv(name));
        qputenv("HOME", QFile::encodeName(FDir.filePath("home")));
        qputenv("XDG_STATE_HOME", QFile::encodeName(FDir.filePath("state")));
        // A bus socket at a path that does not exist leaves no session secret store to answer.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
        qunsetenv("PICTAVO_UPLOAD_PASSWORD");
        // project new, gallery add and import run in this order; each step needs the project file
        // and work folder left by the one before.
        ASSERT_EQ(RunCli({"project", "new", Project()}).ExitCode, 0);
        ASSERT_EQ(RunCli({"gallery", "add", Project(), "Holiday", "--work", Work()}).ExitCode, 0);
        QImage photo(400, 300, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        ASSERT_TRUE(photo.save(FDir.filePath("a.png")));
        ASSERT_EQ(RunCli({"import", Project(), "0", FDir.filePath("a.png"), "--work", Work()}).ExitCode, 0);
    }
    void TearDown() override
    {
        // qgetenv gave a null array for a variable that was unset, so it is unset again; any other
        // saved value is written back.
        for (const auto &[name, value] : FSaved)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    TRun Publish(const QStringList &upload)
    {
        // Every publish writes Show.swf and its site under out/, so the local files can be
        // compared with what reached the server.
        return RunCli(QStringList{"publish", Project(), Out("Show.swf"), "--work", Work()} + upload);
    }
    QString Project() const { return FDir.filePath("trip.kp"); }
    QString Work() const { return FDir.filePath("work"); }
    QString Out(const QString &relative) const { return FDir.filePath("out/" + relative); }

    QTemporaryDir FDir;
    std::vector<std::pair<const char *, QByteArray>> FSaved;
};

TEST_F(CliUpload, WebDavTakesThePasswordFromTheVariableAndRefusesItInClearToAnotherMachine)
{
    TWebDavTestServer server(FDir.filePath("dav"));
    ASSERT_EQ(server.Start(), QString());

    // No password in the variable: refused with a message naming the variable, and not even the
    // local Show.swf is written.
    TRun run = Publish({"--upload", server.Url()});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Err.contains("PICTAVO_UPLOAD_PASSWORD")) << run.Err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Out("Show.swf")));

    qputenv("PICTAVO_UPLOAD_PASSWORD", TWebDavTestServer::Password().toUtf8());
    // With the password now set, plain http to another host is still refused, and the message
    // points to --insecure-ok.
    run = Publish({"--upload", "http://alice@example.invalid/site/"});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Err.contains("--insecure-ok")) << run.Err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Out("Show.swf")));

    run = Publish({"--upload", server.Url()});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    for (const char *file : {"index.html", "gallery.xml", "Holiday/items.xml", "Holiday/res/item_1.png"})
        EXPECT_EQ(ReadTestFile(server.RemoteFolder() + "/" + file), ReadTestFile(Out(file))) << file;
    // The first upload of this site, so nothing is removed on the server.
    EXPECT_TRUE(run.Err.contains("removed 0.")) << run.Err.toStdString();
    // A second publish of the unchanged project must send no file at all, which relies on what the
    // first upload recorded.
    run = Publish({"--upload", server.Url()});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains("Uploaded 0 files (0 bytes), removed 0.")) << run.Err.toStdString();
}

TEST_F(CliUpload, AnUnknownSshServerIsAcceptedOnlyByItsFingerprint)
{
    TSftpTestServer server(FDir.filePath("ssh"));
    ASSERT_EQ(server.Start(), QString());
    const QStringList upload{"--upload", server.Url(), "--upload-key", server.UserKey()};

    // No known_hosts entry yet: refused, with the exact --accept-host-key argument in the message,
    // and nothing reaches the remote folder.
    TRun run = Publish(upload);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Err.contains("--accept-host-key " + server.Fingerprint())) << run.Err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(server.RemoteFolder() + "/index.html"));

    // A well-formed fingerprint that does not match the server's key is refused as well.
    run = Publish(upload + QStringList{"--accept-host-key", "SHA256:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(server.RemoteFolder() + "/index.html"));

    run = Publish(upload + QStringList{"--accept-host-key", server.Fingerprint()});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_EQ(ReadTestFile(server.RemoteFolder() + "/index.html"), ReadTestFile(Out("index.html")));
    // Accepting the matching fingerprint writes the server's line to the user's known_hosts, which
    // is what lets the last publish pass without the flag.
    EXPECT_EQ(ReadTestFile(FDir.filePath("home/.ssh/known_hosts")), server.KnownHostsLine());
    EXPECT_EQ(Publish(upload).ExitCode, 0);
}

// No secret store and no $PICTAVO_UPLOAD_PASSWORD: a key the user's agent holds logs in, and the store is
// asked only when the server wants a password.
TEST_F(CliUpload, KeyLoginNeedsNoSecretStore)
{
    TSftpTestServer server(FDir.filePath("ssh"));
    ASSERT_EQ(server.Start(), QString());
    // The host is already known and the agent holds the key; no --upload-key is given, so the
    // login has to go through the agent.
    WriteTestFile(FDir.filePath("home/.ssh/known_hosts"), server.KnownHostsLine());
    TSshAgent agent(FDir.filePath("agent"));
    ASSERT_EQ(agent.Start(server.UserKey()), QString());

    const TRun run = Publish({"--upload", server.Url()});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    EXPECT_FALSE(run.Err.contains("secret store")) << run.Err.toStdString();
    EXPECT_EQ(ReadTestFile(server.RemoteFolder() + "/index.html"), ReadTestFile(Out("index.html")));
}
} // namespace
