/*
 * Drives the music dialog through its widgets and handlers, then checks both the table rows and
 * the project's track list that the dialog edits. Each test builds tracks with the fixture's Tone
 * and AddTrack and opens the dialog for one kind, gallery or movie, with Open. File requests are
 * answered from the queued Files.Answers. The helpers below read back a row's texts, the tracks'
 * file names and a file's measured length, and they drag the segment start handle with real mouse
 * events. Encoding runs through btnOKClick; the cancelled cases press the progress dialog's Cancel
 * from a zero-delay timer that fires once its modal loop runs.
 */
#include "MusicFormFixture.h"
#include "editing/FrmMusicProcess.h"
#include "media/VideoUtils.h"
#include "support/ZelLog.h"
#include "ui/ProgramStyle.h"
#include "ui/SkinButton.h"
#include "ui/ZelTrackbar.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {
// Collects the text of each column of one table row, in column order; every cell of that row must
// hold an item.
QStringList Row(const TMusicForm &form, int row)
{
    QStringList texts;
    for (int column = 0; column < form.lvMusic->columnCount(); ++column)
        texts << form.lvMusic->item(row, column)->text();
    return texts;
}

// Reduces each track's path to its bare file name, so that order checks don't depend on the
// temporary folder.
QStringList FileNames(const TAudiosProj &tracks)
{
    QStringList names;
    for (int i = 0; i < tracks.Count(); ++i)
        names << QFileInfo(tracks.Items(i)->FileName).fileName();
    return names;
}

// Presses the centre of the segment start handle, moves to the pixel for the value `to` and
// releases there. The press's y is kept throughout, so the drag stays level with the handle.
void DragSegmentStart(TZelTrackbar &bar, int64_t to)
{
    const QPoint from = bar.SegStartRect().center();
    QTest::mousePress(&bar, Qt::LeftButton, {}, from);
    QTest::mouseMove(&bar, {bar.ValueToPixel(to), from.y()});
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, {bar.ValueToPixel(to), from.y()});
}

// If the probe finds no audio, value_or falls back to a default-constructed TAudioFacts, so the
// call returns that default's Seconds instead of failing.
int64_t SecondsOf(const QString &file)
{
    return ProbeMedia(file).Audio.value_or(TAudioFacts{}).Seconds;
}
} // namespace

// A 200 s tone shows as 00:03:20 in the end and length columns, with a begin of 00:00:00. Adding a
// track alone doesn't mark the dialog modified, so OK writes no edited copy and res/music is never
// made.
TEST_F(MusicFormTest, AddListsTheWholeTrackAndOkAfterOnlyAddingEncodesNothing)
{
    const QString song = Tone("song.mp3", 200);
    Files.Answers.push_back({song});
    auto form = Open(GalleryMusicKind);
    form->btnAddClick();

    ASSERT_EQ(Files.Requests.size(), 1);
    EXPECT_TRUE(Files.Requests[0].MultiSelect);
    // The open-file filter must offer each of these audio patterns; the pattern is streamed so
    // that a failure names the missing one.
    for (const char *pattern : {"*.mp3", "*.aac", "*.m4a", "*.ac3", "*.flac", "*.wma", "*.ogg", "*.wav"})
        EXPECT_TRUE(Files.Requests[0].Filter.contains(pattern)) << pattern;
    // Adding remembers the chosen file's folder, with a trailing slash, as the next music path.
    EXPECT_EQ(Config.MusicPath, FDir.path() + "/");
    EXPECT_EQ(Row(*form, 0), QStringList({song, "00:00:00", "00:03:20", "00:03:20"}));
    const TAudioProj &track = *Tracks(GalleryMusicKind).Items(0);
    EXPECT_EQ(track.BeginTime, 0u);
    EXPECT_EQ(track.EndTime, 200u);
    EXPECT_EQ(track.Volume, 100);
    // 38 is the length of a GUID written with braces: 36 characters plus two.
    EXPECT_EQ(track.GUID.size(), 38);
    EXPECT_EQ(form->SelectedRow(), 0);
    // The trackbar counts whole seconds across the whole track, so both its max and its segment
    // end equal the 200 s length.
    EXPECT_EQ(form->mp3Cutter->Max(), 200);
    EXPECT_EQ(form->mp3Cutter->SegEndPos(), 200);
    EXPECT_FALSE(form->Modified());

    form->btnOKClick();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(track.EditedFile.isEmpty());
    EXPECT_FALSE(QDir(Paths().WorkingFolder() + "res/music").exists());
}

