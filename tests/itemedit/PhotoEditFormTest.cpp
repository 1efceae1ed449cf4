/*
 * Drives the photo and video item editor dialog against the fixture's gallery items. Each test
 * opens a TPhotoEditForm on one item through Open, works its widgets by object name or calls its
 * click handlers directly, and then checks three things: what reached the items and their files,
 * the messages the form sends, and the prompts it raises. The tests treat item 0 as a photo, item
 * 1 as a video clip and item 2 as a movie shown in the SWF view. Video tests first wait for the
 * preview to report the clip's length before seeking or taking frames.
 */
#include "ItemEditFixture.h"
#include "KPMessageRecorder.h"
#include "ProgramLook.h"
#include "RotatedClips.h"
#include "SkinFixture.h"
#include "itemedit/FrmPhotoEdit.h"
#include "itemedit/PictureView.h"
#include "itemedit/VideoPreview.h"
#include "media/ImageUtils.h"
#include "platform/RecordingPrompt.h"
#include "support/KPMsg.h"
#include "ui/SkinBand.h"
#include "ui/SkinButton.h"
#include "ui/ZelTrackbar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

// Extends the item fixture with three things kept in a temporary install folder or fixture: a
// built skin plus res/flash.png, a prompt that keeps the requests the form makes, and a recorder
// that turns each message into an "id wParam lParam" string in Seen.
class PhotoEditForm : public ItemEditFiles
{
protected:
    void SetUp() override
    {
        ItemEditFiles::SetUp();
        // Open hands FInstall to the form as its application folder, so the skin and res/flash.png
        // must be in place before any form is built.
        SkinFixture::UseBuiltSkin(FInstall.path());
        QDir().mkpath(FInstall.filePath("res"));
        QFile::copy(QStringLiteral(PICTAVO_DIST_DIR) + "/res/flash.png", FInstall.filePath("res/flash.png"));
        // The expected thumbnail sizes below assume this width, e.g. 120x80 for the upright photo
        // and 120x67 for a 16:9 clip.
        FProject.Setting->ThumbnailWidth = 120;
    }

