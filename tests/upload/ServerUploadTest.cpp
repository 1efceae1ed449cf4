/*
 * Runs one set of upload tests against each of three local test servers, SFTP, WebDAV and FTP,
 * chosen by the test parameter, and two further suites against SFTP and FTP alone. SetUp starts
 * the chosen server in a temporary folder, fills FTarget with its address and, for SFTP, a user
 * key and a known_hosts file holding the server's line, then derives the manifest path from the
 * target. Each test writes files below Local, calls Upload or UploadFolder and checks what lands
 * in the server's folder, the summary counts, the progress calls, the manifest and journal files,
 * or the exception thrown.
 */
#include "TestFiles.h"
#include "UploadServers.h"
#include "upload/FolderManifest.h"
#include "upload/FolderUpload.h"
#include "upload/HostKeys.h"
#include "upload/UploadRecord.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {
enum class TServerKind { Sftp, WebDav, Ftp };

// Gives each instantiation a readable suffix; the names follow TServerKind's order.
std::string KindName(const testing::TestParamInfo<TServerKind> &info)
{
    static const char *const names[] = {"Sftp", "WebDav", "Ftp"};
    return names[int(info.param)];
}

// The generator is seeded with the size, so one size always gives the same bytes and sizes one
// apart, as in the cut test, give different contents.
QByteArray RandomBytes(qsizetype size)
{
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator generator{quint32(size)};
    for (char &byte : data)
        byte = char(generator.bounded(256));
    return data;
}

class ServerUpload : public testing::TestWithParam<TServerKind>
{
protected:
    void SetUp() override
    {
        if (GetParam() == TServerKind::Sftp) {
            auto sftp = std::make_unique<TSftpTestServer>(FDir.filePath("server"));
            FKnownHosts = FDir.filePath("home/.ssh/known_hosts");
            // Only the key file is filled here; the address is set once the server has started.
            FTarget = {{}, {}, sftp->UserKey(), {}};
            FServer = std::move(sftp);
        } else if (GetParam() == TServerKind::WebDav) {
            FServer = std::make_unique<TWebDavTestServer>(FDir.filePath("server"));
            FSecret = TWebDavTestServer::Password();
        } else {
            FServer = std::make_unique<TFtpTestServer>(FDir.filePath("server"));
            FSecret = TFtpTestServer::Password();
        }
        // Start returns an empty string on success and the error text otherwise, so a failure
        // shows its message.
        ASSERT_EQ(FServer->Start(), QString());
        FTarget.Address = FServer->Url();
        if (auto *sftp = dynamic_cast<TSftpTestServer *>(FServer.get()))
            WriteTestFile(FKnownHosts, sftp->KnownHostsLine());
        // The manifest path depends on the target, so tests that change the target compute it
        // again.
        FManifest = UploadManifestFile(FDir.filePath("state"), FTarget);
    }

    // For WebDAV and FTP the secret is the server's password; for SFTP it stays empty and the
    // login goes by the key.
    TRemoteOptions Options() const { return {FSecret, FKnownHosts, {}, {}, {}}; }

    TUploadSummary Upload(const std::function<void(const TUploadProgress &)> &progress = {},
                          const TRemoteOptions &options = {})
    {
        // Options with neither a secret nor a known_hosts file count as not given and are replaced
        // by the fixture's; options with either set are used as they are.
        TRemoteOptions chosen = options.KnownHostsFile.isEmpty() && options.Secret.isEmpty() ? Options() : options;
        return UploadFolder(Local(), FTarget, FManifest, chosen, progress);
    }

    QString Local() const { return FDir.filePath("site"); }
    QString Remote() const { return FServer->RemoteFolder(); }

    QTemporaryDir FDir;
    std::unique_ptr<TTestServer> FServer;
    TUploadTarget FTarget;
    QString FSecret;
    QString FKnownHosts;
    QString FManifest;
};