// Two tracks of one file: the cut of the second one is encoded, and so is the untouched first, each to a copy of
// its own.
TEST_F(MusicFormTest, DraggingTheSegmentStartCutsTheTrackAndOkEncodesEveryTrack)
{
    const QString song = Tone("song.mp3", 200);
    AddTrack(GalleryMusicKind, song, 0, 200);
    Files.Answers.push_back({song});
    auto form = Open(GalleryMusicKind);
    form->show();
    form->btnAddClick();
    ASSERT_EQ(form->SelectedRow(), 1);
    // Dragging to 30 s moves the second track's begin; the 200 s file then encodes to about 170 s,
    // which is checked below within one second.
    DragSegmentStart(*form->mp3Cutter, 30);

    TAudiosProj &tracks = Tracks(GalleryMusicKind);
    EXPECT_EQ(tracks.Items(1)->BeginTime, 30u);
    EXPECT_EQ(Row(*form, 1)[1], "00:00:30");
    EXPECT_TRUE(form->Modified());
    // A segment drag doesn't leave the time hint showing; the hint appears only while the play
    // thumb is held.
    EXPECT_FALSE(form->pnlHintTime->isVisible());

    form->btnOKClick();
    const QString first = tracks.Items(0)->EditedFile;
    const QString second = tracks.Items(1)->EditedFile;
    // Both tracks use the same source, so only the GUID in the copy's name keeps the two copies
    // apart.
    EXPECT_NE(first, second);
    // Copies go to res/music under the working folder and are named from the source's base name,
    // an underscore and the track's GUID.
    EXPECT_EQ(first, Paths().WorkingFolder() + "res/music/song_" + tracks.Items(0)->GUID + ".mp3");
    EXPECT_EQ(second, Paths().WorkingFolder() + "res/music/song_" + tracks.Items(1)->GUID + ".mp3");
    EXPECT_NEAR(SecondsOf(first), 200, 1);
    EXPECT_NEAR(SecondsOf(second), 170, 1);
}

// A plain file at the res/music path blocks the folder from being made. The volume change makes
// the track need encoding; the failure is told once with the folder path, and EditedFile keeps its
// earlier value.
TEST_F(MusicFormTest, AMusicFolderThatCannotBeMadeIsSaidAndTheTrackKeepsItsCopy)
{
    const QString song = Tone("song.mp3", 20);
    AddTrack(GalleryMusicKind, song, 0, 20).EditedFile = "previous.mp3";
    const QString folder = Paths().WorkingFolder() + "res/music";
    WriteTestFile(folder, "a file where the folder belongs");
    auto form = Open(GalleryMusicKind);
    form->tbVolume->setValue(70);
    form->btnOKClick();
    EXPECT_EQ(Tracks(GalleryMusicKind).Items(0)->EditedFile, "previous.mp3");
    EXPECT_EQ(Prompt.Texts(), QStringList{"Cannot create folder \"" + folder + "\""});
}

