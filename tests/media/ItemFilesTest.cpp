#include "media/ItemFiles.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QString Picture(const QTemporaryDir &dir, const QString &name, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(picture.save(path));
    return path;
}
} // namespace

// The double-size working copy follows the picture last written under its name: a smaller picture takes an
// earlier one away, and a picture that cannot be read leaves the earlier files as they were.
TEST(ItemFiles, TheDoubleSizeCopyFollowsThePictureLastWritten)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath("item_1.jpg");
    const QString thumb = dir.filePath("thumb_1.jpg");
    const QString sharp = SharpWorkingCopy(copy);

    WritePictureFiles(Picture(dir, "large.png", {2400, 1800}), copy, thumb, {160, 120}, 0);
    EXPECT_EQ(QImage(sharp).size(), QSize(1600, 1200));

    QFile(dir.filePath("broken.jpg")).open(QIODevice::WriteOnly);
    EXPECT_ANY_THROW(WritePictureFiles(dir.filePath("broken.jpg"), copy, thumb, {160, 120}, 0));
    EXPECT_EQ(QImage(sharp).size(), QSize(1600, 1200));

    WritePictureFiles(Picture(dir, "small.png", {640, 480}), copy, thumb, {160, 120}, 0);
    EXPECT_FALSE(QFile::exists(sharp));
}