    std::unique_ptr<TPhotoEditForm> Open(int index)
    {
        // Each call builds a fresh form on the project with the item index shown first. Tests that
        // open again in a loop therefore start from the items as earlier passes left them.
        return std::make_unique<TPhotoEditForm>(TAppPaths::OnFolder(FInstall.path()), FPrompt, &FMessages, FProject, 0,
                                                index);
    }
    template <typename T> static T *Find(const TPhotoEditForm &form, const char *name)
    {
        // A missing child is reported as a non-fatal failure naming it, and whatever was found,
        // possibly null, is returned.
        T *widget = form.findChild<T *>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Waits for the video's length to show.
    static bool WaitForVideo(const TPhotoEditForm &form)
    {
        // lbTotalTime reads "N/A" until the preview knows the clip's duration. The wait lasts up
        // to 10 s and returns false on timeout, which callers turn into assertions.
        return QTest::qWaitFor([&] { return Find<QLabel>(form, "lbTotalTime")->text() != "N/A"; }, 10000);
    }

    QTemporaryDir FInstall;
    TRecordingPrompt FPrompt;
    // Formats each recorded message as its id, wParam and lParam so a test can compare whole
    // strings.
    TKPMessageRecorder FMessages{
        [](const TKPMessage &m) { return QStringLiteral("%1 %2 %3").arg(m.Id()).arg(m.WParam).arg(m.LParam); }};
};

TEST_F(PhotoEditForm, NavigationIsEnabledWhereThereIsAnItemToGoTo)
{
    struct TCase
    {
        int Items;
        int Start;
        bool Previous;
        bool Next;
    };
    // Cases run in order on the same gallery, which only shrinks. Three items are opened at
    // positions 1, 2 and 0, then a single item, whose only position enables neither button.
    for (const TCase &c :
         {TCase{3, 1, true, true}, TCase{3, 2, true, false}, TCase{3, 0, false, true}, TCase{1, 0, false, false}}) {
        // Drops items from the end until Count equals the case's Items; items are never added
        // back.
        while (Gallery().Contents->Count() > c.Items)
            Gallery().Contents->Delete(Gallery().Contents->Count() - 1);
        auto form = Open(c.Start);
        EXPECT_EQ(Find<TSkinButton>(*form, "btnPre")->isEnabled(), c.Previous) << c.Items << " " << c.Start;
        EXPECT_EQ(Find<TSkinButton>(*form, "btnNext")->isEnabled(), c.Next) << c.Items << " " << c.Start;
    }
}

TEST_F(PhotoEditForm, NextStoresTheItemAndShowsTheNextOne)
{
    Item(1).Title = "clip";
    auto form = Open(0);
    // Item 0 is a photo: the preview shows, while frame capture, the video ratio group and the
    // video-length choice are off.
    EXPECT_TRUE(Find<QWidget>(*form, "imgPreview")->isVisibleTo(form.get()));
    EXPECT_FALSE(Find<QWidget>(*form, "btnSetThumb")->isVisibleTo(form.get()));
    EXPECT_FALSE(Find<QGroupBox>(*form, "gbVideoRatio")->isVisibleTo(form.get()));
    EXPECT_FALSE(Find<QRadioButton>(*form, "rbVideoLength")->isEnabled());
    EXPECT_EQ(Find<QLineEdit>(*form, "edtLinkTo")->text(), "http://");
    Find<QLineEdit>(*form, "edtCaption")->setText("first");
    // Next stores the shown fields into item 0 before moving on to item 1.
    form->btnNextClick();
    EXPECT_EQ(form->CurrentIndex(), 1);
    EXPECT_EQ(Item(0).Title, "first");
    EXPECT_EQ(Item(0).URL, "");
    EXPECT_EQ(Find<QLineEdit>(*form, "edtCaption")->text(), "clip");
    EXPECT_TRUE(Find<QWidget>(*form, "btnSetThumb")->isVisibleTo(form.get()));
    EXPECT_TRUE(Find<QGroupBox>(*form, "gbVideoRatio")->isVisibleTo(form.get()));
    EXPECT_TRUE(Find<QRadioButton>(*form, "rbVideoLength")->isEnabled());
    form->reject();
}

TEST_F(PhotoEditForm, CancelKeepsWhatPreviousAndNextStored)
{
    auto form = Open(0);
    Find<QLineEdit>(*form, "edtCaption")->setText("kept");
    form->btnNextClick();
    Find<QLineEdit>(*form, "edtCaption")->setText("dropped");
    form->reject();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    // Cancel does not undo item 0's caption, which Next had already stored. Only item 1's unstored
    // caption is lost, and ChangedItems names just the stored item.
    EXPECT_EQ(Item(0).Title, "kept");
    EXPECT_EQ(Item(1).Title, "");
    EXPECT_EQ(form->ChangedItems(), QSet<int>({0}));
}

// Whatever was turned or taken in the dialog, Cancel leaves the item shown, its files and its thumbnail as they
// were, and says that the thumbnail changed back.
TEST_F(PhotoEditForm, CancelPutsBackTheShownItemAndItsFiles)
{
    FProject.ProjectFileName = ""; // not saved yet: the working folder keeps drawn thumbnails
    struct TCase
    {
        int Index;
        std::function<void(TPhotoEditForm &)> Change;
    };
    // Waits for the clip to load and for a decoded frame, so btnSetThumbClick has a current frame
    // to take.
    const auto takeFrame = [](TPhotoEditForm &form) {
        ASSERT_TRUE(WaitForVideo(form));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.VideoPreview()->CurrentFrame().isNull(); }, 5000));
        form.btnSetThumbClick();
    };
    // Cases cover one right turn, two left turns, a frame taken from the clip, and the movie's
    // picture taken once and twice. In the last case the second take rewrites files the first one
    // had already changed.
    const TCase cases[] = {
        {0, [](TPhotoEditForm &form) { form.TurnPicture(1); }},
        {0,
         [](TPhotoEditForm &form) {
             form.TurnPicture(-1);
             form.TurnPicture(-1);
         }},
        {1, takeFrame},
        {2, [](TPhotoEditForm &form) { form.btnSetThumbClick(); }},
        {2,
         [](TPhotoEditForm &form) {
             form.btnSetThumbClick();
             form.btnSetThumbClick();
         }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Index);
        TContentProj &item = Item(c.Index);
        // The item's XML text and the bytes of its working copy, thumbnail and Temp/DrawThumb file
        // are recorded first. A nullopt marks a file that did not exist, which Cancel must leave
        // absent.
        const QString fields = item.GetXMLText("TContentProj");
        const QStringList files = {item.ModifiedFile, item.Thumb,
                                   FInstall.filePath("Temp/DrawThumb/") + QFileInfo(item.Thumb).fileName()};
        QList<std::optional<QByteArray>> contents;
        for (const QString &file : files)
            contents << (QFile::exists(file) ? std::optional(ReadTestFile(file)) : std::nullopt);
        FMessages.Seen.clear();

        auto form = Open(c.Index);
        form->show();
        Find<QLineEdit>(*form, "edtCaption")->setText("changed");
        c.Change(*form);
        // Without this guard, a change that never reached the item would let the restore checks
        // below pass trivially.
        ASSERT_NE(item.GetXMLText("TContentProj"), fields) << "the change reached the item";
        form->reject();

        EXPECT_EQ(item.GetXMLText("TContentProj"), fields);
        for (int i = 0; i < files.size(); ++i) {
            SCOPED_TRACE(files[i].toStdString());
            EXPECT_EQ(ReadTestFile(files[i]), contents[i].value_or(QByteArray()));
            EXPECT_EQ(QFile::exists(files[i]), contents[i].has_value());
        }
        // Messages arrive later, so the test waits until at least two are seen. The last must be
        // ItemThumbChanged with wParam 0 and the item's index as lParam.
        ASSERT_TRUE(QTest::qWaitFor([&] { return FMessages.Seen.size() >= 2; }));
        EXPECT_EQ(FMessages.Seen.last(), QStringLiteral("%1 0 %2").arg(KPMsg::ItemThumbChanged).arg(c.Index));
    }
}