// Merely adding a track or ticking use survives Cancel; once a track value changes, the track list
// goes back to its start. The gallery's use setting stays on even then, while the movie's returns
// to off.
TEST_F(MusicFormTest, CancelRestoresWhatTheDialogStartedWithOnlyAfterAChange)
{
    const QString song = Tone("song.mp3", 20);
    struct TCase
    {
        const TMusicFormKind *Kind;
        bool Change;
        int TracksAfterCancel;
        bool UseSettingAfterCancel; // the use check box was switched on inside the dialog
    } cases[] = {
        {&GalleryMusicKind, false, 2, true},
        {&GalleryMusicKind, true, 1, true},
        {&MovieMusicKind, false, 2, true},
        {&MovieMusicKind, true, 1, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Kind->Title.toStdString() + (c.Change ? " changed" : " unchanged"));
        Tracks(*c.Kind).Clear();
        AddTrack(*c.Kind, song, 0, 20).Volume = 80;
        // A member pointer: each kind names the project setting its use check box writes, so one
        // table covers both dialogs.
        Project.Setting.get()->*c.Kind->UseSetting = false;
        Files.Answers.push_back({song});
        auto form = Open(*c.Kind);
        form->cbxUse->click();
        form->btnAddClick();
        if (c.Change) {
            form->SelectRow(0);
            form->tbVolume->setValue(40);
            EXPECT_EQ(Tracks(*c.Kind).Items(0)->Volume, 40);
        }
        form->btnCancel->click();
        EXPECT_EQ(form->result(), QDialog::Rejected);
        EXPECT_EQ(Tracks(*c.Kind).Count(), c.TracksAfterCancel);
        // Either way the first track reads 80: it was never touched, or the change to 40 was
        // undone.
        EXPECT_EQ(Tracks(*c.Kind).Items(0)->Volume, 80);
        EXPECT_EQ(Project.Setting.get()->*c.Kind->UseSetting, c.UseSettingAfterCancel);
    }
}

// Each track gets its own length, 4, 5 and 6 s, taken from the count before it is added, so
// lengths can be followed through moves.
TEST_F(MusicFormTest, DeleteSelectsTheLastRowAndUpDownDoNothingAtTheEnds)
{
    for (const TMusicFormKind *kind : {&GalleryMusicKind, &MovieMusicKind}) {
        SCOPED_TRACE(kind->Title.toStdString());
        for (const char *name : {"a.mp3", "b.mp3", "c.mp3"})
            AddTrack(*kind, Tone(name, 4 + Tracks(*kind).Count()), 0, 1);
        auto form = Open(*kind);
        EXPECT_EQ(form->SelectedRow(), 0);
        EXPECT_FALSE(form->BtnUp->isEnabled());
        form->BtnUpClick();
        EXPECT_EQ(FileNames(Tracks(*kind)), QStringList({"a.mp3", "b.mp3", "c.mp3"}));

        // Down moves the row, the track and its measured length together.
        form->BtnDownClick();
        EXPECT_EQ(FileNames(Tracks(*kind)), QStringList({"b.mp3", "a.mp3", "c.mp3"}));
        EXPECT_EQ(form->SelectedRow(), 1);
        // After Down, a.mp3 sits in row 1 with its 4 s length, while the first entry of the facts
        // now holds b.mp3's 5 s.
        EXPECT_EQ(Row(*form, 1).last(), "00:00:04");
        EXPECT_EQ(form->Facts()[0].Seconds, 5);
        // Row 2 is the last row, so Down is disabled and a direct call leaves the order alone.
        form->SelectRow(2);
        EXPECT_FALSE(form->BtnDown->isEnabled());
        form->BtnDownClick();
        EXPECT_EQ(FileNames(Tracks(*kind)), QStringList({"b.mp3", "a.mp3", "c.mp3"}));
        form->BtnUpClick();
        EXPECT_EQ(FileNames(Tracks(*kind)), QStringList({"b.mp3", "c.mp3", "a.mp3"}));

        form->SelectRow(0);
        // Deleting row 0 of three leaves c and a; the selection goes to the last row, 1, and the
        // cutter's max follows a.mp3's 4 s.
        form->BtnDeleteClick();
        EXPECT_EQ(FileNames(Tracks(*kind)), QStringList({"c.mp3", "a.mp3"}));
        EXPECT_EQ(form->SelectedRow(), 1);
        EXPECT_EQ(form->mp3Cutter->Max(), 4);
        // Two more deletes empty the list; the selection becomes -1 and Play is disabled.
        form->BtnDeleteClick();
        form->BtnDeleteClick();
        EXPECT_EQ(Tracks(*kind).Count(), 0);
        EXPECT_EQ(form->lvMusic->rowCount(), 0);
        EXPECT_EQ(form->SelectedRow(), -1);
        EXPECT_FALSE(form->BtnPlay->isEnabled());
    }
}

