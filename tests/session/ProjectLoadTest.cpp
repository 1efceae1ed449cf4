/*
 * Tests the project load, which prepares working copies and thumbnails for each gallery item and
 * music track. Each test fills FProject and runs a TProjectLoadThread, either at once with Run or
 * with Start while pumping the event loop until Finished fires. It then checks the rewritten item
 * fields, the files in the working folder and the event log. TLoadLog turns each status, progress,
 * information and finished event into a short text, so the order of events can be compared as a
 * list.
 */
#include "session/ProjectLoad.h"
#include "FFmpegTool.h"
#include "ImportTestSupport.h"
#include "media/ImageUtils.h"
#include "media/VideoUtils.h"
#include "platform/IUtils.h"
#include "platform/LocalHttpServer.h"
#include "support/ZelLog.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {
const QString GuidA = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
const QString GuidB = QStringLiteral("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");
const QString GuidC = QStringLiteral("{0F0F0F0F-1E1E-2D2D-3C3C-4B4B4B4B4B4B}");

// Gives an empty array when the file cannot be opened, so a missing file compares unequal to the
// expected contents instead of stopping the test.
QByteArray ReadAllBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps the event loop turning in 10 ms slices for the given time, so queued signals and network
// replies are delivered while the caller waits.
void ServeEventsFor(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Every event of a load, in order, as short texts.
struct TLoadLog
{
    QStringList Seen;
    // Starts as Failed, so a load that never calls Finished is not read as a success.
    TLoadEnd End = TLoadEnd::Failed;
    QString Error;

    // The handlers capture this, so the log must outlive the load that calls them.
    TLoadEvents Events()
    {
        TLoadEvents events;
        events.Status = [this](const TLoadStatus &status) {
            // Indexed by status.Kind, so the texts must stay in the order of the values Kind
            // takes.
            static const char *const kinds[] = {"movie music", "gallery", "gallery music", "file"};
            Seen << QStringLiteral("%1 %2 %3 %4")
                        .arg(kinds[status.Kind])
                        .arg(status.Gallery)
                        .arg(status.Index)
                        .arg(status.Text);
        };
        events.Progress = [this](int percent) { Seen << QStringLiteral("progress %1").arg(percent); };
        events.Information = [this](const QString &text) { Seen << QStringLiteral("info ") + text; };
        events.Finished = [this](TLoadEnd end, const QString &error) {
            End = end;
            Error = error;
            Seen << QStringLiteral("end");
        };
        return events;
    }
};

class ProjectLoad : public ImportFixture
{
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        QDir(FDir.path()).mkpath(QStringLiteral("projects"));
        // With the project in projects, its companion folder is projects/Holiday, where stored
        // copies are looked up.
        FProject.ProjectFileName = FDir.filePath(QStringLiteral("projects/Holiday.kp"));
    }

    QString Companion(const QString &relative) const
    {
        return FDir.filePath(QStringLiteral("projects/Holiday/") + relative);
    }

    TContentProj &AddItem(TGalleryProj &gallery, const QString &file, const QString &guid)
    {
        TContentProj &item = *gallery.Contents->Add();
        item.FileName = file;
        item.GUID = guid;
        return item;
    }

    TLoadEnd Load(TLoadLog &log)
    {
        TProjectLoadThread load(FProject, Folders());
        return load.Run(log.Events());
    }

    // Serves events while the load runs, for a local web server.
    TLoadEnd LoadServingEvents(TLoadLog &log, const std::function<void(TProjectLoadThread &)> &during = {})
    {
        TProjectLoadThread load(FProject, Folders());
        bool ended = false;
        TLoadEvents events = log.Events();
        const auto finished = events.Finished;
        // Start returns at once and the load goes on by itself, so only this flag tells the loop
        // below when to stop pumping events.
        events.Finished = [&](TLoadEnd end, const QString &error) {
            finished(end, error);
            ended = true;
        };
        load.Start(events);
        // during runs after Start, while the load is in progress, for example to request a stop.
        if (during)
            during(load);
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return load.End();
    }
};
} // namespace