TEST_F(PhotoEditForm, ABadFieldIsRefusedWithAMessageAndTheItemStaysShown)
{
    auto form = Open(0);
    Find<QLineEdit>(*form, "edtCaption")->setText("new");
    // 2.5 is refused as a title size. Next therefore stays on item 0 and stores nothing, not even
    // the valid caption, and it raises one prompt naming the field.
    Find<QLineEdit>(*form, "edtTitleSize")->setText("2.5");
    form->btnNextClick();
    EXPECT_EQ(form->CurrentIndex(), 0);
    EXPECT_EQ(Item(0).Title, "");
    ASSERT_EQ(FPrompt.Requests().size(), 1);
    EXPECT_TRUE(FPrompt.Texts()[0].contains("title font size"));

    Find<QLineEdit>(*form, "edtTitleSize")->setText("30");
    // With the size fixed, a javascript: link is refused in turn: OK leaves result() at 0 and
    // raises a second prompt.
    Find<QLineEdit>(*form, "edtLinkTo")->setText("javascript:alert(1)");
    form->btnOKClick();
    EXPECT_EQ(form->result(), 0);
    EXPECT_EQ(Item(0).Title, "");
    EXPECT_EQ(FPrompt.Requests().size(), 2);
}

TEST_F(PhotoEditForm, OkStoresTheRatioAndTheTargetOfTheShownVideo)
{
    auto form = Open(1);
    Find<QRadioButton>(*form, "rb16x9")->click();
    // Choosing 16:9 changes the preview's display ratio at once, before OK.
    EXPECT_DOUBLE_EQ(form->VideoPreview()->DisplayRatio(), 16.0 / 9.0);
    Find<QComboBox>(*form, "cbxTarget")->setCurrentText("New Window");
    Find<QCheckBox>(*form, "cbxApplyToAllRatio")->setChecked(true);
    form->btnOKClick();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(Item(1).URLTarget, "_blank");
    // The thumbnail is rebuilt at width 120 for 16:9: 120 x 9 / 16 = 67.5, expected as 67.
    EXPECT_EQ(GetImageSize(Item(1).Thumb), QSize(120, 67));
    // With cbxApplyToAllRatio checked, all three items take the ratio, not only the shown one.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Item(i).AspectRatio, "16:9") << i;
}