TEST_P(ServerUpload, SendsOnlyChangesAndRemovesOnlyWhatItSent)
{
    WriteTestFile(Local() + "/index.html", "<html>Show</html>");
    WriteTestFile(Local() + "/gallery.xml", "<gallery title='Summer'/>");
    WriteTestFile(Local() + "/res/player/player.js", "play();");
    WriteTestFile(Local() + "/Gallery 1/photo ü 1.jpg", RandomBytes(70000));
    WriteTestFile(Local() + "/Gallery 1/photo2.jpg", RandomBytes(50000));
    // A file the user keeps on the server stays whatever the uploads do.
    WriteTestFile(Remote() + "/own.txt", "mine");

    // order takes a name only when it differs from the last one recorded, so it lists the files in
    // the order they were sent.
    QStringList order;
    qint64 bytesBefore = 0;
    const auto record = [&](const TUploadProgress &progress) {
        if (!progress.File.isEmpty() && (order.isEmpty() || order.last() != progress.File))
            order << progress.File;
        // Bytes done never fall and never exceed the total.
        EXPECT_GE(progress.BytesDone, bytesBefore);
        EXPECT_LE(progress.BytesDone, progress.BytesTotal);
        bytesBefore = progress.BytesDone;
    };
    const TUploadSummary first = Upload(record);
    // The five local files go up, index.html last and gallery.xml fourth; own.txt exists only on
    // the server and stays.
    EXPECT_EQ(first.Sent, 5);
    EXPECT_EQ(order.last(), "index.html");
    EXPECT_EQ(order.indexOf("gallery.xml"), 3) << order.join(", ").toStdString();
    std::map<QString, QByteArray> expected = FileContentsBelow(Local());
    expected["own.txt"] = "mine";
    EXPECT_EQ(FileContentsBelow(Remote()), expected);

    WriteTestFile(Local() + "/gallery.xml", "<gallery title='Summer by the sea'/>");
    // Only the changed gallery.xml is sent, and BytesSent counts just its size.
    const TUploadSummary retitled = Upload();
    EXPECT_EQ(retitled.Sent, 1);
    EXPECT_EQ(retitled.BytesSent, QFileInfo(Local() + "/gallery.xml").size());
    EXPECT_EQ(ReadTestFile(Remote() + "/gallery.xml"), "<gallery title='Summer by the sea'/>");

    QFile::remove(Local() + "/Gallery 1/photo2.jpg");
    // Deleting a local file removes just that file from the server; own.txt, never sent, stays.
    const TUploadSummary removed = Upload();
    EXPECT_EQ(removed.Sent, 0);
    EXPECT_EQ(removed.Removed, 1);
    expected = FileContentsBelow(Local());
    expected["own.txt"] = "mine";
    EXPECT_EQ(FileContentsBelow(Remote()), expected);

    // With nothing changed, nothing is sent or removed.
    const TUploadSummary again = Upload();
    EXPECT_EQ(again.Sent + again.Removed, 0);
}