// The track is cut from 5 to 12 s at volume 50. Preview times are in microseconds: playing opens
// the preview at 5'000'000, and the preview is expected to get volume 30 for a track volume of 50.
TEST_F(MusicFormTest, PreviewPlaysFromTheCutAndStopsAtTheSegmentEnd)
{
    AddTrack(GalleryMusicKind, Tone("song.mp3", 20), 5, 12).Volume = 50;
    auto form = Open(GalleryMusicKind);
    form->BtnPlayClick();
    EXPECT_TRUE(Preview->Open);
    EXPECT_EQ(Preview->Start, 5'000'000);
    EXPECT_EQ(Preview->Volume, 30);
    EXPECT_FALSE(form->BtnPlay->isEnabled());
    EXPECT_TRUE(form->BtnStop->isEnabled());

    // 9.4 s shows as 9 on the cutter, which counts whole seconds. Reaching 12'000'000, the segment
    // end, closes the preview and swaps Play and Stop back without any prompt.
    form->Preview().OnPosition(9'400'000);
    EXPECT_EQ(form->mp3Cutter->Position(), 9);
    EXPECT_TRUE(Preview->Open);
    form->Preview().OnPosition(12'000'000);
    EXPECT_FALSE(Preview->Open);
    EXPECT_TRUE(form->BtnPlay->isEnabled());
    EXPECT_FALSE(form->BtnStop->isEnabled());
    EXPECT_TRUE(Prompt.Requests().isEmpty());
}

// Pressing the thumb pauses the sound while it is dragged; releasing it plays on from where it was left.
TEST_F(MusicFormTest, DraggingThePlayPositionSeeksThePreview)
{
    AddTrack(GalleryMusicKind, Tone("song.mp3", 20), 0, 20);
    auto form = Open(GalleryMusicKind);
    form->show();
    form->BtnPlayClick();
    TZelTrackbar &bar = *form->mp3Cutter;
    // The press point is two pixels below the thumb centre and is checked to miss the segment
    // start handle, so the press grabs the thumb.
    const QPoint thumb = bar.ThumbRect().center() + QPoint(0, 2);
    ASSERT_FALSE(bar.SegStartRect().contains(thumb));
    QTest::mousePress(&bar, Qt::LeftButton, {}, thumb);
    EXPECT_TRUE(form->Seeking());
    EXPECT_TRUE(Preview->Paused);
    EXPECT_TRUE(form->pnlHintTime->isVisible());
    form->Preview().OnPosition(1'000'000); // the paused sound does not pull the thumb back
    QTest::mouseMove(&bar, {bar.ValueToPixel(8), thumb.y()});
    // The hint still reads 00:00:00 after the move; the single seek comes only on release, to 8 s
    // in microseconds.
    EXPECT_EQ(form->pnlHintTime->text(), "00:00:00");
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, {bar.ValueToPixel(8), thumb.y()});
    EXPECT_EQ(Preview->Seeks, QList<int64_t>{8'000'000});
    EXPECT_FALSE(Preview->Paused);
    EXPECT_FALSE(form->Seeking());
    EXPECT_FALSE(form->pnlHintTime->isVisible());
    // Seeking the preview is not an edit, so the dialog stays unmodified.
    EXPECT_FALSE(form->Modified());
}

