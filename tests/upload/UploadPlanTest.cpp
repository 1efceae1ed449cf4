#include "upload/UploadPlan.h"
#include "TestFiles.h"
#include "upload/FolderManifest.h"
#include "upload/FolderUpload.h"
#include "upload/HostKeys.h"
#include "upload/UploadSecret.h"
#include "upload/UploadTarget.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>

namespace {
TManifestEntry Entry(qint64 size, const char *hash)
{
    return {size, QByteArray(hash)};
}

struct TPlanCase
{
    const char *Name;
    TFolderManifest Local;
    TFolderManifest Uploaded;
    QStringList Sends;
    QStringList Removals;
    qint64 Bytes;
};

TEST(UploadPlan, SendsChangesWithThePagesLastAndRemovesOnlyWhatItUploaded)
{
    const TPlanCase cases[] = {
        {"first upload: pictures, then pages below, then the top texts, then the top pages",
         {{"index.html", Entry(5, "a")},
          {"Show.html", Entry(5, "h")},
          {"zz.xml", Entry(2, "z")},
          {"Gallery1/items.xml", Entry(7, "b")},
          {"Gallery1/p1.jpg", Entry(100, "c")},
          {"res/player/player.js", Entry(9, "d")},
          {"res/player/player.css", Entry(3, "e")},
          {"gallery.xml", Entry(4, "f")}},
         {},
         {"Gallery1/p1.jpg", "res/player/player.css", "Gallery1/items.xml", "res/player/player.js", "gallery.xml",
          "zz.xml", "Show.html", "index.html"},
         {},
         135},
        {"a changed title: only the changed texts",
         {{"index.html", Entry(5, "a")}, {"Gallery1/items.xml", Entry(8, "b2")}, {"Gallery1/p1.jpg", Entry(100, "c")}},
         {{"index.html", Entry(5, "a")}, {"Gallery1/items.xml", Entry(7, "b")}, {"Gallery1/p1.jpg", Entry(100, "c")}},
         {"Gallery1/items.xml"},
         {},
         8},
        {"same size, other content",
         {{"p.jpg", Entry(100, "new")}},
         {{"p.jpg", Entry(100, "old")}},
         {"p.jpg"},
         {},
         100},
        {"a removed photo goes after the sends",
         {{"index.html", Entry(6, "a2")}},
         {{"index.html", Entry(5, "a")}, {"Gallery1/p2.jpg", Entry(100, "c")}},
         {"index.html"},
         {"Gallery1/p2.jpg"},
         6},
        {"nothing changed", {{"p.jpg", Entry(1, "x")}}, {{"p.jpg", Entry(1, "x")}}, {}, {}, 0},
    };
    for (const TPlanCase &test : cases) {
        SCOPED_TRACE(test.Name);
        const TUploadPlan plan = PlanUpload(test.Local, test.Uploaded);
        EXPECT_EQ(plan.Sends, test.Sends);
        EXPECT_EQ(plan.Removals, test.Removals);
        EXPECT_EQ(plan.SendBytes, test.Bytes);
    }
}

TEST(UploadPlan, ManifestHoldsSizesAndHashesOfThePublishedFilesOnly)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("site");
    WriteTestFile(folder + "/index.html", "<html>");
    WriteTestFile(folder + "/Gallery 1/photo ü.jpg", QByteArray(3000, 'x'));
    WriteTestFile(folder + "/.Show-abc123/scratch", "scratch of a running publish");
    WriteTestFile(folder + "/.hidden", "the user's own");
    const TFolderManifest manifest = HashFolder(folder);
    ASSERT_EQ(manifest.size(), 2u);
    EXPECT_EQ(manifest.at("index.html").Size, 6);
    EXPECT_EQ(manifest.at("index.html").Sha256, QCryptographicHash::hash("<html>", QCryptographicHash::Sha256).toHex());
    EXPECT_EQ(manifest.at(QStringLiteral("Gallery 1/photo ü.jpg")).Size, 3000);

    const QString file = dir.filePath("state/Uploads/m.json");
    WriteManifestFile(file, "sftp://example.org/www/", manifest);
    EXPECT_EQ(ReadManifestFile(file), manifest);
    EXPECT_TRUE(ReadManifestFile(dir.filePath("none.json")).empty());
    WriteTestFile(file, "{ damaged");
    EXPECT_THROW(ReadManifestFile(file), EInOutError);
}