// A transfer cut in the middle leaves at most a temporary file, and the next upload sends only what is left.
TEST_P(ServerUpload, CutOrCancelledUploadGoesOnWhereItStopped)
{
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "server stopped");
        QDir(Local()).removeRecursively();
        // Sizes one apart between the two rounds make the contents differ, and index.html changes
        // too, so the second round has to send everything again.
        WriteTestFile(Local() + "/a.jpg", RandomBytes(3000000 + cancel));
        WriteTestFile(Local() + "/b.jpg", RandomBytes(4000000 + cancel));
        WriteTestFile(Local() + "/index.html", cancel ? "<html>2</html>" : "<html>1</html>");
        bool cut = false;
        TRemoteOptions options = Options();
        // Cancelled reports the flag the progress callback sets.
        options.Cancelled = [&] { return cut; };
        const auto cutInB = [&](const TUploadProgress &progress) {
            // The cut comes once bytes done pass a.jpg's size while b.jpg is going up, and only
            // the first time; in the stopped case the server is stopped there.
            if (progress.File == "b.jpg" && progress.BytesDone > QFileInfo(Local() + "/a.jpg").size() && !cut) {
                cut = true;
                if (!cancel)
                    FServer->Stop();
            }
        };
        // A cancel throws EAbort; a stopped server throws the general Exception.
        if (cancel)
            EXPECT_THROW(Upload(cutInB, options), EAbort);
        else
            EXPECT_THROW(Upload(cutInB, options), Exception);
        ASSERT_TRUE(cut);
        // a.jpg arrived whole and b.jpg does not match; after a stopped server index.html is
        // absent as well.
        EXPECT_EQ(ReadTestFile(Remote() + "/a.jpg"), ReadTestFile(Local() + "/a.jpg"));
        EXPECT_FALSE(QFileInfo::exists(Remote() + "/index.html") && !cancel);
        EXPECT_NE(ReadTestFile(Remote() + "/b.jpg"), ReadTestFile(Local() + "/b.jpg"));

        if (!cancel) {
            ASSERT_EQ(FServer->Start(), QString());
        }
        // Only b.jpg and index.html are sent again, and BytesSent is exactly their two sizes, so
        // a.jpg is not counted.
        const TUploadSummary resumed = Upload();
        EXPECT_EQ(resumed.Sent, 2);
        EXPECT_EQ(resumed.BytesSent, QFileInfo(Local() + "/b.jpg").size() + QFileInfo(Local() + "/index.html").size());
        EXPECT_EQ(ReadTestFile(Remote() + "/b.jpg"), ReadTestFile(Local() + "/b.jpg"));
        EXPECT_EQ(ReadTestFile(Remote() + "/index.html"), ReadTestFile(Local() + "/index.html"));
    }
}

// A gallery may be called ".trip", a site may hold ".well-known": only this program's own names stay at home.
TEST_P(ServerUpload, HiddenNamesGoUpAndOnlyTheProgramsOwnFilesStay)
{
    WriteTestFile(Local() + "/index.html", "<html>Show</html>");
    WriteTestFile(Local() + "/gallery.xml", "<gallery><folder>.trip</folder></gallery>");
    WriteTestFile(Local() + "/.trip/items.xml", "<items/>");
    WriteTestFile(Local() + "/.trip/res/item_1.jpg", RandomBytes(40000));
    WriteTestFile(Local() + "/.well-known/security.txt", "Contact: mailto:me@example.org");
    // Taken before the program's own files are written, so the manifest, its temporary copy, the
    // publish folder and the part file must all stay off the server.
    std::map<QString, QByteArray> expected = FileContentsBelow(Local());
    WriteTestFile(Local() + "/.pictavo-manifest.json", "{}");
    WriteTestFile(Local() + "/.pictavo-manifest.json.x1Y2z3", "{");
    WriteTestFile(Local() + "/.pictavo-publish-a1B2c3/index.html", "<html>half</html>");
    WriteTestFile(Local() + "/.trip/res/.item_2.jpg.part", "half");

    const TUploadSummary summary = Upload();
    // Every file in expected, the hidden ones included, is sent.
    EXPECT_EQ(summary.Sent, int(expected.size()));
    EXPECT_EQ(FileContentsBelow(Remote()), expected);
}

// The login before the comparison makes the target's folder when it is not there yet.
TEST_P(ServerUpload, AFirstUploadMakesTheFolderBelowTheAddress)
{
    WriteTestFile(Local() + "/index.html", "<html>Show</html>");
    WriteTestFile(Local() + "/Holiday/res/item_1.jpg", RandomBytes(3000));
    // A folder two levels below the address, not yet on the server.
    FTarget.Folder = "shows/2024";
    FManifest = UploadManifestFile(FDir.filePath("state"), FTarget);
    EXPECT_EQ(Upload().Sent, 2);
    EXPECT_EQ(FileContentsBelow(Remote() + "/shows/2024"), FileContentsBelow(Local()));
}

