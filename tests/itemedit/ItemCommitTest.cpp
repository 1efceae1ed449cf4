/*
 * Tests CommitItem and the still and thumbnail helpers on the ItemEditFiles gallery: item 0 is the
 * photo, item 1 the video and item 2 the Flash movie. CommitItem takes the gallery, an item index,
 * the edited fields, three apply-to-all flags and a thumbnail size in pixels. The tests check what
 * it writes back to the items and to the thumbnail files, and that failures leave the existing
 * files untouched.
 */
#include "itemedit/ItemCommit.h"
#include "FileSizeLimit.h"
#include "ItemEditFixture.h"
#include "media/ImageUtils.h"
#include "session/ItemThumbnail.h"

#include <QDir>
#include <QFileInfo>

using ItemCommit = ItemEditFiles;

TEST_F(ItemCommit, ACustomTimeIsStoredInMilliseconds)
{
    TItemFields fields = ItemFieldsOf(Item(0));
    fields.Duration = TDurationChoice::Custom;
    fields.CustomSeconds = 2.5;
    // The last argument, 120, is the thumbnail size; 2.5 seconds are stored as 2500 ms.
    CommitItem(Gallery(), 0, fields, {}, 120);
    EXPECT_EQ(Item(0).Duration, 2500);
    EXPECT_EQ(Item(0).DurationType, "custom");
}

TEST_F(ItemCommit, TheVideoDurationIsTheVideosLengthOrThreeSecondsWhenUnreadable)
{
    TItemFields fields = ItemFieldsOf(Item(1));
    fields.Duration = TDurationChoice::VideoLength;
    CommitItem(Gallery(), 1, fields, {}, 120);
    EXPECT_EQ(Item(1).DurationType, "video");
    // The fixture's clip lasts three seconds, so the length read from it must be within 100 ms of
    // 3000.
    EXPECT_NEAR(Item(1).Duration, 3000, 100);

    Item(1).FileName = Work("missing.mp4");
    CommitItem(Gallery(), 1, fields, {}, 120);
    // Once the file cannot be read, the duration falls back to exactly 3000 ms.
    EXPECT_EQ(Item(1).Duration, 3000);
}

TEST_F(ItemCommit, ApplyToAllVideosSetsTheRatioOnEveryItem)
{
    TItemFields fields = ItemFieldsOf(Item(1));
    fields.Aspect = TAspectChoice::SixteenByNine;
    // Only the third flag is set, and it copies the aspect ratio to all three items, the photo and
    // the movie included.
    CommitItem(Gallery(), 1, fields, {false, false, true}, 120);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Item(i).AspectRatio, "16:9") << i;
}

TEST_F(ItemCommit, TheBoxesCopyLinkAndDurationToEveryItem)
{
    TItemFields fields = ItemFieldsOf(Item(0));
    fields.LinkTo = "https://example.org";
    fields.CurrentWindow = false;
    fields.TextLink = false;
    fields.Duration = TDurationChoice::Custom;
    fields.CustomSeconds = 7;
    // With the first two flags set, link and duration are copied to every item. The aspect ratio
    // stays "original" because the third flag is off. CurrentWindow false is stored as "_blank"
    // and TextLink false as "fileLink".
    CommitItem(Gallery(), 0, fields, {true, true, false}, 120);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Item(i).URL, "https://example.org") << i;
        EXPECT_EQ(Item(i).URLTarget, "_blank") << i;
        EXPECT_EQ(Item(i).LinkType, "fileLink") << i;
        EXPECT_EQ(Item(i).Duration, 7000) << i;
        EXPECT_EQ(Item(i).AspectRatio, "original") << i;
    }
}

