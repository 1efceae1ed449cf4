/*
 * Tests that TThumbnailCache keeps serving a thumbnail after its file changes, until Forget is
 * called for that file, and that entries do not carry over to a later cache. Each picture is one
 * solid colour, so the centre pixel shows which version of the file a thumbnail was made from.
 */
#include "editor/Thumbnails.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const QSize TileSize(16, 12);

void WritePicture(const QString &fileName, const QColor &colour)
{
    // The whole picture is one colour, so the centre pixel of any scaled thumbnail is that colour.
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(fileName, "PNG"));
}

QColor CentreColour(const QPixmap &pixmap)
{
    return pixmap.toImage().pixelColor(pixmap.width() / 2, pixmap.height() / 2);
}
} // namespace

TEST(ThumbnailCache, ARewrittenFileShowsOnlyOnceItIsForgotten)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.png");
    const QString b = dir.filePath("b.png");
    WritePicture(a, Qt::red);
    WritePicture(b, Qt::red);
    TThumbnailCache cache;
    EXPECT_EQ(CentreColour(cache.Pixmap(a, TileSize)), QColor(Qt::red));
    EXPECT_EQ(CentreColour(cache.Pixmap(b, TileSize)), QColor(Qt::red));

    WritePicture(a, Qt::blue);
    WritePicture(b, Qt::blue);
    // The file is now blue on disk, but the cache still answers with the red thumbnail it made
    // earlier.
    EXPECT_EQ(CentreColour(cache.Pixmap(a, TileSize)), QColor(Qt::red));
    cache.Forget(a);
    EXPECT_EQ(CentreColour(cache.Pixmap(a, TileSize)), QColor(Qt::blue));
    EXPECT_EQ(CentreColour(cache.Pixmap(b, TileSize)), QColor(Qt::red)) << "only the named file is forgotten";
}

TEST(ThumbnailCache, EntriesLeaveWithTheCache)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.png");
    WritePicture(a, Qt::red);
    {
        TThumbnailCache cache;
        EXPECT_EQ(CentreColour(cache.Pixmap(a, TileSize)), QColor(Qt::red));
    }
    WritePicture(a, Qt::blue);
    // A new cache reads the file afresh, so the rewrite shows at once.
    TThumbnailCache next;
    EXPECT_EQ(CentreColour(next.Pixmap(a, TileSize)), QColor(Qt::blue));
}
