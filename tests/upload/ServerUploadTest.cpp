#include "TestFiles.h"
#include "UploadServers.h"
#include "upload/FolderManifest.h"
#include "upload/FolderUpload.h"
#include "upload/HostKeys.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {
enum class TServerKind { Sftp, WebDav, Ftp };

std::string KindName(const testing::TestParamInfo<TServerKind> &info)
{
    static const char *const names[] = {"Sftp", "WebDav", "Ftp"};
    return names[int(info.param)];
}

QByteArray RandomBytes(qsizetype size)
{
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator generator{quint32(size)};
    for (char &byte : data)
        byte = char(generator.bounded(256));
    return data;
}

// Every file below `folder` with its content, hidden ones included.
std::map<QString, QByteArray> FilesBelow(const QString &folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = ReadTestFile(path);
    }
    return files;
}

class ServerUpload : public testing::TestWithParam<TServerKind>
{
protected:
    void SetUp() override
    {
        if (GetParam() == TServerKind::Sftp) {
            auto sftp = std::make_unique<TSftpTestServer>(FDir.filePath("server"));
            FKnownHosts = FDir.filePath("home/.ssh/known_hosts");
            FTarget = {{}, {}, sftp->UserKey(), {}};
            FServer = std::move(sftp);
        } else if (GetParam() == TServerKind::WebDav) {
            FServer = std::make_unique<TWebDavTestServer>(FDir.filePath("server"));
            FSecret = TWebDavTestServer::Password();
        } else {
            FServer = std::make_unique<TFtpTestServer>(FDir.filePath("server"));
            FSecret = TFtpTestServer::Password();
        }
        ASSERT_EQ(FServer->Start(), QString());
        FTarget.Address = FServer->Url();
        if (auto *sftp = dynamic_cast<TSftpTestServer *>(FServer.get()))
            WriteTestFile(FKnownHosts, sftp->KnownHostsLine());
        FManifest = UploadManifestFile(FDir.filePath("state"), FTarget);
    }

    TRemoteOptions Options() const { return {FSecret, FKnownHosts, {}, {}, {}}; }

    TUploadSummary Upload(const std::function<void(const TUploadProgress &)> &progress = {},
                          const TRemoteOptions &options = {})
    {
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

    QStringList order;
    qint64 bytesBefore = 0;
    const auto record = [&](const TUploadProgress &progress) {
        if (!progress.File.isEmpty() && (order.isEmpty() || order.last() != progress.File))
            order << progress.File;
        EXPECT_GE(progress.BytesDone, bytesBefore);
        EXPECT_LE(progress.BytesDone, progress.BytesTotal);
        bytesBefore = progress.BytesDone;
    };
    const TUploadSummary first = Upload(record);
    EXPECT_EQ(first.Sent, 5);
    EXPECT_EQ(order.last(), "index.html");
    EXPECT_EQ(order.indexOf("gallery.xml"), 3) << order.join(", ").toStdString();
    std::map<QString, QByteArray> expected = FilesBelow(Local());
    expected["own.txt"] = "mine";
    EXPECT_EQ(FilesBelow(Remote()), expected);

    WriteTestFile(Local() + "/gallery.xml", "<gallery title='Summer by the sea'/>");
    const TUploadSummary retitled = Upload();
    EXPECT_EQ(retitled.Sent, 1);
    EXPECT_EQ(retitled.BytesSent, QFileInfo(Local() + "/gallery.xml").size());
    EXPECT_EQ(ReadTestFile(Remote() + "/gallery.xml"), "<gallery title='Summer by the sea'/>");

    QFile::remove(Local() + "/Gallery 1/photo2.jpg");
    const TUploadSummary removed = Upload();
    EXPECT_EQ(removed.Sent, 0);
    EXPECT_EQ(removed.Removed, 1);
    expected = FilesBelow(Local());
    expected["own.txt"] = "mine";
    EXPECT_EQ(FilesBelow(Remote()), expected);

    const TUploadSummary again = Upload();
    EXPECT_EQ(again.Sent + again.Removed, 0);
}

// A transfer cut in the middle leaves at most a temporary file, and the next upload sends only what is left.
TEST_P(ServerUpload, CutOrCancelledUploadGoesOnWhereItStopped)
{
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "server stopped");
        QDir(Local()).removeRecursively();
        WriteTestFile(Local() + "/a.jpg", RandomBytes(3000000 + cancel));
        WriteTestFile(Local() + "/b.jpg", RandomBytes(4000000 + cancel));
        WriteTestFile(Local() + "/index.html", cancel ? "<html>2</html>" : "<html>1</html>");
        bool cut = false;
        TRemoteOptions options = Options();
        options.Cancelled = [&] { return cut; };
        const auto cutInB = [&](const TUploadProgress &progress) {
            if (progress.File == "b.jpg" && progress.BytesDone > QFileInfo(Local() + "/a.jpg").size() && !cut) {
                cut = true;
                if (!cancel)
                    FServer->Stop();
            }
        };
        if (cancel)
            EXPECT_THROW(Upload(cutInB, options), EAbort);
        else
            EXPECT_THROW(Upload(cutInB, options), Exception);
        ASSERT_TRUE(cut);
        EXPECT_EQ(ReadTestFile(Remote() + "/a.jpg"), ReadTestFile(Local() + "/a.jpg"));
        EXPECT_FALSE(QFileInfo::exists(Remote() + "/index.html") && !cancel);
        EXPECT_NE(ReadTestFile(Remote() + "/b.jpg"), ReadTestFile(Local() + "/b.jpg"));