TEST_F(ItemCommit, AVideoThumbnailTakesTheChosenRatio)
{
    struct TCase
    {
        TAspectChoice Aspect;
        QString Stored;
        QSize Thumb;
    };
    // The clip is 640 x 480 and the size is 120. Original and 4:3 both fit to 120 x 90, while 16:9
    // gives 120 * 9 / 16 = 67.5, stored as 67.
    for (const TCase &c : {TCase{TAspectChoice::KeepOriginal, "original", {120, 90}},
                           TCase{TAspectChoice::SixteenByNine, "16:9", {120, 67}},
                           TCase{TAspectChoice::FourByThree, "4:3", {120, 90}}}) {
        TItemFields fields = ItemFieldsOf(Item(1));
        fields.Aspect = c.Aspect;
        CommitItem(Gallery(), 1, fields, {}, 120);
        EXPECT_EQ(Item(1).AspectRatio, c.Stored);
        EXPECT_EQ(GetImageSize(Item(1).Thumb), c.Thumb) << c.Stored.toStdString();
        // The temporary thumbnail written along the way must be gone after each commit.
        EXPECT_FALSE(QFileInfo::exists(Work("clip_thumb_temp.png")));
    }
}

TEST_F(ItemCommit, AMovieThumbnailFitsIntoTheThumbnailSquare)
{
    CommitItem(Gallery(), 2, ItemFieldsOf(Item(2)), {}, 100);
    // The 160 x 120 movie thumbnail is fitted into a 100 square and keeps its 4:3 shape, giving
    // 100 x 75.
    EXPECT_EQ(GetImageSize(Item(2).Thumb), QSize(100, 75));
}

TEST_F(ItemCommit, MusicAndTheMusicDurationTypeAreKept)
{
    // The music duration type and length, and the music entry with its begin and end times, must
    // pass through a commit unchanged.
    Item(0).DurationType = "music";
    Item(0).Duration = 41234;
    TAudioProj &music = *Item(0).Musics->Add();
    music.FileName = "/music/song.mp3";
    music.UseMusic = false;
    music.BeginTime = 200000;
    music.EndTime = 300000;
    CommitItem(Gallery(), 0, ItemFieldsOf(Item(0)), {}, 120);
    EXPECT_EQ(Item(0).DurationType, "music");
    EXPECT_EQ(Item(0).Duration, 41234);
    ASSERT_EQ(Item(0).Musics->Count(), 1);
    EXPECT_EQ(Item(0).Musics->Items(0)->BeginTime, 200000u);
    EXPECT_EQ(Item(0).Musics->Items(0)->EndTime, 300000u);
}

TEST_F(ItemCommit, AnUnreadableDrawnPictureKeepsTheOldThumbnail)
{
    const QByteArray before = ReadTestFile(Item(1).Thumb);
    Item(1).DrawThumb = Work("drawn.png");
    WriteTestFile(Item(1).DrawThumb, "not a picture");
    // The drawn picture cannot be decoded, so CommitItem throws EImageError and the thumbnail
    // bytes stay as they were.
    EXPECT_THROW(CommitItem(Gallery(), 1, ItemFieldsOf(Item(1)), {}, 120), EImageError);
    EXPECT_EQ(ReadTestFile(Item(1).Thumb), before);
}

// The still is written in the format its name says (JPEG for a name that says none), the thumbnail fitted as PNG.
TEST_F(ItemCommit, SetToThumbnailWritesTheStillInTheFormatOfItsNameAndAFittedPngThumbnail)
{
    QImage still(640, 360, QImage::Format_RGB32);
    still.fill(Qt::yellow);
    const QString folder = DrawThumbFolder(FProject, WorkingFolder());
    // With no drawn picture yet, the still is stored in the DrawThumb folder as clip_thumb.png,
    // the same name as the item's thumbnail file.
    SetThumbnailFromStill(Item(1), still, folder);
    EXPECT_EQ(Item(1).DrawThumb, folder + "clip_thumb.png");
    struct TCase
    {
        QString Name;
        QByteArray Start;
    };
    // Each case gives the leading bytes the file must start with. The extension is matched
    // regardless of case, and a name with an unknown extension such as ".still" gets JPEG.
    for (const TCase &c :
         {TCase{"clip_thumb.png", "\x89PNG"}, TCase{"mine.jpg", "\xFF\xD8\xFF"}, TCase{"mine.JPEG", "\xFF\xD8\xFF"},
          TCase{"mine.gif", "GIF8"}, TCase{"mine.still", "\xFF\xD8\xFF"}}) {
        SCOPED_TRACE(c.Name.toStdString());
        Item(1).DrawThumb = folder + c.Name;
        SetThumbnailFromStill(Item(1), still, folder);
        EXPECT_TRUE(ReadTestFile(Item(1).DrawThumb).startsWith(c.Start));
        EXPECT_TRUE(ReadTestFile(Item(1).Thumb).startsWith("\x89PNG"));
        // The 640 x 360 still gives a 160 x 90 PNG thumbnail, a quarter of each side.
        EXPECT_EQ(GetImageSize(Item(1).Thumb), QSize(160, 90));
    }
}

