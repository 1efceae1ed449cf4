/*
 * Checks turning a picture item by quarter turns. Each TurnPictureItem call on the fixture's first
 * item is expected to do four things: update Rotation, rebuild the working copy and the thumbnail
 * at their turned sizes, and move the fixture photo's red band to the matching corner. RedCorner
 * finds that corner by sampling pixel colours. A picture that cannot be read must throw and leave
 * the item's Rotation and working copy bytes untouched.
 */
#include "itemedit/ItemRotation.h"
#include "ItemEditFixture.h"
#include "media/ImageUtils.h"

using ItemRotation = ItemEditFiles;

namespace {
// Where the red band of the fixture photo ended up: it starts at the top left of the upright picture.
QString RedCorner(const QString &file)
{
    const QImage picture(file);
    // The right and bottom probes sit three pixels in from the edge, which mirrors the offset of 2
    // used for left and top, since the last valid index is width - 1.
    const int right = picture.width() - 3;
    const int bottom = picture.height() - 3;
    const auto red = [&](int x, int y) { return qRed(picture.pixel(x, y)) > 200 && qGreen(picture.pixel(x, y)) < 80; };
    if (red(2, 2))
        return "top left";
    if (red(right, 2))
        return "top right";
    if (red(right, bottom))
        return "bottom right";
    if (red(2, bottom))
        return "bottom left";
    return "none";
}
} // namespace

TEST_F(ItemRotation, AQuarterTurnRebuildsWorkingCopyAndThumbnailTurned)
{
    struct TCase
    {
        int Turns;
        double Rotation;
        QString Corner;
        QSize Working;
        QSize Thumb;
    };
    // The unturned working copy is the 1200x800 photo fitted into 800x600, which gives 800x533.
    // Turned, 800x1200 fits as 400x600, and the thumbnails at width 120 are 120x80 upright and
    // 80x120 on the side.
    const QSize upright = FittedSize({1200, 800}, {800, 600});
    // Each case turns on from the one before.
    const TCase cases[] = {
        {1, 90, "top right", {400, 600}, {80, 120}},     {1, 180, "bottom right", upright, {120, 80}},
        {-1, 90, "top right", {400, 600}, {80, 120}},    {-1, 0, "top left", upright, {120, 80}},
        {-1, 270, "bottom left", {400, 600}, {80, 120}},
    };
    // Rotation accumulates on the same item across cases: 0 + 90 = 90, + 90 = 180, - 90 = 90, - 90
    // = 0, and a further - 90 wraps to 270 rather than -90.
    for (const TCase &c : cases) {
        TurnPictureItem(Item(0), c.Turns, 120, WorkingFolder());
        EXPECT_DOUBLE_EQ(Item(0).Rotation, c.Rotation);
        EXPECT_EQ(GetImageSize(Item(0).ModifiedFile), c.Working) << c.Rotation;
        EXPECT_EQ(GetImageSize(Item(0).Thumb), c.Thumb) << c.Rotation;
        EXPECT_EQ(RedCorner(Item(0).ModifiedFile), c.Corner) << c.Rotation;
        EXPECT_EQ(RedCorner(Item(0).Thumb), c.Corner) << c.Rotation;
    }
}

TEST_F(ItemRotation, AnUnreadablePictureLeavesTheItemAsItWas)
{
    Item(0).FileName = Work("gone.jpg");
    // The working copy's bytes are read before the failing turn so the last check can show that
    // they were not rewritten.
    const QByteArray working = ReadTestFile(Item(0).ModifiedFile);
    EXPECT_THROW(TurnPictureItem(Item(0), 1, 120, WorkingFolder()), EImageError);
    EXPECT_EQ(Item(0).Rotation, 0);
    EXPECT_EQ(ReadTestFile(Item(0).ModifiedFile), working);
}