// Each row lists the texts, object names, default volume and error style a kind gives the dialog.
// The gallery tells load errors in a plain prompt with a prefix; the movie uses an information
// prompt without one.
TEST_F(MusicFormTest, TheTwoDialogsDifferAsTheirTableSays)
{
    struct TCase
    {
        const TMusicFormKind *Kind;
        QString Title, Use, Group, List, Info;
        TPromptKind ErrorKind;
        QString ErrorStart;
        int Volume;
    } cases[] = {
        {&GalleryMusicKind, "Gallery Setting - Trip", "cbxUseGalleryMusic", "gbGalleryMusic", "lvGalleryMusic",
         "Info: Gallery music is played while this gallery is showing.", TPromptKind::Plain,
         "Failed to load file, error message: ", 50},
        {&MovieMusicKind, "Movie Music", "cbxUseSWFMusic", "gbSWFMusic", "lvSWFMusic",
         "Info: Movie music is always played, whichever gallery is showing.", TPromptKind::Information, "", 60},
    };
    const QString good = Tone("good.mp3", 5);
    const QString bad = PathOf("bad.mp3");
    WriteTestFile(bad, "not a sound");
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Title.toStdString());
        // Each case logs into a fresh log and starts with an empty prompt record, so counts don't
        // carry over from the case before.
        TZelLog::Start(PathOf("Log"));
        Prompt = TRecordingPrompt();
        {
            auto form = Open(*c.Kind);
            EXPECT_EQ(form->windowTitle(), c.Title);
            EXPECT_EQ(form->TitleLabel()->text(), c.Title);
            EXPECT_EQ(form->cbxUse->objectName(), c.Use);
            EXPECT_EQ(form->gbMusic->objectName(), c.Group);
            EXPECT_EQ(form->lvMusic->objectName(), c.List);
            EXPECT_EQ(form->lbInfo->text(), c.Info);
            EXPECT_EQ(form->tbVolume->value(), c.Volume);
            // The option check boxes write the project's settings at once.
            form->cbxAutoLoop->click();
            EXPECT_FALSE(Project.Setting.get()->*c.Kind->LoopSetting);
            form->cbxUse->click();
            EXPECT_FALSE(Project.Setting.get()->*c.Kind->UseSetting);
            EXPECT_FALSE(form->gbMusic->isEnabled());
        }
        // A file that cannot be read is told, and the tracks after it are listed all the same.
        for (const QString &file : {good, bad, good})
            AddTrack(*c.Kind, file, 0, 5);
        auto form = Open(*c.Kind);
        // The log is stopped before log1.txt is read back below.
        TZelLog::Stop();
        EXPECT_EQ(form->lvMusic->rowCount(), 3);
        EXPECT_EQ(Row(*form, 2).last(), "00:00:05");
        // The unreadable file is listed with a zero length, and the good file after it still shows
        // its 5 s.
        EXPECT_EQ(Row(*form, 1).last(), "00:00:00");
        ASSERT_EQ(Prompt.Requests().size(), 1);
        EXPECT_EQ(Prompt.Requests()[0].Kind, c.ErrorKind);
        const QString reason = "Cannot read the media \"" + bad + "\"";
        // Whatever the prompt text starts with, both kinds write the same prefixed line to the
        // log.
        EXPECT_TRUE(Prompt.Texts()[0].startsWith(c.ErrorStart + reason)) << Prompt.Texts()[0].toStdString();
        EXPECT_TRUE(
            ReadTestFile(PathOf("Log/log1.txt")).contains(("Failed to load file, error message: " + reason).toUtf8()));
        // Removing the log file lets the next case look only at its own lines.
        QFile::remove(PathOf("Log/log1.txt"));
    }
}

// Cancel in the progress dialog stops the encoding; a track not finished keeps the copy it had.
TEST_F(MusicFormTest, CancelledEncodingLeavesUnfinishedTracksAsTheyWere)
{
    // Four 90 s WAV tracks give enough work for the zero-delay cancel to land while some of it
    // remains.
    const QString song = Tone("long.wav", 90);
    for (int i = 0; i < 4; ++i)
        AddTrack(GalleryMusicKind, song, 0, 90).EditedFile = "previous.wav";
    auto form = Open(GalleryMusicKind);
    form->tbVolume->setValue(70);
    // Runs once the progress dialog's event loop is going, finds that dialog among the top-level
    // windows and presses its Cancel.
    QTimer::singleShot(0, [] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *progress = dynamic_cast<TMusicProcessForm *>(window))
                progress->btnCancel->click();
    });
    form->btnOKClick();
    int unchanged = 0;
    for (int i = 0; i < 4; ++i) {
        const QString edited = Tracks(GalleryMusicKind).Items(i)->EditedFile;
        if (edited == "previous.wav")
            ++unchanged;
        else
            EXPECT_TRUE(QFile::exists(edited)) << edited.toStdString();
    }
    // At least one track must still hold previous.wav, and each track that finished must point at
    // a file that exists.
    EXPECT_GT(unchanged, 0);
}

