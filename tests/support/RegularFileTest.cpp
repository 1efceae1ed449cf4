/*
 * Tests TRegularFile::OpenRegular and ReplaceFileWithCopy against paths that are not plain files:
 * a named pipe, a symlink to it, a folder, a device and a missing path. SetUp builds them in a
 * temporary folder beside a real file and a link to it. Each step runs inside EndsWithoutAWriter
 * with pipe.jpg and must make it return true while no one writes to the pipe.
 */
#include "support/RegularFile.h"
#include "NamedPipe.h"
#include "support/Exceptions.h"
#include "support/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class RegularFile : public ::testing::Test
{
protected:
    // photo.jpg holds five bytes; link.jpg points at the pipe, photo-link.jpg at the real file,
    // and folder.jpg is a directory with a photo-like name.
    void SetUp() override
    {
        QFile file(Path("photo.jpg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("bytes");
        file.close();
        ASSERT_TRUE(MakeNamedPipe(Path("pipe.jpg")));
        ASSERT_TRUE(QFile::link(Path("pipe.jpg"), Path("link.jpg")));
        ASSERT_TRUE(QFile::link(Path("photo.jpg"), Path("photo-link.jpg")));
        ASSERT_TRUE(QDir(FDir.path()).mkdir("folder.jpg"));
    }
    QString Path(const QString &name) const { return FDir.filePath(name); }

    QTemporaryDir FDir;
};
} // namespace

// Only photo.jpg and the link to it open; the link keeps its own path as fileName and reads the
// same five bytes.
TEST_F(RegularFile, OnlyRegularFilesAreOpened)
{
    struct Case
    {
        QString Path;
        bool Opens;
    } cases[] = {{Path("photo.jpg"), true}, {Path("photo-link.jpg"), true}, {Path("pipe.jpg"), false},
                 {Path("link.jpg"), false}, {Path("folder.jpg"), false},    {QStringLiteral("/dev/zero"), false},
                 {Path("missing"), false}};
    for (const Case &c : cases) {
        TRegularFile file(c.Path);
        QString failure;
        // OpenRegular returns an empty string on success and the failure text otherwise.
        EXPECT_TRUE(EndsWithoutAWriter([&] { failure = file.OpenRegular(); }, Path("pipe.jpg")))
            << c.Path.toStdString();
        EXPECT_EQ(failure.isEmpty(), c.Opens) << c.Path.toStdString() << ": " << failure.toStdString();
        EXPECT_EQ(file.isOpen(), c.Opens) << c.Path.toStdString();
        if (c.Opens) {
            EXPECT_EQ(file.fileName(), c.Path);
            EXPECT_EQ(file.readAll(), "bytes");
        }
    }
}

// Copying from the pipe or from a link to it throws EInOutError naming the source and leaves no
// copy.jpg behind.
TEST_F(RegularFile, ACopyOfAPipeFailsAtOnceAndWritesNothing)
{
    for (const char *source : {"pipe.jpg", "link.jpg"}) {
        bool failed = false;
        EXPECT_TRUE(EndsWithoutAWriter(
            [&] {
                try {
                    ReplaceFileWithCopy(Path(source), Path("copy.jpg"));
                } catch (const EInOutError &error) {
                    failed = error.Message().contains(Path(source));
                }
            },
            Path("pipe.jpg")))
            << source;
        EXPECT_TRUE(failed) << source;
        EXPECT_FALSE(QFile::exists(Path("copy.jpg"))) << source;
    }
}