TEST(UploadTarget, AddressesAndWhereAPasswordTravelsInClear)
{
    struct TCase
    {
        const char *Address;
        bool Valid;
        bool InClear;
    };
    const TCase cases[] = {
        {"sftp://example.org/www", true, false},
        {"ftps://example.org/www", true, false},
        {"https://example.org/dav/", true, false},
        {"ftp://example.org/www", true, true},
        {"http://example.org/dav/", true, true},
        {"http://localhost:8080/dav/", true, false},
        {"ftp://127.0.0.1/www", true, false},
        {"http://[::1]/dav", true, false},
        {"file:///tmp/www", false, false},
        {"example.org/www", false, false},
        {"sftp://me:pw@example.org/www", false, false},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Address);
        const TUploadTarget target{test.Address, {}, {}, {}};
        if (!test.Valid) {
            EXPECT_THROW(UploadUrl(target), Exception);
            continue;
        }
        EXPECT_EQ(SendsSecretInClear(target), test.InClear);
    }
    const TUploadTarget withUser{"sftp://example.org:2222/www", "ann", {}, {}};
    EXPECT_EQ(UploadTargetKey(withUser), "sftp://ann@example.org:2222/www/");
    EXPECT_EQ(UploadTargetKey({"sftp://example.org/~/", "ann", {}, "show/2024"}),
              "sftp://ann@example.org/~/show/2024/");
    EXPECT_EQ(UploadTargetKey({"https://example.org", {}, {}, "/dav/show"}), "https://example.org/dav/show/");
    QTemporaryDir dir;
    EXPECT_NE(UploadManifestFile(dir.path(), withUser),
              UploadManifestFile(dir.path(), {"sftp://example.org:2222/www2", "ann", {}, {}}));
    EXPECT_TRUE(UploadManifestFile(dir.path(), withUser).startsWith(dir.path() + "/Uploads/"));
}

TEST(HostKeys, FingerprintAndKnownHostsLineAsOpenSshWritesThem)
{
    QTemporaryDir dir;
    const QString key = dir.filePath("key");
    QProcess keygen;
    keygen.start("ssh-keygen", {"-q", "-t", "ed25519", "-N", "", "-f", key});
    ASSERT_TRUE(keygen.waitForFinished());
    const QList<QByteArray> publicKey = ReadTestFile(key + ".pub").trimmed().split(' ');
    const QByteArray blob = QByteArray::fromBase64(publicKey[1]);
    keygen.start("ssh-keygen", {"-l", "-E", "sha256", "-f", key + ".pub"});
    ASSERT_TRUE(keygen.waitForFinished());
    EXPECT_EQ(HostKeyFingerprint(blob), QString::fromLatin1(keygen.readAllStandardOutput().split(' ').value(1)));

    const QString knownHosts = dir.filePath("ssh/known_hosts");
    WriteTestFile(knownHosts, "# the user's note\nexample.org ssh-rsa AAAA");
    RememberHostKey(knownHosts, {"127.0.0.1", 2222, blob});
    RememberHostKey(knownHosts, {"example.net", 22, blob});
    EXPECT_EQ(ReadTestFile(knownHosts), "# the user's note\nexample.org ssh-rsa AAAA\n[127.0.0.1]:2222 ssh-ed25519 " +
                                            publicKey[1] + "\nexample.net ssh-ed25519 " + publicKey[1] + "\n");
}

// Without a secret store the failure says where else the password may come from; nothing is kept elsewhere.
TEST(UploadSecret, ComesFromTheVariableOrTheStoreAndAMissingStoreIsReported)
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    qunsetenv(UploadSecretVariable);
    const TUploadSecret missing = ReadUploadSecret("sftp://ann@example.org/www/");
    EXPECT_FALSE(missing.Found);
    EXPECT_TRUE(missing.Failure.contains(UploadSecretVariable)) << missing.Failure.toStdString();
    EXPECT_THROW(StoreUploadSecret("sftp://ann@example.org/www/", "pw"), Exception);

    qputenv(UploadSecretVariable, "from the variable");
    const TUploadSecret given = ReadUploadSecret("sftp://ann@example.org/www/");
    qunsetenv(UploadSecretVariable);
    EXPECT_TRUE(given.Found);
    EXPECT_EQ(given.Secret, "from the variable");
}
} // namespace