        if (!cancel) {
            ASSERT_EQ(FServer->Start(), QString());
        }
        const TUploadSummary resumed = Upload();
        EXPECT_EQ(resumed.Sent, 2);
        EXPECT_EQ(resumed.BytesSent, QFileInfo(Local() + "/b.jpg").size() + QFileInfo(Local() + "/index.html").size());
        EXPECT_EQ(ReadTestFile(Remote() + "/b.jpg"), ReadTestFile(Local() + "/b.jpg"));
        EXPECT_EQ(ReadTestFile(Remote() + "/index.html"), ReadTestFile(Local() + "/index.html"));
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerUpload,
                         testing::Values(TServerKind::Sftp, TServerKind::WebDav, TServerKind::Ftp), KindName);

class SftpHostKey : public ServerUpload
{
};

// known_hosts decides: the recorded key passes, another key is refused, an unknown key waits for the user's
// yes to its fingerprint, which is then remembered after the lines already there.
TEST_P(SftpHostKey, KnownHostsDecidesAndOnlyTheUserAcceptsANewKey)
{
    auto &server = static_cast<TSftpTestServer &>(*FServer);
    WriteTestFile(Local() + "/index.html", "<html/>");
    QTemporaryDir other;
    ASSERT_EQ(RunTestTool("ssh-keygen", {"-q", "-t", "ed25519", "-N", "", "-f", other.filePath("k")}), QString());
    const QByteArray otherKey = ReadTestFile(other.filePath("k.pub")).split(' ').value(1);
    const QByteArray wrongLine = "[127.0.0.1]:" + QByteArray::number(server.Port()) + " ssh-ed25519 " + otherKey + "\n";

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

    options.AcceptedHostKey = server.Fingerprint();
    EXPECT_EQ(Upload({}, options).Sent, 1);
    EXPECT_EQ(ReadTestFile(FKnownHosts), "# note\n" + server.KnownHostsLine());
    WriteTestFile(Local() + "/index.html", "<html>2</html>");
    EXPECT_EQ(Upload().Sent, 1);
}

INSTANTIATE_TEST_SUITE_P(Servers, SftpHostKey, testing::Values(TServerKind::Sftp), KindName);
} // namespace
