/*
 * Checks that clips stored on their side, with a rotation in the display matrix, are measured,
 * grabbed and thumbnailed upright. The suite fixture makes every clip and a PNG reference frame of
 * it once. The first error is returned, so every test fails with that reason. Sizes are compared
 * with the upright size and colours with those of the reference.
 */
#include "MediaSuiteFixture.h"
#include "RotatedClips.h"
#include "media/ItemFiles.h"
#include "media/VideoUtils.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {
// Rotate is the turn in degrees given to RotatedClips::Make; Shown is the upright size after that
// turn.
struct TRotationCase
{
    const char *File;
    int Rotate;
    QSize Shown;
};

// Phones store the pictures of an upright clip on their side and a display matrix that turns them.
const QList<TRotationCase> RotationCases = {
    {"portrait.mp4", 90, {48, 96}},
    {"portrait.mov", 270, {48, 96}},
    {"upside-down.mp4", 180, {96, 48}},
    {"landscape.mov", 0, {96, 48}},
};

class VideoRotationTest : public TMediaSuiteFixture<VideoRotationTest>
{
public:
    static QString MakeFixtures()
    {
        // Both calls run before either error is checked, because the braced list is built first;
        // the first non-empty error is returned.
        for (const TRotationCase &clip : RotationCases)
            for (const QString &error : {RotatedClips::Make(Path(clip.File), clip.Rotate),
                                         RotatedClips::Reference(Path(clip.File), Path(clip.File) + ".png")})
                if (!error.isEmpty())
                    return error;
        return {};
    }
};
} // namespace

// The size, the frame grab and the thumbnail show each clip as ffmpeg itself shows it.
TEST_F(VideoRotationTest, ClipsAreMeasuredAndGrabbedUpright)
{
    for (const TRotationCase &clip : RotationCases) {
        SCOPED_TRACE(clip.File);
        const QString file = Path(clip.File);
        const QString reference = RotatedClips::Colours(QImage(file + ".png"));
        // This checks the reference itself is upright, so that matching it proves the code under
        // test and not the fixture.
        EXPECT_EQ(QImage(file + ".png").size(), clip.Shown); // the fixture itself

        EXPECT_EQ(GetVideoSize(file), clip.Shown);
        EXPECT_EQ(GetVideoRatioText(file), QStringLiteral("%1:%2").arg(clip.Shown.width()).arg(clip.Shown.height()));
        EXPECT_EQ(ProbeMedia(file).Video, clip.Shown);

        ASSERT_TRUE(GrabVideoFrame(file, file + ".bmp", 0));
        const QImage frame(file + ".bmp");
        EXPECT_EQ(frame.size(), clip.Shown);
        EXPECT_EQ(RotatedClips::Colours(frame), reference);

        ASSERT_TRUE(WriteVideoFrameThumb(file, file + "_thumb.jpg", QSize(160, 160)));
        const QImage thumb(file + "_thumb.jpg");
        // The thumbnail keeps the aspect within 160 by 160: 48x96 gives 80x160, and 96x48 gives
        // 160x80.
        EXPECT_EQ(thumb.size(), clip.Shown.scaled(160, 160, Qt::KeepAspectRatio));
        EXPECT_EQ(RotatedClips::Colours(thumb), reference);
    }
}
