/*
 * Tests the upload side of publishing. PlanUpload compares the local folder manifest with the one
 * last uploaded and gives the ordered sends, the removals and the bytes to send. HashFolder builds
 * the local manifest, leaving out the program's own files and refusing links, and manifests
 * round-trip through files. TUploadRecord journals each finished file and compacts the journal
 * into the manifest, holding the target while it is open. The remaining tests check target
 * addresses and keys, host key fingerprints and known_hosts lines, and where an upload password is
 * looked up.
 */
#include "upload/UploadPlan.h"
#include "TestFiles.h"
#include "upload/FolderManifest.h"
#include "upload/FolderUpload.h"
#include "upload/HostKeys.h"
#include "upload/UploadRecord.h"
#include "upload/UploadSecret.h"
#include "upload/UploadTarget.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>

namespace {
// Builds a manifest entry from a size and a hash text; the plan tests only compare hashes, so one
// or two letters are enough to tell contents apart.
TManifestEntry Entry(qint64 size, const char *hash)
{
    return {size, QByteArray(hash)};
}

// One planning case: the two manifests given to PlanUpload and the sends, removals and byte total
// it must give, lists in the order expected.
struct TPlanCase
{
    const char *Name;
    TFolderManifest Local;
    TFolderManifest Uploaded;
    QStringList Sends;
    QStringList Removals;
    // Sum of the sizes of the sent files; in the first case 100+3+7+9+4+2+5+5 = 135.
    qint64 Bytes;
};

TEST(UploadPlan, SendsChangesWithThePagesLastAndRemovesOnlyWhatItUploaded)
{
    // In the second case only Gallery1/items.xml has another hash, so it alone is sent, for 8
    // bytes. The third shows the hash is compared, not only the size. The fourth removes
    // Gallery1/p2.jpg because only the uploaded manifest has it. The fifth gives empty lists and 0
    // bytes.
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
        // Local manifest first, uploaded manifest second.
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
    // A space and a non-ASCII letter in the path check that the manifest key is the relative path
    // as it stands on disk.
    WriteTestFile(folder + "/Gallery 1/photo ü.jpg", QByteArray(3000, 'x'));
    const TFolderManifest manifest = HashFolder(folder);
    // Two entries for two files: the "Gallery 1" folder itself gets no entry.
    ASSERT_EQ(manifest.size(), 2u);
    EXPECT_EQ(manifest.at("index.html").Size, 6);
    // Sha256 holds the hex text of the SHA-256 digest, not the raw bytes.
    EXPECT_EQ(manifest.at("index.html").Sha256, QCryptographicHash::hash("<html>", QCryptographicHash::Sha256).toHex());
    EXPECT_EQ(manifest.at(QStringLiteral("Gallery 1/photo ü.jpg")).Size, 3000);

    const QString file = dir.filePath("state/Uploads/m.json");
    // The state/Uploads folders do not exist yet, so the round trip below needs WriteManifestFile
    // to make them.
    WriteManifestFile(file, "sftp://example.org/www/", manifest);
    EXPECT_EQ(ReadManifestFile(file), manifest);
    // A missing file reads as an empty manifest, while a damaged one throws EInOutError instead.
    EXPECT_TRUE(ReadManifestFile(dir.filePath("none.json")).empty());
    WriteTestFile(file, "{ damaged");
    EXPECT_THROW(ReadManifestFile(file), EInOutError);
}

// Hidden names are the user's (a gallery ".trip", a ".htaccess"); only the program's own files stay at home.
TEST(UploadPlan, OnlyTheProgramsOwnFilesAreLeftOut)
{
    struct TCase
    {
        const char *Path;
        bool Uploaded;
    };
    // Dot names and .part endings alone keep a file in. Left out are .pictavo-manifest.json and
    // its suffixed copies, everything under a .pictavo-publish- folder, and dot names ending in
    // .part such as .index.html.part; a bare .part or a visible item.part stays.
    const TCase cases[] = {
        {"index.html", true},
        {".trip/res/item_1.jpg", true},
        {".htaccess", true},
        {"Gallery 1/.hidden.txt", true},
        {".part", true},
        {"Gallery 1/item.part", true},
        {".pictavo-manifest.json", false},
        {".pictavo-manifest.json.x1Y2z3", false},
        {".pictavo-publish-a1B2c3/index.html", false},
        {".pictavo-publish-a1B2c3/.trip/res/item_1.jpg", false},
        {".index.html.part", false},
        {".trip/res/.item_1.jpg.part", false},
    };
    QTemporaryDir dir;
    // Each file holds its own path as content, so none is empty.
    for (const TCase &test : cases)
        WriteTestFile(dir.filePath(test.Path), test.Path);
    const TFolderManifest manifest = HashFolder(dir.path());
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Path);
        // HashFolder and IsProgramFile must agree case by case: a path is in the manifest exactly
        // when it is not a program file.
        EXPECT_EQ(manifest.count(test.Path), test.Uploaded ? 1u : 0u);
        EXPECT_EQ(IsProgramFile(test.Path), !test.Uploaded);
    }
}