TEST_F(ProjectLoad, EmptyProjectHasNoStepsAndOnlyFinishes)
{
    // Deleting the fixture's only gallery leaves nothing to prepare, so no progress or status
    // events are sent.
    FProject.Galleries->Delete(0);
    TProjectLoadThread load(FProject, Folders());
    EXPECT_EQ(load.StepTotal(), 0);
    TLoadLog log;
    EXPECT_EQ(load.Run(log.Events()), TLoadEnd::Finished);
    EXPECT_EQ(log.Seen, QStringList{"end"});
    // The working folders are made even when there is nothing to load.
    for (const char *folder : {"res", "res/music", "res/template", "URLRES", "DrawThumb"})
        EXPECT_TRUE(QFileInfo(Working(folder)).isDir()) << folder;
}

TEST_F(ProjectLoad, PhotosGetTheirWorkingCopiesAndThumbnailsUnderTheirGuid)
{
    FProject.Setting->ThumbnailWidth = 100;
    const QString guids[] = {GuidA, GuidB, GuidC};
    const char *names[] = {"a.jpg", "b.png", "c.bmp"};
    for (int i = 0; i < 3; ++i) {
        const char *format = i == 0 ? "JPG" : i == 1 ? "PNG" : "BMP";
        // FileType is set to video on purpose: the load must recognise the pictures and set it to
        // picture.
        AddItem(Gallery(), MakePicture(names[i], QSize(1600, 1000), format), guids[i]).FileType = "video";
    }
    TLoadLog log;
    ASSERT_EQ(Load(log), TLoadEnd::Finished) << log.Error.toStdString();
    // BMP is published as JPEG, while JPEG and PNG keep their format.
    const QString published[] = {".jpg", ".png", ".jpg"};
    for (int i = 0; i < 3; ++i) {
        const TContentProj &item = *Gallery().Contents->Items(i);
        const QString base = GalleryRes() + QFileInfo(names[i]).completeBaseName() + "_" + guids[i];
        EXPECT_EQ(item.ModifiedFile, base + published[i]);
        EXPECT_EQ(item.Thumb, base + "_thumb" + published[i]);
        EXPECT_EQ(item.FileType, "picture");
        // At ThumbnailWidth 100, a 1600 x 1000 picture gives an 800 x 500 copy and a thumbnail of
        // 100 x 62.5, which ends as 62.
        EXPECT_EQ(SizeOf(item.ModifiedFile), QSize(800, 500));
        EXPECT_EQ(SizeOf(item.Thumb), QSize(100, 62));
    }
    // Without a stored copy, the gallery's thumbnail is made from its first item.
    EXPECT_EQ(Gallery().Thumb, Working("Trip/gallery_thumb.png"));
    EXPECT_EQ(SizeOf(Gallery().Thumb), QSize(100, 62));
    EXPECT_TRUE(QFileInfo(Companion("Trip")).isDir());
    // The gallery status comes first with index -1. After each file's status, progress is the
    // share of the three steps done: 33, 66, 100.
    EXPECT_EQ(log.Seen,
              QStringList({"gallery 0 -1 Processing gallery: Trip", "file 0 0 Processing file: " + Source("a.jpg"),
                           "progress 33", "file 0 1 Processing file: " + Source("b.png"), "progress 66",
                           "file 0 2 Processing file: " + Source("c.bmp"), "progress 100", "end"}));
}

TEST_F(ProjectLoad, ATurnedPhotoGetsItsCopiesTurned)
{
    FProject.Setting->ThumbnailWidth = 100;
    const double rotations[] = {90, -90, 180, 450};
    // Quarter turns swap the thumbnail's sides, 180 keeps them, and 450 acts as 90.
    const QSize thumbs[] = {{62, 100}, {62, 100}, {100, 62}, {62, 100}};
    for (int i = 0; i < 4; ++i)
        AddItem(Gallery(), MakePicture(QStringLiteral("t%1.png").arg(i), QSize(1600, 1000), "PNG"), NewGuidText())
            .Rotation = rotations[i];
    TLoadLog log;
    ASSERT_EQ(Load(log), TLoadEnd::Finished) << log.Error.toStdString();
    for (int i = 0; i < 4; ++i) {
        const TContentProj &item = *Gallery().Contents->Items(i);
        EXPECT_EQ(SizeOf(item.Thumb), thumbs[i]) << rotations[i];
        // Both copy sizes fit an 800 x 600 box. 1600 x 1000 scales by 0.5 to 800 x 500, and the
        // turned 1000 x 1600 scales by 0.375 to 375 x 600.
        EXPECT_EQ(SizeOf(item.ModifiedFile), thumbs[i].width() < thumbs[i].height() ? QSize(375, 600) : QSize(800, 500))
            << rotations[i];
        EXPECT_EQ(item.Rotation, rotations[i]) << "the stored angle is kept as it was";
    }
}

