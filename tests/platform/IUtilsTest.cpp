/*
 * Tests the general helpers in IUtils. They cover classifying names as web addresses, video, swf
 * or image files, the extension used when publishing, and file-signature checks. They also cover
 * path splitting, folder listing and deletion, text splitting, colour swaps, GUID text, UTF-16
 * files, INI reading, fitting a size into a box, and version comparison. Most tests run a table of
 * cases under SCOPED_TRACE. Those touching files build them inside a QTemporaryDir.
 */
#include "platform/IUtils.h"

#include "NamedPipe.h"
#include "Version.h"
#include "support/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(FileKinds, NameRules)
{
    struct TCase
    {
        const char *name;
        bool web, video, swf, imageExtension;
        const char *published;
    };
    // Only http and https followed by two slashes, in any case, make a web address. Query and
    // fragment are ignored when finding a web address's extension, so intro.swf?a=b.png#c.mp4
    // counts as swf. A local path keeps ? as part of its name. Published extensions are lower
    // case, .jpeg becomes .jpg and .bmp is published as .jpg. .tif is not an image extension
    // although .tiff is. The extension comes from the last component only, so /data.mp4/readme has
    // none.
    const TCase cases[] = {
        {"HTTP://example.org/a.JPG", true, false, false, true, ".jpg"},
        {"https://example.org/v/clip.mp4", true, true, false, false, ".mp4"},
        {"http://example.org/pic.jpg?v=3", true, false, false, true, ".jpg"},
        {"http://example.org/pic.JPEG#top", true, false, false, true, ".jpg"},
        {"http://example.org/intro.swf?a=b.png#c.mp4", true, false, true, false, ".swf"},
        {"/data/odd?name.png", false, false, false, true, ".png"},
        {"/home/http/photo.jpeg", false, false, false, true, ".jpg"},
        {"hTtPs://example.org/a.png", true, false, false, true, ".png"},
        {"http_local.png", false, false, false, true, ".png"},
        {"https.png", false, false, false, true, ".png"},
        {"http:/one-slash.png", false, false, false, true, ".png"},
        {"ftp://example.org/a.png", false, false, false, true, ".png"},
        {"/data/movie.SWF", false, false, true, false, ".swf"},
        {"/data/clip.F4V", false, true, false, false, ".f4v"},
        {"/data/clip.mov", false, true, false, false, ".mov"},
        {"/data/recording.ts", false, true, false, false, ".ts"},
        {"/data/camcorder.MPG", false, true, false, false, ".mpg"},
        {"https://example.org/old.mpeg", true, true, false, false, ".mpeg"},
        {"/data/scan.tiff", false, false, false, true, ".tiff"},
        {"/data/scan.tif", false, false, false, false, ".tif"},
        {"/data/b.Png", false, false, false, true, ".png"},
        {"/data/c.BMP", false, false, false, true, ".jpg"},
        {"https://example.org/phone.HEIC", true, false, false, true, ".heic"},
        {"/data/phone.heif", false, false, false, true, ".heif"},
        {"/data/photo.avif", false, false, false, true, ".avif"},
        {"/data/clear.webp", false, false, false, true, ".webp"},
        {"/data.mp4/readme", false, false, false, false, ""},
    };
    for (const TCase &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsWebAddress(name), c.web);
        EXPECT_EQ(IsVideoFile(name), c.video);
        EXPECT_EQ(IsSwfFile(name), c.swf);
        EXPECT_EQ(IsImageExtension(name), c.imageExtension);
        EXPECT_EQ(PublishedImageExt(name), QString::fromLatin1(c.published));
    }
    // The last path component is kept and any query or fragment dropped, even one containing
    // slashes; a name without slashes comes back whole.
    EXPECT_EQ(UrlFileName(QStringLiteral("http://example.org/p/a.jpg")), QStringLiteral("a.jpg"));
    EXPECT_EQ(UrlFileName(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_EQ(UrlFileName(QStringLiteral("http://example.org/p/a.jpg?v=3&w=/x.png")), QStringLiteral("a.jpg"));
    EXPECT_EQ(UrlFileName(QStringLiteral("http://example.org/p/a.jpg#top")), QStringLiteral("a.jpg"));
}

TEST(FileKinds, IsImageFileReadsTheSignature)
{
    QTemporaryDir dir;
    struct TCase
    {
        const char *name;
        QByteArray bytes;
        bool image;
    };
    // The decision rests on the leading bytes, not the extension. A .txt file with image bytes
    // passes, while a .jpg holding text fails. An empty or one-byte file fails, and a .swf name is
    // refused even with image bytes. Case e is rejected although case d passes.
    const TCase cases[] = {
        {"photo.dat", QByteArray("\xFF\xD8\xFF\xE0", 4), true},
        {"a.txt", "BM....", true},
        {"b", QByteArray("\x89PNG", 4), true},
        {"c", "GIF89a", true},
        {"d", "II*\0", true},
        {"e", "MM\0*", false},
        {"f", "8BPS", true},
        {"g", QByteArray("\x0A\x05\x01", 3), true},
        {"h", QByteArray("\x59\xA6\x6A\x95", 4), true},
        {"i", QByteArray("\x01\xDA\x01", 3), true},
        {"j.jpg", "hello", false},
        {"empty.jpg", "", false},
        {"one.jpg", QByteArray("\xFF", 1), false},
        {"fake.swf", QByteArray("\xFF\xD8", 2), false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        WriteFile(path, c.bytes);
        EXPECT_EQ(IsImageFile(path), c.image);
    }
    // Decided by name without opening anything.
    EXPECT_FALSE(IsImageFile(dir.filePath(QStringLiteral("missing.flv"))));
    EXPECT_TRUE(IsImageFile(QStringLiteral("http://example.org/pic.gif")));
    EXPECT_FALSE(IsImageFile(QStringLiteral("http://example.org/pic.swf")));
    // A missing file with an image extension cannot be decided by name, so the attempt to read it
    // throws EInOutError.
    EXPECT_THROW(IsImageFile(dir.filePath(QStringLiteral("missing.jpg"))), EInOutError);
    // A pipe or a device is refused unopened: nothing waits for a writer.
    const QString pipe = dir.filePath(QStringLiteral("pipe.jpg"));
    ASSERT_TRUE(MakeNamedPipe(pipe));
    // Each check runs inside EndsWithoutAWriter, which is given the pipe in both rounds. The check
    // has to return and refuse the path, for the pipe and for the endless device alike.
    for (const QString &path : {pipe, QStringLiteral("/dev/zero")}) {
        bool refused = false;
        const auto look = [&] {
            try {
                IsImageFile(path);
            } catch (const EInOutError &) {
                refused = true;
            }
        };
        EXPECT_TRUE(EndsWithoutAWriter(look, pipe)) << path.toStdString();
        EXPECT_TRUE(refused) << path.toStdString();
    }
}

TEST(Paths, ParentAndLastComponent)
{
    // A trailing slash ends the last component, so /out/web/ has parent /out/. The parent keeps
    // its trailing slash, and a bare name gives an empty string.
    EXPECT_EQ(ParentFolder(QStringLiteral("/out/web/a.exe")), QStringLiteral("/out/web/"));
    EXPECT_EQ(ParentFolder(QStringLiteral("/out/web/")), QStringLiteral("/out/"));
    EXPECT_EQ(ParentFolder(QStringLiteral("name")), QString());
    EXPECT_EQ(LastPathComponent(QStringLiteral("/out/web/")), QStringLiteral("web"));
    EXPECT_EQ(LastPathComponent(QStringLiteral("/out/web/a.exe")), QStringLiteral("a.exe"));
}

TEST(Folders, ListingAndSizes)
{
    QTemporaryDir dir;
    for (const char *name : {"a.jpg", "b.JPG", ".hidden.jpg", "c.png", "d.gif", "e.bmp"})
        WriteFile(dir.filePath(QString::fromLatin1(name)), "12345");
    QDir(dir.path()).mkdir(QStringLiteral("folder.jpg"));
    QDir(dir.path()).mkdir(QStringLiteral("sub"));

    QStringList list{QStringLiteral("kept")};
    // Extensions may be separated by ;, | or , with optional dots and spaces, and matching ignores
    // case. Hidden files and folders are skipped. A repeated extension lists its files again, and
    // results are appended after the list's existing entries.
    ListFilesByExtensions(dir.path(), QStringLiteral("jpg; .png| gif ,jpg"), list, false);
    EXPECT_EQ(list, QStringList({"kept", "a.jpg", "b.JPG", "c.png", "d.gif", "a.jpg", "b.JPG"}));
    QStringList withPath;
    // With the last argument true, entries carry the full path.
    ListFilesByExtensions(dir.path(), QStringLiteral("png"), withPath, true);
    EXPECT_EQ(withPath, QStringList{dir.filePath(QStringLiteral("c.png"))});

    QStringList folders{QStringLiteral("old")};
    // A missing folder leaves the list alone, but listing an existing folder replaces the earlier
    // contents instead of appending.
    ListSubfolders(dir.filePath(QStringLiteral("missing")), folders);
    EXPECT_EQ(folders, QStringList{QStringLiteral("old")});
    ListSubfolders(dir.path(), folders);
    EXPECT_EQ(folders, QStringList({"folder.jpg", "sub"}));

    EXPECT_EQ(FileSizeOf(dir.filePath(QStringLiteral("a.jpg"))), 5);
    // A missing file has size 0, and a missing folder counts as empty; a hidden file makes a
    // folder non-empty.
    EXPECT_EQ(FileSizeOf(dir.filePath(QStringLiteral("missing"))), 0);
    EXPECT_TRUE(IsFolderEmpty(dir.filePath(QStringLiteral("sub"))));
    EXPECT_TRUE(IsFolderEmpty(dir.filePath(QStringLiteral("missing"))));
    WriteFile(dir.filePath(QStringLiteral("sub/.dot")), "x");
    EXPECT_FALSE(IsFolderEmpty(dir.filePath(QStringLiteral("sub"))));
}

TEST(DeleteFolderTree, RemovesEverythingButWhatLinksPointTo)
{
    QTemporaryDir dir;
    const QString tree = dir.filePath(QStringLiteral("tree"));
    const QString outside = dir.filePath(QStringLiteral("outside/keep.txt"));
    WriteFile(tree + QStringLiteral("/a/b/deep.txt"), "x");
    WriteFile(tree + QStringLiteral("/.hidden"), "x");
    WriteFile(outside, "precious");
    QFile::link(dir.filePath(QStringLiteral("outside")), tree + QStringLiteral("/a/link"));
    // a/b is made unwritable and must still be removed. The link to outside is removed without
    // deleting what it points to.
    QFile(tree + QStringLiteral("/a/b")).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    EXPECT_TRUE(DeleteFolderTree(tree));
    EXPECT_FALSE(QFileInfo::exists(tree));
    EXPECT_EQ(ReadFile(outside), QByteArray("precious"));
    // A folder that does not exist counts as deleted.
    EXPECT_TRUE(DeleteFolderTree(dir.filePath(QStringLiteral("missing"))));
}

TEST(DeleteFolderTree, LeavesAnUndeletableFileAndItsFoldersAndStillSucceeds)
{
    QTemporaryDir dir;
    const QString tree = dir.filePath(QStringLiteral("tree"));
    const QString locked = tree + QStringLiteral("/sub/locked.txt");
    WriteFile(locked, "x");
    WriteFile(tree + QStringLiteral("/other/file.txt"), "x");
    // An immutable file cannot be deleted, not even by root.
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), locked}) != 0)
        GTEST_SKIP() << "chattr +i is not available here";

    const bool result = DeleteFolderTree(tree);
    const bool lockedStayed = QFileInfo::exists(locked);
    // The lock is lifted before the expectations, so QTemporaryDir can remove the file even when
    // one of them fails.
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), locked});

    // Success is reported even though locked.txt and its folder sub remain, while the unrelated
    // other folder is gone.
    EXPECT_TRUE(result);
    EXPECT_TRUE(lockedStayed);
    EXPECT_TRUE(QFileInfo(tree + QStringLiteral("/sub")).isDir());
    EXPECT_FALSE(QFileInfo::exists(tree + QStringLiteral("/other")));
}

