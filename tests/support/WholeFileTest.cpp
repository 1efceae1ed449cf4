/*
 * Tests the whole-file helpers WriteWholeFile, ReplaceFileWithCopy and CopyFileFresh. Files live
 * in a temporary folder per test, and Read returns a file's bytes, or nothing when it cannot be
 * opened. The tests check an exact copy of a large file, that a missing source leaves the target
 * and folder unchanged, and that a write cut short by a file size limit raises an error carrying
 * the system's text for EFBIG.
 */
#include "support/WholeFile.h"
#include "FileSizeLimit.h"
#include "support/Exceptions.h"
#include "support/StreamCopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Empty both for an empty file and for one that cannot be opened.
QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ReplaceFileWithCopyTest : public ::testing::Test
{
protected:
    QString Path(const QString &name) const { return Dir.filePath(name); }
    QTemporaryDir Dir;
};
} // namespace

TEST_F(ReplaceFileWithCopyTest, CopiesFilesLargerThanOneChunkExactly)
{
    // 5 MiB plus 17 bytes filled with (i * 131) % 251, a pattern whose period does not divide a
    // power-of-two length, so a repeated or shifted block would not compare equal.
    QByteArray data(5 * 1024 * 1024 + 17, Qt::Uninitialized);
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char((i * 131) % 251);
    WriteWholeFile(Path("source.bin"), data);
    WriteWholeFile(Path("target.bin"), "old");
    ReplaceFileWithCopy(Path("source.bin"), Path("target.bin"));
    EXPECT_EQ(Read(Path("target.bin")), data);
}

TEST_F(ReplaceFileWithCopyTest, AMissingSourceKeepsTheTargetAndNamesTheSource)
{
    WriteWholeFile(Path("target.bin"), "old");
    try {
        ReplaceFileWithCopy(Path("missing.bin"), Path("target.bin"));
        FAIL() << "no error";
    } catch (const EInOutError &error) {
        EXPECT_TRUE(error.Message().contains(Path("missing.bin"))) << error.Message().toStdString();
    }
    // The old target content survives, and no temporary file is left: the folder lists only
    // target.bin.
    EXPECT_EQ(Read(Path("target.bin")), "old");
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{"target.bin"});
}

// A disk that fills up takes the first part of a write and refuses the rest; the device notes no error then, and
// the message names the system's reason. A file size limit fails a write the same way, with "File too large".
TEST_F(ReplaceFileWithCopyTest, AWriteCutShortNamesTheSystemsReason)
{
    // 256 KiB written under a 64 KiB limit, so every case is cut short part way.
    const QByteArray data(256 * 1024, 'x');
    WriteWholeFile(Path("source.bin"), data);
    WriteWholeFile(Path("target.bin"), "old");
    const struct
    {
        const char *Name;
        std::function<void()> Write;
    } cases[] = {
        {"whole file", [&] { WriteWholeFile(Path("written.bin"), data); }},
        {"replacing copy", [&] { ReplaceFileWithCopy(Path("source.bin"), Path("target.bin")); }},
        {"fresh copy", [&] { CopyFileFresh(Path("source.bin"), Path("fresh.bin")); }},
    };
    // The system's own text for EFBIG, which each error message must contain.
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const auto &[name, write] : cases) {
        SCOPED_TRACE(name);
        try {
            // The limit object lives only inside the try block, so it ends before the next case
            // and before the final check.
            const TFileSizeLimit limit(64 * 1024);
            write();
            ADD_FAILURE() << "no error";
        } catch (const EInOutError &error) {
            EXPECT_TRUE(error.Message().contains(reason)) << error.Message().toStdString();
        }
    }
    // The failed replacing copy leaves the old target content in place.
    EXPECT_EQ(Read(Path("target.bin")), "old");
}