TEST_F(ProjectLoad, StoredMusicCopyIsReusedAndOtherTracksKeepTheirCopy)
{
    TAudioProj &stored = *FProject.Musics->Add();
    stored.FileName = MakeFile("song.mp3", "original");
    // The stored path does not exist here, so the test can tell whether the load used the copy in
    // the companion folder.
    stored.EditedFile = "/elsewhere/Temp/song_" + GuidA + ".mp3";
    stored.GUID = GuidA;
    TAudioProj &other = *Gallery().Musics->Add();
    other.FileName = MakeFile("other.mp3", "original");
    other.EditedFile = "/elsewhere/Temp/other_" + GuidB + ".mp3";
    other.GUID = GuidB;
    QDir().mkpath(Companion("music"));
    // A copy named by the track's GUID in the companion's music folder is what the load must pick
    // up.
    QFile copy(Companion("music/song_" + GuidA + ".mp3"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write("processed");
    copy.close();

    TLoadLog log;
    ASSERT_EQ(Load(log), TLoadEnd::Finished) << log.Error.toStdString();
    // The copy lands in the working folder, never where the file named it.
    EXPECT_EQ(stored.EditedFile, Working("song_" + GuidA + ".mp3"));
    EXPECT_EQ(ReadAllBytes(stored.EditedFile), QByteArray("processed"));
    // The gallery track has no stored copy, and its path is left as it was.
    EXPECT_EQ(other.EditedFile, "/elsewhere/Temp/other_" + GuidB + ".mp3");
    // Project-wide music is reported first, as movie music with gallery -1, and it is one of two
    // steps.
    EXPECT_EQ(log.Seen.mid(0, 2),
              QStringList({"movie music -1 0 Processing music: " + stored.FileName, "progress 50"}));
}

TEST_F(ProjectLoad, MusicWithoutAStoredCopyIsCutIntoTheWorkingFolder)
{
    const QString song = FDir.filePath("long song.mp3");
    // Makes an 8 second tone to cut; RunFFmpeg must give an empty string for the test to go on.
    ASSERT_EQ(RunFFmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=8", "-c:a", "libmp3lame", song}), "");
    TAudioProj &track = *FProject.Musics->Add();
    track.FileName = song;
    track.GUID = GuidA;
    track.BeginTime = 2;
    track.EndTime = 6;
    track.Volume = 80;

    TLoadLog log;
    ASSERT_EQ(Load(log), TLoadEnd::Finished) << log.Error.toStdString();
    EXPECT_EQ(track.EditedFile, Working("long song_" + GuidA + ".mp3"));
    // BeginTime 2 and EndTime 6 leave 4 seconds; the 150 ms tolerance allows for encoder slack.
    EXPECT_NEAR(ProbeMedia(track.EditedFile).DurationMs, 4000, 150);
    // A clean cut sends no information event.
    EXPECT_FALSE(log.Seen.join('|').contains("info ")) << log.Seen.join('|').toStdString();
}

TEST_F(ProjectLoad, MusicThatCannotBeCutIsToldAndTheLoadGoesOn)
{
    TAudioProj &track = *FProject.Musics->Add();
    // These bytes are not audio, so the cut fails; the load tells this by an information event and
    // keeps the old EditedFile.
    track.FileName = MakeFile("broken.mp3", "not music");
    track.EditedFile = "/elsewhere/Temp/broken_" + GuidA + ".mp3";
    track.GUID = GuidA;
    track.EndTime = 5;

    TLoadLog log;
    ASSERT_EQ(Load(log), TLoadEnd::Finished) << log.Error.toStdString();
    EXPECT_EQ(track.EditedFile, "/elsewhere/Temp/broken_" + GuidA + ".mp3");
    EXPECT_TRUE(log.Seen.join('|').contains("info ")) << log.Seen.join('|').toStdString();
}

TEST_F(ProjectLoad, LostPhotoInTheSecondGalleryStopsAfterTheFirstGallery)
{
    AddItem(Gallery(), MakePicture("one.jpg", QSize(300, 200), "JPG"), GuidA);
    TGalleryProj &second = *FProject.Galleries->Add();
    second.Name = "Later";
    // gone.jpg is never made, so the load finishes the first gallery, then stops at it without
    // processing two.jpg.
    AddItem(second, Source("gone.jpg"), GuidB);
    AddItem(second, MakePicture("two.jpg", QSize(300, 200), "JPG"), GuidC);
    TLoadLog log;
    EXPECT_EQ(Load(log), TLoadEnd::LostFile);
    EXPECT_FALSE(Gallery().Contents->Items(0)->ModifiedFile.isEmpty());
    EXPECT_TRUE(second.Contents->Items(1)->ModifiedFile.isEmpty()) << "nothing after the lost file is applied";
    EXPECT_TRUE(log.Seen.contains("info Lost file: " + Source("gone.jpg") + ", stop processing."));
    // Even a load that stops at a lost file ends by calling Finished.
    EXPECT_EQ(log.Seen.last(), "end");
}

// An information box spins its own event loop while the preparing threads end; the load still ends at the lost file.
TEST_F(ProjectLoad, ALostFileToldFromAHandlerThatServesEventsEndsAsLostFile)
{
    AddItem(Gallery(), Source("gone.jpg"), GuidA);
    AddItem(Gallery(), MakePicture("two.jpg", QSize(300, 200), "JPG"), GuidB);
    TLoadLog log;
    TLoadEvents events = log.Events();
    const auto information = events.Information;
    // Like a modal box, the handler pumps events for 300 ms. box closed must come before end, so
    // Finished is not sent while the handler is still running.
    events.Information = [&](const QString &text) {
        information(text);
        ServeEventsFor(300);
        log.Seen << QStringLiteral("box closed");
    };
    TProjectLoadThread load(FProject, Folders());
    bool ended = false;
    const auto finished = events.Finished;
    events.Finished = [&](TLoadEnd end, const QString &error) {
        finished(end, error);
        ended = true;
    };
    load.Start(events);
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(load.End(), TLoadEnd::LostFile);
    EXPECT_EQ(log.Seen.mid(log.Seen.size() - 2), QStringList({"box closed", "end"}));
}

TEST_F(ProjectLoad, WebPhotoIsDownloadedIntoUrlres)
{
    TLocalHttpServer server;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    Picture(QSize(400, 300)).save(&buffer, "PNG");
    server.Serve("/pics/sea.png", TLocalHttpServer::Ok(png));
    AddItem(Gallery(), server.Url("/pics/sea.png"), GuidA);
    TLoadLog log;
    // The local server answers on this thread, so the load must run while events are served.
    ASSERT_EQ(LoadServingEvents(log), TLoadEnd::Finished) << log.Error.toStdString();
    EXPECT_EQ(ReadAllBytes(Working("URLRES/sea.png")), png);
    const TContentProj &item = *Gallery().Contents->Items(0);
    // FileName keeps the URL; only the working copy is named after the downloaded file.
    EXPECT_EQ(item.FileName, server.Url("/pics/sea.png"));
    EXPECT_EQ(item.ModifiedFile, GalleryRes() + "sea_" + GuidA + ".png");
    // The 400 x 300 picture is enlarged to fit the same 800 x 600 box.
    EXPECT_EQ(SizeOf(item.ModifiedFile), QSize(800, 600));
}

TEST_F(ProjectLoad, CancelDuringALongDownloadEndsAsCancelled)
{
    TLocalHttpServer server;
    AddItem(Gallery(), server.Url("/stall"), GuidA);
    // The log is started so that the cancel error can be looked for in log1.txt.
    TZelLog::Start(FDir.filePath("Log"));
    TLoadLog log;
    // The request to /stall keeps the load busy until RequestStop, after 300 ms of served events.
    const TLoadEnd end = LoadServingEvents(log, [](TProjectLoadThread &load) {
        ServeEventsFor(300);
        load.RequestStop();
    });
    TZelLog::Stop();
    EXPECT_EQ(end, TLoadEnd::Cancelled);
    EXPECT_EQ(log.Error, "Operation was cancelled.");
    EXPECT_TRUE(
        ReadAllBytes(FDir.filePath("Log/log1.txt")).contains("Error in ProjectLoadThread:Operation was cancelled."));
}

TEST_F(ProjectLoad, GalleryNameThatLeadsOutOfTheWorkingFolderFailsTheLoad)
{
    // A name with .. would put the gallery folder outside the working folder; the load must fail
    // without making it.
    Gallery().Name = "../outside";
    AddItem(Gallery(), MakePicture("one.jpg", QSize(300, 200), "JPG"), GuidA);
    TLoadLog log;
    EXPECT_EQ(Load(log), TLoadEnd::Failed);
    EXPECT_TRUE(log.Error.contains("cannot be used as a folder name")) << log.Error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(FDir.filePath("outside")));
}

TEST_F(ProjectLoad, StoredGalleryThumbnailIsCopiedBack)
{
    // The stored path is stale, so the load takes the thumbnail from the Trip folder inside the
    // companion folder.
    Gallery().Thumb = "/old/place/Temp/Trip/gallery_thumb.png";
    AddItem(Gallery(), MakePicture("one.jpg", QSize(300, 200), "JPG"), GuidA);
    QDir().mkpath(Companion("Trip"));
    ASSERT_TRUE(Picture(QSize(33, 22)).save(Companion("Trip/gallery_thumb.png"), "PNG"));
    TLoadLog log;
    ASSERT_EQ(Load(log), TLoadEnd::Finished);
    EXPECT_EQ(Gallery().Thumb, Working("Trip/gallery_thumb.png"));
    // 33 x 22 shows that the stored picture was copied, not one made from the item.
    EXPECT_EQ(SizeOf(Gallery().Thumb), QSize(33, 22));
}

TEST_F(ProjectLoad, VideoAndMovieThumbnailsFollowTheirDrawThumbAndAspect)
{
    FProject.Setting->ThumbnailWidth = 160;
    const QString drawn = MakePicture("drawn.png", QSize(400, 400), "PNG");
    const QString clip = MakeFile("clip.mp4", "not really a video");
    // Only the original aspect fits the square drawn thumbnail inside the 160 x 90 box. A given
    // aspect gives the full 160-wide box: 160 x 120 for 4:3 and 160 x 90 for 640:360.
    struct Case
    {
        QString File;
        QString Aspect;
        QString DrawThumb;
        QSize Expected;
        QString Type;
    } cases[] = {
        {clip, "original", drawn, QSize(90, 90), "video"}, // fitted into 160 x 90 (the stored 16:9 size)
        {clip, "4:3", drawn, QSize(160, 120), "video"},
        {clip, "640:360", drawn, QSize(160, 90), "video"},
        {clip, "original", QString(), FittedSize(VideoPlaceholderSize, {160, 160}), "video"},
        {MakeFile("movie.swf", "FWS"), "original", QString(), FittedSize(FlashPlaceholderSize, {160, 160}), "swf"}};
    for (const Case &c : cases) {
        TContentProj &item = AddItem(Gallery(), c.File, NewGuidText());
        item.AspectRatio = c.Aspect;
        item.DrawThumb = c.DrawThumb;
        item.Width = 640;
        item.Height = 360;
    }
    TLoadLog log;
    ASSERT_EQ(Load(log), TLoadEnd::Finished) << log.Error.toStdString();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const TContentProj &item = *Gallery().Contents->Items(i);
        EXPECT_EQ(SizeOf(item.Thumb), cases[i].Expected) << i;
        EXPECT_EQ(item.FileType, cases[i].Type) << i;
        // Videos and Flash movies get only a thumbnail, no working copy.
        EXPECT_TRUE(item.ModifiedFile.isEmpty()) << i;
    }
}