// A link could hand out a private file from elsewhere: the folder is refused, the link named.
TEST(UploadPlan, ALinkInThePublishedFolderIsRefusedByName)
{
    struct TCase
    {
        const char *Link;
        const char *Target;
    };
    // A link to a file, a link to a folder, and a dangling link whose target does not exist: each
    // is refused.
    const TCase cases[] = {
        {"Holiday/res/item_1.jpg", "private/passwords.txt"},
        {"Holiday/res", "private"},
        {"Holiday/res/gone.jpg", "private/none.jpg"},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Link);
        QTemporaryDir dir;
        WriteTestFile(dir.filePath("private/passwords.txt"), "secret");
        WriteTestFile(dir.filePath("site/index.html"), "<html>");
        // The link's parent folder must exist before QFile::link can place the link in it.
        QDir().mkpath(QFileInfo(dir.filePath(QStringLiteral("site/") + test.Link)).absolutePath());
        ASSERT_TRUE(QFile::link(dir.filePath(test.Target), dir.filePath(QStringLiteral("site/") + test.Link)));
        try {
            HashFolder(dir.filePath("site"));
            ADD_FAILURE() << "the link was taken";
        } catch (const Exception &error) {
            // The message names the link by its path relative to the published folder, in double
            // quotes, and says it is a symbolic link.
            EXPECT_TRUE(error.Message().contains(QStringLiteral("\"%1\"").arg(test.Link)) &&
                        error.Message().contains("symbolic link"))
                << error.Message().toStdString();
        }
    }
}

// The folder is read in pieces with a stop check between them, so a stop need not wait for a large video.
TEST(UploadPlan, AStopTakesEffectInTheMiddleOfAFile)
{
    QTemporaryDir dir;
    // 16 MiB in one file, so it is read in more than one piece.
    WriteTestFile(dir.filePath("site/Gallery/clip.mp4"), QByteArray(16 << 20, 'v'));
    int asked = 0;
    // The stop check answers false on its first call and true on its second, so HashFolder must
    // ask again before the file is done, then throw EAbort.
    EXPECT_THROW(HashFolder(dir.filePath("site"), [&] { return ++asked > 1; }), EAbort);
    // Exactly two calls: after the first true answer it asks no more.
    EXPECT_EQ(asked, 2);
}

// Entries of a record that do not name a plain path inside the folder are dropped when it is read.
TEST(UploadPlan, RecordEntriesOutsideTheFolderAreDropped)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("m.json");
    TFolderManifest written{{"Gallery/item_1.jpg", {5, "aa"}}};
    // Parent steps, an absolute path, a dot step, a doubled slash, a trailing slash, a bare "..",
    // the empty path and backslash separators: each is dropped, and only the plain relative entry
    // is read back.
    for (const char *path : {"../victim.txt", "Gallery/../../victim.txt", "/etc/victim.txt", "./index.html",
                             "Gallery//item_2.jpg", "Gallery/", "..", "", "Gallery\\..\\..\\victim.txt"})
        written[path] = {1, "bb"};
    WriteManifestFile(file, "sftp://example.org/www/", written);
    EXPECT_EQ(ReadManifestFile(file), (TFolderManifest{{"Gallery/item_1.jpg", {5, "aa"}}}));
}

