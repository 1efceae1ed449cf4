/*
 * Checks EncodeAnimatedGif by reading its bytes back with Qt's GIF reader. Three solid 24x16
 * frames must come back in order, each with a 500 ms delay and an endless loop. An empty frame
 * list, or frames of different sizes, must throw EImageError.
 */
#include "media/GifEncoder.h"
#include "media/ImageUtils.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {
QImage Frame(const QColor &colour)
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}
} // namespace

TEST(AnimatedGif, PlaysEveryFrameInOrderWithItsDelayAndLoops)
{
    const QList<QImage> frames{Frame(Qt::red), Frame(Qt::green), Frame(Qt::blue)};
    QByteArray bytes = EncodeAnimatedGif(frames, 500);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "gif");
    ASSERT_TRUE(reader.supportsAnimation());
    EXPECT_EQ(reader.imageCount(), 3);
    EXPECT_EQ(reader.loopCount(), -1); // for ever
    for (const QImage &expected : frames) {
        const QImage frame = reader.read();
        ASSERT_FALSE(frame.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(frame.size(), QSize(24, 16));
        // One pixel per frame is enough, since each frame is a single solid colour.
        EXPECT_EQ(frame.pixelColor(5, 5), expected.pixelColor(5, 5));
        EXPECT_EQ(reader.nextImageDelay(), 500);
    }
}

TEST(AnimatedGif, RefusesNoFramesAndFramesOfDifferentSizes)
{
    EXPECT_THROW(EncodeAnimatedGif({}, 100), EImageError);
    EXPECT_THROW(EncodeAnimatedGif({Frame(Qt::red), QImage(8, 8, QImage::Format_RGB32)}, 100), EImageError);
}