TEST(Text, SplitText)
{
    const auto split = [](const char *text, const char *separator) {
        return SplitText(QString::fromLatin1(text), QString::fromLatin1(separator));
    };
    // Empty pieces between separators are dropped and a leading separator yields no empty first
    // piece. A trailing separator leaves one empty last piece, and empty input gives one empty
    // string. Multi-character separators behave the same.
    EXPECT_EQ(split("a..b.", "."), QStringList({"a", "b", ""}));
    EXPECT_EQ(split(".a", "."), QStringList({"a"}));
    EXPECT_EQ(split("", "."), QStringList({""}));
    EXPECT_EQ(split("a||b", "||"), QStringList({"a", "b"}));
}

TEST(Text, ColoursGuidsAndUnicodeFiles)
{
    // Only the low three bytes are kept and their outer two swapped: 0xFF0000FF drops its top
    // byte, and 0x0000FF becomes 0xFF0000.
    EXPECT_EQ(SwapRedBlue(0x112233u), 0x332211u);
    EXPECT_EQ(SwapRedBlue(0xFF0000FFu), 0xFF0000u);

    const QString guid = NewGuidText();
    // Upper-case hex in braces, grouped 8-4-4-4-12; two calls must differ.
    static const QRegularExpression form(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    EXPECT_TRUE(form.match(guid).hasMatch()) << guid.toStdString();
    EXPECT_NE(guid, NewGuidText());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("u.txt"));
    SaveUnicodeText(QStringLiteral("A\u00E9"), file);
    // Two leading marker bytes, then each character as two bytes with the low byte first. A
    // missing folder throws EInOutError.
    EXPECT_EQ(ReadFile(file), QByteArray("\xFF\xFE\x41\x00\xE9\x00", 6));
    EXPECT_THROW(SaveUnicodeText(QStringLiteral("x"), dir.filePath(QStringLiteral("no/such/u.txt"))), EInOutError);
}

