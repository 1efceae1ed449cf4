/*
 * Runs the archiver program from the distribution folder on folders built in a temporary
 * directory, then reads back the zip it wrote through ReadZip to check entry names, contents,
 * compression methods and stored modes. RunArchiver is the only way the tests start it. It sets
 * the working folder so that folder arguments stay relative and become the start of every entry
 * name. The failure cases check the message on standard error and that no archive is left behind.
 */
#include "TestFiles.h"
#include "ZipEntries.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Gives the exit code, or -1 when the program did not exit normally, so a crash never reads as the
// success code 0. Standard error is read only when the caller passes `error`.
int RunArchiver(const QString &workingFolder, const QStringList &args, QString *error = nullptr)
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.start(QStringLiteral(PICTAVO_DIST_DIR "/zelcom.dll"), args);
    // EXPECT rather than ASSERT, so a timeout records a failure and still lets the caller compare
    // an exit code.
    EXPECT_TRUE(process.waitForFinished(60000));
    if (error)
        *error = QString::fromLocal8Bit(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}
} // namespace

TEST(Archiver, PacksTheFolderWithSpacedAndNonAsciiNames)
{
    QTemporaryDir dir;
    const QString folder = QStringLiteral("Mes photos d'été");
    const QByteArray text = QByteArray(4000, 'a');
    WriteTestFile(dir.filePath(folder + "/Café crème.jpg"), "JPEG-bytes");
    WriteTestFile(dir.filePath(folder + "/Zürich/notes Ωmega.txt"), text);
    WriteTestFile(dir.filePath(folder + "/res/music/song.mp3"), "ID3");
    const QString archive = dir.filePath("Mes photos.zip");
    // The folder is passed relative to dir.path(), the working folder, so entry names begin with
    // "Mes photos d'été/" and not with the temporary path.
    ASSERT_EQ(RunArchiver(dir.path(), {"a", "-o+", "-c-", "-idq", "-y", archive, folder, "-ibck", "-inul"}), 0);
    const auto entries = ReadZip(archive);
    // Folders are entries of their own, ending in "/". With res/ and the three files this makes
    // the seven entries counted at the end: the top folder, Zürich/, res/, res/music/, and the
    // three files.
    for (const QString &name : {folder + "/", folder + "/Zürich/", folder + "/res/music/"})
        EXPECT_EQ(entries.count(name), 1u) << qPrintable(name);
    ASSERT_EQ(entries.count(folder + "/Café crème.jpg"), 1u);
    EXPECT_EQ(entries.at(folder + "/Café crème.jpg").Data, "JPEG-bytes");
    // The .jpg and .mp3 are expected stored as they are, while the 4000 repeated bytes of the text
    // file are expected deflated.
    EXPECT_EQ(entries.at(folder + "/Café crème.jpg").Method, ZIP_CM_STORE);
    EXPECT_EQ(entries.at(folder + "/res/music/song.mp3").Method, ZIP_CM_STORE);
    ASSERT_EQ(entries.count(folder + "/Zürich/notes Ωmega.txt"), 1u);
    EXPECT_EQ(entries.at(folder + "/Zürich/notes Ωmega.txt").Data, text);
    EXPECT_EQ(entries.at(folder + "/Zürich/notes Ωmega.txt").Method, ZIP_CM_DEFLATE);
    EXPECT_EQ(entries.size(), 7u);
}

// Private modes on the publishing machine do not travel: the unpacked gallery is readable by a web server.
TEST(Archiver, StoresUsualModesForFoldersAndFiles)
{
    QTemporaryDir dir;
    WriteTestFile(dir.filePath("gallery/res/a.jpg"), "a");
    WriteTestFile(dir.filePath("gallery/index.html"), "<html>");
    ASSERT_TRUE(QFile::setPermissions(dir.filePath("gallery/res"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup));
    ASSERT_TRUE(QFile::setPermissions(dir.filePath("gallery/res/a.jpg"), QFile::ReadOwner));
    ASSERT_TRUE(QFile::setPermissions(dir.filePath("gallery/index.html"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::WriteOther));
    const QString archive = dir.filePath("out.zip");
    ASSERT_EQ(RunArchiver(dir.path(), {"a", "-y", archive, "gallery"}), 0);
    const auto entries = ReadZip(archive);
    // Whatever private bits were set above, folders are expected with directory mode 755 and files
    // with regular-file mode 644.
    const std::map<QString, zip_uint32_t> expected = {{"gallery/", 040755},
                                                      {"gallery/res/", 040755},
                                                      {"gallery/res/a.jpg", 0100644},
                                                      {"gallery/index.html", 0100644}};
    ASSERT_EQ(entries.size(), expected.size());
    for (const auto &[name, mode] : expected) {
        ASSERT_EQ(entries.count(name), 1u) << qPrintable(name);
        // The mode is printed in octal on failure, so it reads the same way as the table.
        EXPECT_EQ(entries.at(name).Mode, mode) << qPrintable(name) << " " << std::oct << entries.at(name).Mode;
    }
}

TEST(Archiver, FailsWithAMessageAndWritesNoArchive)
{
    QTemporaryDir dir;
    QString error;
    const QString archive = dir.filePath("out.zip");
    // The folder to pack does not exist, and the message must name it.
    EXPECT_NE(RunArchiver(dir.path(), {"a", "-y", archive, "missing folder"}, &error), 0);
    EXPECT_TRUE(error.contains("missing folder")) << qPrintable(error);
    WriteTestFile(dir.filePath("gallery/a.txt"), "a");
    // The archive's own folder does not exist. Any non-empty message is enough here.
    EXPECT_NE(RunArchiver(dir.path(), {"a", "-y", dir.filePath("no such folder/out.zip"), "gallery"}, &error), 0);
    EXPECT_FALSE(error.trimmed().isEmpty());
    // An "x" run on the archive path must fail too. After all three runs, out.zip must not exist.
    EXPECT_NE(RunArchiver(dir.path(), {"x", archive}, &error), 0);
    EXPECT_FALSE(QFileInfo::exists(archive));
}

TEST(Archiver, FollowsALinkNamedAsTheFolderAndLeavesOutLinksInside)
{
    QTemporaryDir dir;
    WriteTestFile(dir.filePath("real/a.txt"), "a");
    WriteTestFile(dir.filePath("elsewhere.txt"), "not packed");
    // "chosen" is a link to real, and it is the folder that gets packed. real/link.txt is a link
    // inside it that points outside the tree.
    ASSERT_TRUE(QFile::link(dir.filePath("real"), dir.filePath("chosen")));
    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere.txt"), dir.filePath("real/link.txt")));
    const QString archive = dir.filePath("out.zip");
    QString error;
    ASSERT_EQ(RunArchiver(dir.path(), {"a", "-y", archive, "chosen"}, &error), 0) << qPrintable(error);
    const auto entries = ReadZip(archive);
    // Only "chosen/" and "chosen/a.txt" are expected: the inner link is left out, and the names
    // follow the link's name, not "real".
    EXPECT_EQ(entries.size(), 2u);
    ASSERT_EQ(entries.count("chosen/a.txt"), 1u);
    EXPECT_EQ(entries.at("chosen/a.txt").Data, "a");
    EXPECT_EQ(entries.count("chosen/"), 1u);
}
