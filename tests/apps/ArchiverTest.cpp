#include "TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <zip.h>

namespace {
struct TZipEntry
{
    QByteArray Data;
    zip_uint16_t Method = 0;
};

// Every entry of a ZIP by its UTF-8 name, read back with libzip.
std::map<QString, TZipEntry> ReadZip(const QString &archive)
{
    std::map<QString, TZipEntry> entries;
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    EXPECT_NE(zip, nullptr) << error;
    if (!zip)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS, &stat);
        TZipEntry entry;
        entry.Method = stat.comp_method;
        entry.Data.resize(qsizetype(stat.size));
        zip_file_t *file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        if (file) {
            zip_fread(file, entry.Data.data(), stat.size);
            zip_fclose(file);
        }
        entries[QString::fromUtf8(stat.name)] = entry;
    }
    zip_close(zip);
    return entries;
}

int RunArchiver(const QString &workingFolder, const QStringList &args, QString *error = nullptr)
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.start(QStringLiteral(PICTAVO_DIST_DIR "/zelcom.dll"), args);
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
    ASSERT_EQ(RunArchiver(dir.path(), {"a", "-o+", "-c-", "-idq", "-y", archive, folder, "-ibck", "-inul"}), 0);
    const auto entries = ReadZip(archive);
    for (const QString &name : {folder + "/", folder + "/Zürich/", folder + "/res/music/"})
        EXPECT_EQ(entries.count(name), 1u) << qPrintable(name);
    ASSERT_EQ(entries.count(folder + "/Café crème.jpg"), 1u);
    EXPECT_EQ(entries.at(folder + "/Café crème.jpg").Data, "JPEG-bytes");
    EXPECT_EQ(entries.at(folder + "/Café crème.jpg").Method, ZIP_CM_STORE);
    EXPECT_EQ(entries.at(folder + "/res/music/song.mp3").Method, ZIP_CM_STORE);
    ASSERT_EQ(entries.count(folder + "/Zürich/notes Ωmega.txt"), 1u);
    EXPECT_EQ(entries.at(folder + "/Zürich/notes Ωmega.txt").Data, text);
    EXPECT_EQ(entries.at(folder + "/Zürich/notes Ωmega.txt").Method, ZIP_CM_DEFLATE);
    EXPECT_EQ(entries.size(), 7u);
}

TEST(Archiver, FailsWithAMessageAndWritesNoArchive)
{
    QTemporaryDir dir;
    QString error;
    const QString archive = dir.filePath("out.zip");
    EXPECT_NE(RunArchiver(dir.path(), {"a", "-y", archive, "missing folder"}, &error), 0);
    EXPECT_TRUE(error.contains("missing folder")) << qPrintable(error);
    WriteTestFile(dir.filePath("gallery/a.txt"), "a");
    EXPECT_NE(RunArchiver(dir.path(), {"a", "-y", dir.filePath("no such folder/out.zip"), "gallery"}, &error), 0);
    EXPECT_FALSE(error.trimmed().isEmpty());
    EXPECT_NE(RunArchiver(dir.path(), {"x", archive}, &error), 0);
    EXPECT_FALSE(QFileInfo::exists(archive));
}