TEST(Text, ReadIniString)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("update.ini"));
    // Section and key match ignoring case, and the same key in another section is ignored. Spaces
    // around key and value are trimmed, and commas and backslashes stay in the value. Surrounding
    // double quotes are removed. A missing file, section or key yields the default.
    WriteFile(file, "; comment\r\n[Other]\r\nVersion=9\r\n[Update]\r\n Version = 1.2.3 \r\n"
                    "Path=D:\\Web\\a, b\r\nQuoted=\"two words\"\r\n");
    const auto read = [&](const char *section, const char *key) {
        return ReadIniString(file, QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("none"));
    };
    EXPECT_EQ(read("update", "VERSION"), QStringLiteral("1.2.3"));
    EXPECT_EQ(read("Update", "Path"), QStringLiteral("D:\\Web\\a, b"));
    EXPECT_EQ(read("Update", "Quoted"), QStringLiteral("two words"));
    EXPECT_EQ(read("Update", "Missing"), QStringLiteral("none"));
    EXPECT_EQ(read("Missing", "Version"), QStringLiteral("none"));
    EXPECT_EQ(ReadIniString(dir.filePath(QStringLiteral("no.ini")), QStringLiteral("Update"), QStringLiteral("Version"),
                            QStringLiteral("d")),
              QStringLiteral("d"));

    // A file written by SaveUnicodeText reads back too.
    SaveUnicodeText(QStringLiteral("[S]\r\nK=\u00E9t\u00E9\r\n"), file);
    EXPECT_EQ(read("S", "K"), QStringLiteral("\u00E9t\u00E9"));
}