// Each finished file is one synced line of the journal; the manifest is written whole once, at the end. What
// a killed run leaves, a last line cut in the middle included, reads as every file it finished.
TEST(UploadRecord, JournalLinesUntilTheEndAndAKilledRunReadsBack)
{
    QTemporaryDir dir;
    const QString manifest = dir.filePath("state/Uploads/t.json");
    const QString key = "sftp://example.org/www/";
    // The earlier manifest; before keeps its bytes to show they stay untouched until Compact.
    WriteManifestFile(manifest, key, {{"old.jpg", {3, "o"}}, {"index.html", {5, "i"}}});
    const QByteArray before = ReadTestFile(manifest);
    // The journal's path is derived from the manifest's path.
    const QString journal = TUploadRecord::JournalFile(manifest);
    // new.jpg added, index.html replaced by its new entry, old.jpg gone.
    const TFolderManifest expected{{"index.html", {6, "i2"}}, {"new.jpg", {4, "n"}}};
    {
        TUploadRecord record(manifest, key);
        record.Sent("new.jpg", {4, "n"});
        record.Sent("index.html", {6, "i2"});
        record.Removed("old.jpg");
        EXPECT_EQ(record.Files(), expected);
        // The manifest stays as it was while the record is open; each Sent and Removed call adds
        // one journal line, three here.
        EXPECT_EQ(ReadTestFile(manifest), before);
        EXPECT_EQ(ReadTestFile(journal).count('\n'), 3);

        // What a kill leaves at this point, with a fourth line half written.
        QFile::copy(manifest, dir.filePath("killed/t.json"));
        // The manifest copy plus the journal with a cut fourth line is what a killed run leaves;
        // the cut line must not count.
        WriteTestFile(TUploadRecord::JournalFile(dir.filePath("killed/t.json")),
                      ReadTestFile(journal) + R"({"sent":"late.jpg","si)");
        // Compact writes the whole manifest and deletes the journal.
        record.Compact();
        EXPECT_FALSE(QFileInfo::exists(journal));
    }
    EXPECT_EQ(ReadManifestFile(manifest), expected);

    const QString killed = dir.filePath("killed/t.json");
    {
        // Opening the copy replays its journal over the manifest, skipping the incomplete last
        // line.
        TUploadRecord again(killed, key);
        EXPECT_EQ(again.Files(), expected);
        // Held while open: a second upload to the target does not get in.
        EXPECT_THROW(TUploadRecord(killed, key, [] { return true; }), EAbort);
    }
    // Closing the record compacts as well: the manifest holds the replayed files and no journal is
    // left.
    EXPECT_EQ(ReadManifestFile(killed), expected);
    EXPECT_FALSE(QFileInfo::exists(TUploadRecord::JournalFile(killed)));
    // Another target's record is not taken for this one's.
    EXPECT_TRUE(TUploadRecord(killed, "sftp://example.org/other/").Files().empty());
}

TEST(UploadTarget, AddressesAndWhereAPasswordTravelsInClear)
{
    struct TCase
    {
        const char *Address;
        bool Valid;
        bool InClear;
    };
    // Plain ftp and http send the password in clear unless the host is loopback. File URLs,
    // addresses without a scheme and addresses holding a user and password are invalid.
    const TCase cases[] = {
        {"sftp://example.org/www", true, false},     {"ftps://example.org/www", true, false},
        {"ftpes://example.org/www", true, false},    {"https://example.org/dav/", true, false},
        {"ftp://example.org/www", true, true},       {"http://example.org/dav/", true, true},
        {"http://localhost:8080/dav/", true, false}, {"ftp://127.0.0.1/www", true, false},
        {"http://[::1]/dav", true, false},           {"file:///tmp/www", false, false},
        {"example.org/www", false, false},           {"sftp://me:pw@example.org/www", false, false},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Address);
        // Only the address is set; the other three fields stay empty.
        const TUploadTarget target{test.Address, {}, {}, {}};
        if (!test.Valid) {
            EXPECT_THROW(UploadUrl(target), Exception);
            continue;
        }
        EXPECT_EQ(SendsSecretInClear(target), test.InClear);
    }
    const TUploadTarget withUser{"sftp://example.org:2222/www", "ann", {}, {}};
    // The key puts the user into the address and ends with a slash.
    EXPECT_EQ(UploadTargetKey(withUser), "sftp://ann@example.org:2222/www/");
    // The fourth field is appended to the address's path, with or without its own leading slash.
    EXPECT_EQ(UploadTargetKey({"sftp://example.org/~/", "ann", {}, "show/2024"}),
              "sftp://ann@example.org/~/show/2024/");
    EXPECT_EQ(UploadTargetKey({"https://example.org", {}, {}, "/dav/show"}), "https://example.org/dav/show/");
    QTemporaryDir dir;
    // Targets that differ only in path get different manifest files, all under Uploads in the
    // given folder.
    EXPECT_NE(UploadManifestFile(dir.path(), withUser),
              UploadManifestFile(dir.path(), {"sftp://example.org:2222/www2", "ann", {}, {}}));
    EXPECT_TRUE(UploadManifestFile(dir.path(), withUser).startsWith(dir.path() + "/Uploads/"));
}