// Removals are confined to the files an upload sent into the remote folder: entries of the record that
// point elsewhere are never followed, whatever put them there.
TEST_P(ServerUpload, RemovesOnlyWhatTheRecordHoldsInsideTheFolder)
{
    WriteTestFile(Local() + "/index.html", "<html>Show</html>");
    WriteTestFile(Remote() + "/old.jpg", "an earlier upload's photo");
    WriteTestFile(Remote() + "/own.txt", "mine");
    // The victim lies beside the remote folder, outside it.
    const QString victim = Remote() + "/../outside/victim.txt";
    WriteTestFile(victim, "not the upload's");
    // The record holds one real earlier file, old.jpg, and five paths that leave the folder by a
    // parent step, a leading slash or a doubled slash.
    TFolderManifest recorded{{"old.jpg", {25, "aa"}}};
    for (const char *path : {"../outside/victim.txt", "sub/../../outside/victim.txt", "./../outside/victim.txt",
                             "/outside/victim.txt", "sub//../../outside/victim.txt"})
        recorded[path] = {16, "bb"};
    WriteManifestFile(FManifest, UploadTargetKey(FTarget), recorded);

    const TUploadSummary summary = Upload();
    // Only old.jpg counts as removed; the victim, own.txt and the new index.html all remain.
    EXPECT_EQ(summary.Removed, 1);
    EXPECT_FALSE(QFileInfo::exists(Remote() + "/old.jpg"));
    EXPECT_EQ(ReadTestFile(victim), "not the upload's");
    EXPECT_EQ(ReadTestFile(Remote() + "/own.txt"), "mine");
    EXPECT_EQ(ReadTestFile(Remote() + "/index.html"), "<html>Show</html>");
}

// The record grows by a line per file; the manifest is written once at the end. What a run cut at any point
// leaves (here: the files as they stood while the third file went up, as a kill would leave them) brings the
// next run on from there.
TEST_P(ServerUpload, EachFileIsJournalledAndACutRunGoesOnFromTheJournal)
{
    // Six gallery files of different sizes plus index.html make seven files.
    for (int i = 1; i <= 6; ++i)
        WriteTestFile(Local() + QStringLiteral("/Gallery/item_%1.jpg").arg(i), RandomBytes(20000 + i));
    WriteTestFile(Local() + "/index.html", "<html>Show</html>");
    const QString journal = TUploadRecord::JournalFile(FManifest);
    QByteArray cutJournal;
    bool manifestWritten = false;
    Upload([&](const TUploadProgress &progress) {
        // Calls made while checking are skipped; the journal is copied once, at the first call
        // reporting two files done.
        if (progress.Checking || progress.FilesDone != 2 || !cutJournal.isEmpty())
            return;
        cutJournal = ReadTestFile(journal);
        manifestWritten = QFileInfo::exists(FManifest);
    });
    EXPECT_FALSE(manifestWritten);
    // Two finished files, two journal lines, and no manifest yet at that point.
    EXPECT_EQ(cutJournal.count('\n'), 2) << cutJournal.toStdString();
    // Once the run has ended the journal is gone and the manifest holds the local folder's hashes.
    EXPECT_FALSE(QFileInfo::exists(journal));
    const TFolderManifest whole = ReadManifestFile(FManifest);
    EXPECT_EQ(whole, HashFolder(Local()));

    // The kill came while the third line was half written.
    QFile::remove(FManifest);
    // The journal is rebuilt as its two whole lines followed by half the first line again, a third
    // line cut while being written.
    WriteTestFile(journal, cutJournal + cutJournal.left(cutJournal.indexOf('\n') / 2));
    const TUploadSummary resumed = Upload();
    // The two journalled files are skipped, so five of seven go up and the manifest ends as after
    // the whole run.
    EXPECT_EQ(resumed.Sent, 5);
    EXPECT_EQ(ReadManifestFile(FManifest), whole);
    EXPECT_FALSE(QFileInfo::exists(journal));
}