TEST_F(PhotoEditForm, TheVideoPlaysWithItsTimesAndTheSeekBarMovesIt)
{
    auto form = Open(1);
    ASSERT_TRUE(WaitForVideo(*form)) << FPrompt.Texts().join("; ").toStdString();
    // The fixture clip is expected to last three seconds, so the seek bar runs from 0 to 3 in
    // whole seconds.
    EXPECT_EQ(Find<QLabel>(*form, "lbTotalTime")->text(), "00:00:03");
    auto *bar = Find<TZelTrackbar>(*form, "tbVideo");
    EXPECT_EQ(bar->Max(), 3);
    EXPECT_FALSE(bar->ShowSegment());
    // Playback is expected to start on open: Stop is enabled and Play disabled.
    EXPECT_TRUE(Find<QPushButton>(*form, "btnStopVideo")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(*form, "btnPlayVideo")->isEnabled());

    Find<QPushButton>(*form, "btnStopVideo")->click();
    EXPECT_TRUE(Find<QPushButton>(*form, "btnPlayVideo")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(*form, "btnStopVideo")->isEnabled());

    // The form is sized and shown so the trackbar has real geometry; ValueToPixel and TrackRect
    // then give the point for second 2.
    form->resize(800, 543);
    form->show();
    const QPoint at(bar->ValueToPixel(2), bar->TrackRect().center().y());
    QTest::mousePress(bar, Qt::LeftButton, {}, at);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
    EXPECT_EQ(Find<QLabel>(*form, "lbCurTime")->text(), "00:00:02");
    Find<QPushButton>(*form, "btnPlayVideo")->click();
    // Play must carry the position from the sought 2 s to at least 2000 ms, and no prompt may have
    // been raised.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->VideoPreview()->PositionMs() >= 2000; }, 5000));
    EXPECT_TRUE(FPrompt.Requests().isEmpty());
    form->reject();
}

TEST_F(PhotoEditForm, SetToThumbnailTakesTheVideoFrameAndAnnouncesIt)
{
    FProject.ProjectFileName = ""; // not saved yet: the working folder keeps the picture
    auto form = Open(1);
    ASSERT_TRUE(WaitForVideo(*form));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->VideoPreview()->CurrentFrame().isNull(); }, 5000));
    form->btnSetThumbClick();
    // With no project file, the taken frame goes to Temp/DrawThumb in the install folder, named
    // after the item with _thumb.png.
    EXPECT_EQ(Item(1).DrawThumb, FInstall.filePath("Temp/DrawThumb/clip_thumb.png"));
    EXPECT_EQ(GetImageSize(Item(1).Thumb), QSize(160, 120));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !FMessages.Seen.isEmpty(); }));
    // Exactly one ItemThumbChanged arrives, with wParam 0 and lParam 1, the clip's index.
    EXPECT_EQ(FMessages.Seen, QStringList{QStringLiteral("%1 0 1").arg(KPMsg::ItemThumbChanged)});
    form->reject();
}

// A clip that is red for its first second, blue for the second and green for the third: a played-out clip shows
// green, and sought back to 1 s it must show and take blue.
TEST_F(PhotoEditForm, SeekingAfterTheEndShowsAndTakesTheFrameThere)
{
    const QString clip = Work("colours.mp4");
    const QString colour = QStringLiteral("color=c=%1:s=320x240:r=25:d=1");
    // Three one-second 320x240 colour sources at 25 fps are joined by concat into a 3-s clip;
    // RunFFmpeg returns an empty string on success.
    ASSERT_EQ(RunFFmpeg({"-f", "lavfi", "-i", colour.arg("red"), "-f", "lavfi", "-i", colour.arg("blue"), "-f", "lavfi",
                         "-i", colour.arg("green"), "-filter_complex", "[0:v][1:v][2:v]concat=n=3:v=1[v]", "-map",
                         "[v]", "-pix_fmt", "yuv420p", clip}),
              "");
    Item(1).FileName = clip;
    FProject.ProjectFileName = ""; // not saved yet: the working folder keeps the picture
    auto form = Open(1);
    form->resize(800, 543);
    form->show();
    ASSERT_TRUE(WaitForVideo(*form));
    const auto centre = [](const QImage &picture) {
        return picture.isNull() ? QColor() : picture.pixelColor(picture.width() / 2, picture.height() / 2);
    };
    const auto isBlue = [&](const QImage &picture) {
        const QColor c = centre(picture);
        return c.isValid() && c.blue() > 180 && c.red() < 60 && c.green() < 60;
    };
    // Seeking to 2.6 s lets the clip play into its green last second, and the preview must stop by
    // itself at the end.
    form->VideoPreview()->Seek(2600);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->VideoPreview()->IsPlaying(); }, 10000));
    ASSERT_GT(centre(form->VideoPreview()->CurrentFrame()).green(), 100) << "the last frame is shown";

    auto *bar = Find<TZelTrackbar>(*form, "tbVideo");
    // Second 1 on the bar is the start of the blue second.
    const QPoint at(bar->ValueToPixel(1), bar->TrackRect().center().y());
    QTest::mousePress(bar, Qt::LeftButton, {}, at);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
    EXPECT_EQ(Find<QLabel>(*form, "lbCurTime")->text(), "00:00:01");
    ASSERT_TRUE(QTest::qWaitFor([&] { return isBlue(form->VideoPreview()->CurrentFrame()); }, 5000));
    // Seeking from the bar after the end does not restart playback.
    EXPECT_FALSE(form->VideoPreview()->IsPlaying());

    form->btnSetThumbClick();
    // Both the full-size DrawThumb and the scaled thumbnail must be blue, that is, taken from the
    // sought frame and not from the last one shown.
    EXPECT_TRUE(isBlue(QImage(Item(1).DrawThumb))) << centre(QImage(Item(1).DrawThumb)).name().toStdString();
    EXPECT_TRUE(isBlue(QImage(Item(1).Thumb)));
    form->reject();
}