// After a cancelled encoding each track plays what its values say: a track not encoded keeps the cut its copy was
// made with, and one added in the dialog has nothing cut and plays its whole file.
TEST_F(MusicFormTest, CancelledEncodingLeavesValuesThatAgreeWithThePlayedFile)
{
    const QString song = Tone("long.mp3", 90);
    const QString oldCopy = Tone("old_cut.mp3", 5);
    for (int i = 0; i < 3; ++i) {
        // Three old tracks are cut 10–80 s with an existing 5 s copy. The dialog then adds a
        // fourth, whole-file track, and every row gets volume 40, fade in on and fade out toggled.
        TAudioProj &track = AddTrack(GalleryMusicKind, song, 10, 80);
        track.EditedFile = oldCopy;
        track.Volume = 90;
        track.FadeIn = false;
    }
    Files.Answers.push_back({song});
    auto form = Open(GalleryMusicKind);
    form->show();
    form->btnAddClick();
    for (int row = 0; row < 4; ++row) {
        form->SelectRow(row);
        form->tbVolume->setValue(40);
        form->cbxFadeIn->setChecked(true);
        form->cbxFadeOut->click();
    }
    QTimer::singleShot(0, [] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *progress = dynamic_cast<TMusicProcessForm *>(window))
                progress->btnCancel->click();
    });
    form->btnOKClick();

    struct TValues
    {
        unsigned Begin, End;
        int Volume;
        bool FadeIn, FadeOut;
        bool operator==(const TValues &) const = default;
    };
    const auto valuesOf = [](const TAudioProj &track) {
        return TValues{track.BeginTime, track.EndTime, track.Volume, track.FadeIn, track.FadeOut};
    };
    TAudiosProj &tracks = Tracks(GalleryMusicKind);
    ASSERT_EQ(tracks.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TAudioProj &track = *tracks.Items(i);
        // A track counts as encoded when its EditedFile equals the name EditedMusicFile gives for
        // that track.
        const bool encoded = track.EditedFile == EditedMusicFile(Paths().WorkingFolder(), track);
        if (encoded)
            EXPECT_EQ(valuesOf(track), (TValues{i < 3 ? 10u : 0u, i < 3 ? 80u : 90u, 40, true, false}));
        else if (i < 3)
            EXPECT_EQ(valuesOf(track), (TValues{10, 80, 90, false, true}));
        else
            EXPECT_EQ(valuesOf(track), (TValues{0, 90, 100, false, false}));
        if (!encoded) {
            EXPECT_EQ(track.EditedFile, i < 3 ? oldCopy : QString());
        }
    }
    // The last track must be unencoded, which shows that the cancel cut the run short.
    EXPECT_NE(tracks.Items(3)->EditedFile, EditedMusicFile(Paths().WorkingFolder(), *tracks.Items(3)))
        << "the cancel came before the last track was encoded";
}

// Saves a picture of each dialog into "screenshots" in the build folder.
TEST_F(MusicFormTest, Screenshots)
{
    SkinFixture::UseBuiltSkin(FDir.path());
    // The program's own look for the pictures, and the test program's back afterwards.
    const QString style = QApplication::style()->name();
    const QPalette palette = QApplication::palette();
    const QString sheet = qApp->styleSheet();
    ProgramStyle::Apply(*qApp);
    // Runs on scope exit, so the test program's style sheet, palette and style come back even if
    // the loop below stops early.
    const auto restore = qScopeGuard([&] {
        qApp->setStyleSheet(sheet);
        QApplication::setPalette(palette);
        QApplication::setStyle(style);
    });
    const QString folder = QStringLiteral(PICTAVO_BUILD_DIR) + "/screenshots";
    // mkpath succeeds whether or not the folder is already there.
    QDir().mkpath(folder);
    for (const TMusicFormKind *kind : {&GalleryMusicKind, &MovieMusicKind}) {
        // Each kind has its own track list, so each picture shows two tracks: one cut 20–185 s and
        // one whole.
        AddTrack(*kind, Tone("Morning walk.mp3", 200), 20, 185);
        AddTrack(*kind, Tone("Evening.mp3", 95), 0, 95);
        auto form = Open(*kind);
        form->show();
        const QString name = kind == &GalleryMusicKind ? "gallery-music.png" : "movie-music.png";
        EXPECT_TRUE(form->grab().save(folder + "/" + name));
    }
}