// Without a secret the server decides: a key the user's agent holds logs in, a server that wants a password
// says so, and a wrong password is a refused login rather than a question.
TEST_P(ServerUpload, ASecretIsNeededOnlyWhenTheServerAsksForOne)
{
    WriteTestFile(Local() + "/index.html", "<html>Show</html>");
    TRemoteOptions options = Options();
    options.Secret.clear();
    // For SFTP the key file is cleared and an agent holding the user key is started; the login
    // goes through the agent.
    if (auto *sftp = dynamic_cast<TSftpTestServer *>(FServer.get())) {
        TSshAgent agent(FDir.filePath("agent"));
        ASSERT_EQ(agent.Start(sftp->UserKey()), QString());
        FTarget.KeyFile.clear();
        EXPECT_EQ(UploadFolder(Local(), FTarget, FManifest, options).Sent, 1);
        EXPECT_EQ(ReadTestFile(Remote() + "/index.html"), "<html>Show</html>");
        return;
    }
    // WebDAV and FTP without a secret throw ESecretNeeded; ESecretNeeded is caught before
    // Exception below, so a wrong password reported as a missing one fails the test.
    EXPECT_THROW(UploadFolder(Local(), FTarget, FManifest, options), ESecretNeeded);
    options.Secret = "wrong";
    try {
        UploadFolder(Local(), FTarget, FManifest, options);
        ADD_FAILURE() << "a wrong password logged in";
    } catch (const ESecretNeeded &) {
        ADD_FAILURE() << "a refused password asks again";
    } catch (const Exception &error) {
        EXPECT_TRUE(error.Message().contains("refused the login")) << error.Message().toStdString();
    }
    // Neither attempt sent the file.
    EXPECT_FALSE(QFileInfo::exists(Remote() + "/index.html"));
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerUpload,
                         testing::Values(TServerKind::Sftp, TServerKind::WebDav, TServerKind::Ftp), KindName);

// Reuses the fixture and is instantiated only with the SFTP server.
class SftpHostKey : public ServerUpload
{
};

// known_hosts decides: the recorded key passes, another key is refused, an unknown key waits for the user's
// yes to its fingerprint, which is then remembered after the lines already there.
TEST_P(SftpHostKey, KnownHostsDecidesAndOnlyTheUserAcceptsANewKey)
{
    // The static cast relies on this suite being instantiated only with Sftp.
    auto &server = static_cast<TSftpTestServer &>(*FServer);
    WriteTestFile(Local() + "/index.html", "<html/>");
    QTemporaryDir other;
    // A fresh ed25519 key from ssh-keygen gives a host key that is not the server's.
    ASSERT_EQ(RunTestTool("ssh-keygen", {"-q", "-t", "ed25519", "-N", "", "-f", other.filePath("k")}), QString());
    const QByteArray otherKey = ReadTestFile(other.filePath("k.pub")).split(' ').value(1);
    // A known_hosts line for the server's address and port carrying the other key.
    const QByteArray wrongLine = "[127.0.0.1]:" + QByteArray::number(server.Port()) + " ssh-ed25519 " + otherKey + "\n";

    // With the wrong key recorded the upload throws EChangedHostKey naming the server's
    // fingerprint, and accepting that fingerprint does not override the mismatch.
    WriteTestFile(FKnownHosts, "# note\n" + wrongLine);
    try {
        Upload();
        ADD_FAILURE() << "a changed host key was accepted";
    } catch (const EChangedHostKey &error) {
        EXPECT_TRUE(error.Message().contains(server.Fingerprint())) << error.Message().toStdString();
    }
    TRemoteOptions options = Options();
    options.AcceptedHostKey = server.Fingerprint();
    EXPECT_THROW(Upload({}, options), EChangedHostKey);
    EXPECT_FALSE(QFileInfo::exists(Remote() + "/index.html"));

    // With only a comment line the key is unknown: EUnknownHostKey carries the server's
    // fingerprint, accepting another key's fingerprint fails again, and known_hosts is left
    // unchanged.
    WriteTestFile(FKnownHosts, "# note\n");
    try {
        Upload();
        ADD_FAILURE() << "an unknown host key was accepted";
    } catch (const EUnknownHostKey &error) {
        EXPECT_EQ(error.Fingerprint(), server.Fingerprint());
    }
    options.AcceptedHostKey = HostKeyFingerprint(QByteArray::fromBase64(otherKey));
    EXPECT_THROW(Upload({}, options), EUnknownHostKey);
    EXPECT_EQ(ReadTestFile(FKnownHosts), "# note\n");

    // Accepting the server's own fingerprint lets the upload through and appends its line after
    // the comment; the next upload, with no accepted key, passes on that recorded line.
    options.AcceptedHostKey = server.Fingerprint();
    EXPECT_EQ(Upload({}, options).Sent, 1);
    EXPECT_EQ(ReadTestFile(FKnownHosts), "# note\n" + server.KnownHostsLine());
    WriteTestFile(Local() + "/index.html", "<html>2</html>");
    EXPECT_EQ(Upload().Sent, 1);
}

