/*
 * Tests WriteAutorunFiles, which writes autorun.inf and ico.ico into a target folder. It copies
 * the icon source when that file exists, and otherwise saves the given QIcon in icon format. It
 * throws EInOutError without writing autorun.inf when the program name contains line breaks.
 */
#include "platform/AutorunFiles.h"

#include "support/Exceptions.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(AutorunFiles, CopiesTheIconSourceAndNamesTheProgram)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.ico"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("icon bytes");
    file.close();

    // The folder has a trailing slash here and none in the next test, so both forms are accepted;
    // the lines of autorun.inf end in CRLF.
    WriteAutorunFiles(dir.path() + QStringLiteral("/"), QStringLiteral("My Gallery.exe"), source);
    EXPECT_EQ(ReadFile(dir.filePath(QStringLiteral("ico.ico"))), QByteArray("icon bytes"));
    EXPECT_EQ(ReadFile(dir.filePath(QStringLiteral("autorun.inf"))),
              QByteArray("[autorun]\r\nopen=My Gallery.exe\r\nicon=ico.ico\r\n"));
}

TEST(AutorunFiles, UsesTheProgramsOwnIconWhenTheSourceIsMissing)
{
    QTemporaryDir dir;
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::red);
    // A solid red pixmap lets the test check both the written format and the colour of a sample
    // pixel.
    WriteAutorunFiles(dir.path(), QStringLiteral("a.exe"), dir.filePath(QStringLiteral("missing.ico")), QIcon(pixmap));
    QImageReader reader(dir.filePath(QStringLiteral("ico.ico")));
    EXPECT_EQ(reader.format(), QByteArray("ico"));
    EXPECT_EQ(reader.read().pixelColor(10, 10), QColor(Qt::red));
}

TEST(AutorunFiles, RefusesAProgramNameThatWouldAddLines)
{
    QTemporaryDir dir;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::blue);
    EXPECT_THROW(WriteAutorunFiles(dir.path(), QStringLiteral("a.exe\r\nopen=evil.exe"), QString(), QIcon(pixmap)),
                 EInOutError);
    // On refusal no autorun.inf is left behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("autorun.inf"))));
}