TEST_F(PhotoEditForm, AMovieShowsItsFactsAndItsPictureBecomesTheThumbnail)
{
    auto form = Open(2);
    QWidget *view = Find<QWidget>(*form, "SWF");
    form->show();
    EXPECT_TRUE(view->isVisible());
    form->btnSetThumbClick();
    EXPECT_TRUE(ReadTestFile(Item(2).DrawThumb).startsWith("\x89PNG")); // as its name "movie_thumb.png" says
    // The movie's thumbnail is the SWF view's own size fitted into 160x120.
    EXPECT_EQ(GetImageSize(Item(2).Thumb), FittedSize(view->size(), {160, 120}));
    form->reject();
}

TEST_F(PhotoEditForm, TheRotationButtonsTurnThePicture)
{
    auto form = Open(0);
    Find<QPushButton>(*form, "btnRotateRight")->click();
    // A right turn gives Rotation 90 and turns the 120x80 thumbnail to 80x120; a left turn brings
    // both back.
    EXPECT_EQ(Item(0).Rotation, 90);
    EXPECT_EQ(GetImageSize(Item(0).Thumb), QSize(80, 120));
    Find<QPushButton>(*form, "btnRotateLeft")->click();
    EXPECT_EQ(Item(0).Rotation, 0);
    EXPECT_EQ(GetImageSize(Item(0).Thumb), QSize(120, 80));
    // The rotate buttons show for the photo and are hidden once Next moves to the clip.
    EXPECT_FALSE(Find<QWidget>(*form, "btnRotateLeft")->isHidden());
    form->btnNextClick();
    EXPECT_FALSE(Find<QWidget>(*form, "btnRotateLeft")->isVisibleTo(form.get()));
    form->reject();
}

// On the program's look the title box spans its group, the description shows four lines, and every group
// fits the dialog. Saves pictures of the dialog on a photo and on a video as "screenshots/item-editor-*.png" in
// the build folder.
TEST_F(PhotoEditForm, Screenshots)
{
    const TProgramLook look;
    const QString folder = ScreenshotFolder();
    Item(0).Title = "Green fields";
    Item(0).Description = "A long walk\r\nin the morning\r\nby the river\r\nand back";
    for (int index : {0, 1}) {
        auto form = Open(index);
        form->show();
        QApplication::processEvents();
        const auto *caption = Find<QLineEdit>(*form, "edtCaption");
        const auto *group = Find<QGroupBox>(*form, "gbTitle");
        // The title box may fall short of its group's content width by at most 30 pixels.
        EXPECT_GE(caption->width(), group->contentsRect().width() - 30);
        const auto *description = Find<QPlainTextEdit>(*form, "mmDescrip");
        // The viewport must fit four lines, as many as the Description set above.
        EXPECT_GE(description->viewport()->height(), description->fontMetrics().lineSpacing() * 4);
        const QWidget *last = Find<QGroupBox>(*form, "gbVideoRatio");
        const QRect lastPlace(last->mapTo(form.get(), QPoint(0, 0)), last->size());
        // gbVideoRatio is taken as the lowest group, and its bottom must not pass the top of the
        // bottom button band.
        EXPECT_LE(lastPlace.bottom(), form->BottomBand()->y()) << "the groups run into the button band";
        if (index == 1) {
            ASSERT_TRUE(WaitForVideo(*form));
            // Waiting until playback passes 0.5 s puts a video frame into the video screenshot.
            ASSERT_TRUE(QTest::qWaitFor([&] { return form->VideoPreview()->PositionMs() > 500; }, 5000));
        }
        const QImage picture = form->grab().toImage();
        // The dialog is expected to open at 800x543.
        EXPECT_EQ(picture.size(), QSize(800, 543));
        EXPECT_TRUE(picture.save(folder + (index == 0 ? "/item-editor-photo.png" : "/item-editor-video.png")));
        form->reject();
    }
}

