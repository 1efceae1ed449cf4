#include "support/WholeFile.h"
#include "support/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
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
    EXPECT_EQ(Read(Path("target.bin")), "old");
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{"target.bin"});
}