TEST(HostKeys, FingerprintAndKnownHostsLineAsOpenSshWritesThem)
{
    QTemporaryDir dir;
    const QString key = dir.filePath("key");
    QProcess keygen;
    // Makes a fresh ed25519 key pair with an empty passphrase; the test needs OpenSSH's
    // ssh-keygen.
    keygen.start("ssh-keygen", {"-q", "-t", "ed25519", "-N", "", "-f", key});
    ASSERT_TRUE(keygen.waitForFinished());
    const QList<QByteArray> publicKey = ReadTestFile(key + ".pub").trimmed().split(' ');
    // The second field of the .pub line is the base64 key blob.
    const QByteArray blob = QByteArray::fromBase64(publicKey[1]);
    keygen.start("ssh-keygen", {"-l", "-E", "sha256", "-f", key + ".pub"});
    ASSERT_TRUE(keygen.waitForFinished());
    // ssh-keygen -l prints bits, fingerprint, comment and type; field 1 is the SHA256 fingerprint
    // to match.
    EXPECT_EQ(HostKeyFingerprint(blob), QString::fromLatin1(keygen.readAllStandardOutput().split(' ').value(1)));

    const QString knownHosts = dir.filePath("ssh/known_hosts");
    // No final newline here: RememberHostKey must add one before appending and keep the user's
    // lines.
    WriteTestFile(knownHosts, "# the user's note\nexample.org ssh-rsa AAAA");
    // A port other than 22 is written as [host]:port, port 22 as the bare host, as the expected
    // text shows.
    RememberHostKey(knownHosts, {"127.0.0.1", 2222, blob});
    RememberHostKey(knownHosts, {"example.net", 22, blob});
    EXPECT_EQ(ReadTestFile(knownHosts), "# the user's note\nexample.org ssh-rsa AAAA\n[127.0.0.1]:2222 ssh-ed25519 " +
                                            publicKey[1] + "\nexample.net ssh-ed25519 " + publicKey[1] + "\n");
}

// Without a secret store the failure says where else the password may come from; nothing is kept elsewhere.
TEST(UploadSecret, ComesFromTheVariableOrTheStoreAndAMissingStoreIsReported)
{
    // Points the session bus at a socket that does not exist, so the secret store cannot be
    // reached.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    qunsetenv(UploadSecretVariable);
    const TUploadSecret missing = ReadUploadSecret("sftp://ann@example.org/www/");
    EXPECT_FALSE(missing.Found);
    // The failure names the variable as the other place a password can come from.
    EXPECT_TRUE(missing.Failure.contains(UploadSecretVariable)) << missing.Failure.toStdString();
    // Storing fails when there is no store.
    EXPECT_THROW(StoreUploadSecret("sftp://ann@example.org/www/", "pw"), Exception);

    // The variable is found even without a store.
    qputenv(UploadSecretVariable, "from the variable");
    const TUploadSecret given = ReadUploadSecret("sftp://ann@example.org/www/");
    // Unset at once, so later tests see no password.
    qunsetenv(UploadSecretVariable);
    EXPECT_TRUE(given.Found);
    EXPECT_EQ(given.Secret, "from the variable");
}
} // namespace