// The drawn picture and the thumbnail are replaced only by complete files; a failed write leaves them and nothing else.
TEST_F(ItemCommit, AStillOrThumbnailThatCannotBeWrittenKeepsTheOldFiles)
{
    Item(1).DrawThumb = Work("DrawThumb/mine.jpg");
    const QByteArray drawn(4096, 'd');
    WriteTestFile(Item(1).DrawThumb, drawn);
    const QByteArray thumb = ReadTestFile(Item(1).Thumb);
    QImage still(640, 360, QImage::Format_RGB32);
    still.fill(Qt::yellow);
    const QStringList before = QDir(Work(QString())).entryList(QDir::Files);
    {
        // The limit holds only inside this block. The checks after it show that the 4096-byte
        // drawn file is kept whole and that nothing else was left in DrawThumb.
        TFileSizeLimit limit(100);
        EXPECT_ANY_THROW(SetThumbnailFromStill(Item(1), still, DrawThumbFolder(FProject, WorkingFolder())));
    }
    EXPECT_EQ(ReadTestFile(Item(1).DrawThumb), drawn);
    // Hidden files are listed too, so a leftover partial or temporary file beside mine.jpg would
    // fail the check.
    EXPECT_EQ(QDir(Work("DrawThumb")).entryList(QDir::Files | QDir::Hidden), QStringList{"mine.jpg"});
    // Without a drawn picture the thumbnail is made anew from itself.
    Item(1).DrawThumb.clear();
    {
        TFileSizeLimit limit(100);
        EXPECT_ANY_THROW(CommitItem(Gallery(), 1, ItemFieldsOf(Item(1)), {}, 120));
    }
    EXPECT_EQ(ReadTestFile(Item(1).Thumb), thumb);
    // The working folder's file list must match the one taken before, so no temporary thumbnail
    // remains.
    EXPECT_EQ(QDir(Work(QString())).entryList(QDir::Files), before);
}

TEST_F(ItemCommit, AStillForABmpNameIsABitmap)
{
    Item(2).DrawThumb = Work("DrawThumb/mine.BMP");
    QImage still(200, 100, QImage::Format_RGB32);
    still.fill(Qt::cyan);
    SetThumbnailFromStill(Item(2), still, DrawThumbFolder(FProject, WorkingFolder()));
    // An upper-case BMP extension still selects the bitmap format.
    EXPECT_TRUE(ReadTestFile(Item(2).DrawThumb).startsWith("BM"));
}

TEST_F(ItemCommit, TheDrawThumbFolderIsBesideASavedProject)
{
    // The fixture's Temp.kp in the working folder and an empty name both give the working folder's
    // DrawThumb. Only /home/me/Trip.kp gives a Trip folder beside that file.
    EXPECT_EQ(DrawThumbFolder(FProject, WorkingFolder()), WorkingFolder() + "DrawThumb/");
    FProject.ProjectFileName = "";
    EXPECT_EQ(DrawThumbFolder(FProject, WorkingFolder()), WorkingFolder() + "DrawThumb/");
    FProject.ProjectFileName = "/home/me/Trip.kp";
    EXPECT_EQ(DrawThumbFolder(FProject, WorkingFolder()), "/home/me/Trip/DrawThumb/");
}