// A phone's upright clip is stored on its side: the preview shows it upright, in a portrait frame.
TEST_F(PhotoEditForm, APortraitClipIsPreviewedUpright)
{
    const QString clip = Work("portrait.mp4");
    // Make stores the clip with a 90-degree rotation, and Reference writes what it should look
    // like upright; each returns an empty string on success.
    ASSERT_EQ(RotatedClips::Make(clip, 90), "");
    ASSERT_EQ(RotatedClips::Reference(clip, Work("portrait.png")), "");
    Item(1).FileName = clip;
    // "original" keeps the clip's own shape, so the shown rectangle follows the upright picture.
    Item(1).AspectRatio = "original";
    auto form = Open(1);
    form->resize(800, 543);
    form->show();
    ASSERT_TRUE(WaitForVideo(*form));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->VideoPreview()->CurrentFrame().isNull(); }, 5000));
    const QImage frame = form->VideoPreview()->CurrentFrame();
    // The decoded frame is StoredSize with width and height swapped, i.e. turned upright before
    // display.
    EXPECT_EQ(frame.size(), RotatedClips::StoredSize.transposed());
    EXPECT_EQ(RotatedClips::Colours(frame), RotatedClips::Colours(QImage(Work("portrait.png"))));
    const QRect shown = form->VideoPreview()->PictureRect();
    // A portrait frame here is one about half as wide as it is tall, within 0.02.
    EXPECT_NEAR(double(shown.width()) / shown.height(), 0.5, 0.02);
    form->reject();
}

// The photo was moved away: the editor shows it as missing with its name, and Replace File… brings it back from
// where it is now, kept by Cancel as its working files are new.
TEST_F(PhotoEditForm, AMissingItemShowsItsNameAndReplaceFileBringsItBack)
{
    QDir().mkpath(Work("moved"));
    const QString moved = Work("moved/photo.jpg");
    ASSERT_TRUE(QFile::copy(File("photo.jpg"), moved));
    // The item points into a folder that does not exist and has no working copy or thumbnail, so
    // the preview has only the missing name to show.
    Item(0).FileName = Work("gone/photo.jpg");
    Item(0).ModifiedFile.clear();
    Item(0).Thumb.clear();
    auto form = Open(0);
    auto *preview = Find<TPictureView>(*form, "imgPreview");
    EXPECT_EQ(preview->MissingFile(), Work("gone/photo.jpg"));
    EXPECT_TRUE(preview->Picture().isNull());

    QString offered;
    // The chooser replaces the file dialog: it records the folder it is offered and returns the
    // moved photo.
    form->SetFileChooser([&](const QString &folder) {
        offered = folder;
        return moved;
    });
    form->ReplaceFileClick();
    // The chooser is offered the folder of the missing file, "gone", even though that folder does
    // not exist.
    EXPECT_EQ(offered, Work("gone"));
    EXPECT_EQ(Item(0).FileName, moved);
    EXPECT_TRUE(preview->MissingFile().isEmpty());
    EXPECT_FALSE(preview->Picture().isNull());
    EXPECT_TRUE(QFileInfo(Item(0).Thumb).isFile());
    // Replacing the file counts as a change, and no prompt is raised. Cancel then keeps the new
    // FileName.
    EXPECT_TRUE(form->ChangedItems().contains(0));
    EXPECT_TRUE(FPrompt.Requests().isEmpty());
    form->reject();
    EXPECT_EQ(Item(0).FileName, moved);
}