TEST(Text, FitIntoBox)
{
    struct TCase
    {
        int width, height, boxWidth, boxHeight, expectedWidth, expectedHeight;
    };
    // One side fills the box and the other keeps the aspect ratio, scaling up as well as down. For
    // 3000x1000 in 800x600, the height is 800*1000/3000 = 266.7, which rounds to 267. 4x2 at width
    // 5 gives 2.5 and becomes 2, while width 7 gives 3.5 and becomes 4, so halves round to even.
    // 3000x1 keeps a height of 1 rather than 0.
    const TCase cases[] = {
        {400, 300, 160, 120, 160, 120},
        {400, 300, 800, 600, 800, 600},
        {3000, 1000, 800, 600, 800, 267},
        {3000, 1000, 160, 120, 160, 53},
        {1000, 3000, 160, 120, 40, 120},
        {4, 2, 5, 100, 5, 2},
        {4, 2, 7, 100, 7, 4},
        {2, 4, 100, 5, 2, 5},
        {3000, 1, 160, 120, 160, 1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.boxWidth << "x" << c.boxHeight);
        EXPECT_EQ(FitIntoBox(c.width, c.height, c.boxWidth, c.boxHeight), QSize(c.expectedWidth, c.expectedHeight));
    }
    // A zero side throws EConvertError.
    EXPECT_THROW(FitIntoBox(0, 10, 10, 10), EConvertError);
}

TEST(Versions, CompareAndProgramVersion)
{
    const auto compare = [](const char *a, const char *b) {
        return CompareVersions(QString::fromLatin1(a), QString::fromLatin1(b));
    };
    struct TCase
    {
        const char *A;
        const char *B;
        int Expected;
    };
    // The result is 0 when the versions are equal, 1 when the first is newer and 2 when the second
    // is. Parts compare as numbers, so 1.10 beats 1.9.9. Missing parts count as zero and leading
    // zeros are ignored.
    const TCase cases[] = {
        {"1.2.3", "1.2.4", 2}, {"1.2.4", "1.2.3", 1},  {"2.0.1", "2.0.1", 0},  {"1.5.0", "1.5.1", 2},
        {"2.0.0", "1.9.9", 1}, {"1.5.0", "1.10.0", 2}, {"1.10.0", "2.0.0", 2}, {"1.9.9", "1.10", 2},
        {"1.10", "1.9.9", 1},  {"1.5.0", "1.5", 0},    {"1.5", "1.5.0.0", 0},  {"1.05", "1.5", 0},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(compare(c.A, c.B), c.Expected) << c.A << " against " << c.B;
    // An empty part or one that is not all digits throws EConvertError.
    for (const char *bad : {"1.x", "", "1..2", "v1.0", "1.0-beta"})
        EXPECT_THROW(compare(bad, "1.0"), EConvertError) << bad;

    // With true the version text is returned as defined; with false .0 is appended.
    EXPECT_EQ(ProgramVersionText(true), QString::fromLatin1(PictavoVersionText));
    EXPECT_EQ(ProgramVersionText(false), QString::fromLatin1(PictavoVersionText) + QStringLiteral(".0"));
}