INSTANTIATE_TEST_SUITE_P(Servers, SftpHostKey, testing::Values(TServerKind::Sftp), KindName);

// Reuses the fixture and is instantiated only with the FTP server.
class FtpUpload : public ServerUpload
{
};

// A line break in a name would end the FTP command and start another: such a name stops the upload before
// anything is sent, whether it is to be sent or removed.
TEST_P(FtpUpload, NamesWithLineBreaksAreRefusedBeforeAnythingIsSent)
{
    struct TCase
    {
        const char *Name;
        QString Local;
        QString Recorded;
    };
    // The first two cases break the name with CR LF, the last with LF alone; the recorded case
    // puts the name in the manifest, so the upload would have to remove it.
    const TCase cases[] = {
        {"a file to send", QStringLiteral("photo\r\nDELE keep.txt.jpg"), {}},
        {"a file to remove", {}, QStringLiteral("old\r\nDELE keep.txt")},
        {"a line feed alone", QStringLiteral("photo\nDELE keep.txt.jpg"), {}},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Name);
        QDir(Local()).removeRecursively();
        WriteTestFile(Local() + "/index.html", "<html>Show</html>");
        if (!test.Local.isEmpty())
            WriteTestFile(Local() + "/" + test.Local, "picture");
        // The manifest is reset to empty each round, so a name recorded in an earlier case cannot
        // carry over.
        WriteManifestFile(FManifest, UploadTargetKey(FTarget), {});
        if (!test.Recorded.isEmpty())
            WriteManifestFile(FManifest, UploadTargetKey(FTarget), {{test.Recorded, {3, "cc"}}});
        // keep.txt is the file the embedded DELE names; it must survive, and index.html must not
        // be sent.
        WriteTestFile(Remote() + "/keep.txt", "mine");
        try {
            Upload();
            ADD_FAILURE() << "the upload went on";
        } catch (const Exception &error) {
            EXPECT_TRUE(error.Message().contains("line break")) << error.Message().toStdString();
        }
        EXPECT_EQ(ReadTestFile(Remote() + "/keep.txt"), "mine");
        EXPECT_FALSE(QFileInfo::exists(Remote() + "/index.html"));
    }
}

// ftpes:// goes no further than the server's greeting when the server offers no TLS, so the password never
// travels in clear; ftp:// to the same server still takes it as it is.
TEST_P(FtpUpload, TlsRequiredRefusesAServerWithoutTls)
{
    WriteTestFile(Local() + "/index.html", "<html>Show</html>");
    TUploadTarget plain = FTarget;
    // Only the scheme changes; the test server offers no TLS.
    FTarget.Address.replace(QStringLiteral("ftp://"), QStringLiteral("ftpes://"));
    FManifest = UploadManifestFile(FDir.filePath("state"), FTarget);
    try {
        Upload();
        ADD_FAILURE() << "the upload went on without TLS";
    } catch (const Exception &error) {
        EXPECT_TRUE(error.Message().contains("SSL") || error.Message().contains("TLS"))
            << error.Message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(Remote() + "/index.html"));
    // No "logged in" appears in the server's output, so the attempt ended before a login.
    EXPECT_FALSE(FServer->Output().contains("logged in")) << FServer->Output().toStdString();

    FTarget = plain;
    FManifest = UploadManifestFile(FDir.filePath("state"), FTarget);
    EXPECT_EQ(Upload().Sent, 1);
}

INSTANTIATE_TEST_SUITE_P(Servers, FtpUpload, testing::Values(TServerKind::Ftp), KindName);
} // namespace
