/*
 * Tests how a project's own files travel through loading, saving and reopening. The fixture builds
 * a fake installation whose preloader and template carry a mark in their bytes, so copies from
 * different installations can be told apart. Tests fill FProject and its first gallery and run the
 * load thread through LoadServingEvents. They then save through Save and reopen with
 * LoadProjectFile and PrepareProjectWorkingFolder, usually against a second installation and
 * working folder. Expectations compare the bytes or picture sizes of the files that the reopened
 * project points at.
 */
#include "session/ProjectResources.h"
#include "FFmpegTool.h"
#include "ImportTestSupport.h"
#include "media/BackgroundFile.h"
#include "model/LostFiles.h"
#include "platform/LocalHttpServer.h"
#include "session/ProjectCompanion.h"
#include "session/ProjectLoad.h"

#include <QBuffer>
#include <QFileInfo>

namespace {
// Fixed GUIDs for content items and the music track; the first test expects the cut music to be
// named from its GUID, as song_<GUID>.mp3.
const QString GuidA = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
const QString GuidB = QStringLiteral("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");

// Returns "<missing>" when the file cannot be opened, so a missing file compares unequal to any
// expected content and shows by name in the failure message instead of as empty bytes.
QByteArray Bytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Encodes a one-colour picture of the given size as PNG in memory, so the bytes the web server
// hands out can later be compared with the stored copy byte for byte.
QByteArray Png(QSize size)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(&buffer, "PNG");
    return png;
}

// An address on 127.0.0.1 where nothing answers any more: its server was started and stopped.
QString StoppedServerUrl(const QString &path)
{
    TLocalHttpServer server;
    return server.Url(path);
}

class ProjectResources : public ImportFixture
{
protected:
    // The first installation sits at Install(QString()) with the mark "first"; "projects" is made
    // here because ProjectFile saves into it.
    void SetUp() override
    {
        ImportFixture::SetUp();
        WriteInstallation(Install(QString()), "first");
        QDir(FDir.path()).mkpath(QStringLiteral("projects"));
    }

    // What a project takes from an installation, told apart by `mark`.
    void WriteInstallation(const QString &folder, const QByteArray &mark)
    {
        QDir(folder).mkpath(QStringLiteral("res/preloader"));
        QDir(folder).mkpath(QStringLiteral("template/General"));
        ASSERT_TRUE(Picture(QSize(40, 30)).save(folder + QStringLiteral("res/blank.jpg")));
        // The mark goes into the file contents, so reading a copy later, for example
        // "FWS-preloader-second", shows which installation it came from.
        WriteFile(folder + QStringLiteral("res/preloader/Cirle.swf"), "FWS-preloader-" + mark);
        WriteFile(folder + QStringLiteral("template/General/Carousel.swf"), "FWS-carousel-" + mark);
    }

    // Makes the parent folders first, because tests write into folders that do not exist yet, such
    // as an old working folder.
    static void WriteFile(const QString &name, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(name).absolutePath());
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The project is saved as projects/Holiday.kp, and Companion paths point into
    // projects/Holiday/ beside it, which the saved file names relatively as "Holiday/...".
    QString ProjectFile() const { return FDir.filePath(QStringLiteral("projects/Holiday.kp")); }
    QString Companion(const QString &relative) const
    {
        return FDir.filePath(QStringLiteral("projects/Holiday/") + relative);
    }
    // The second installation lives in "second/" and its working folder in "Temp2/", both under
    // the fixture's temporary folder.
    QString Second(const QString &relative = {}) const { return FDir.filePath(QStringLiteral("second/") + relative); }
    QString SecondWorking(const QString &relative = {}) const
    {
        return FDir.filePath(QStringLiteral("Temp2/") + relative);
    }

    // Runs the load while this thread serves events, for a local web server.
    static TLoadEnd LoadServingEvents(TKPProject &project, const TImportFolders &folders,
                                      TMissingItems missing = TMissingItems::Keep, QString *error = nullptr)
    {
        TProjectLoadThread load(project, folders, 2, missing);
        bool ended = false;
        TLoadEvents events;
        // The Finished callback only raises the flag and copies the failure text; the loop below
        // serves events in 10 ms slices until it fires.
        events.Finished = [&](TLoadEnd, const QString &failure) {
            ended = true;
            if (error)
                *error = failure;
        };
        load.Start(events);
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // End is read only after Finished has fired, so the result is final.
        return load.End();
    }

    // Saves as the File menu does.
    void Save(TKPProject &project, const TImportFolders &folders) const
    {
        // The companion copies that WriteProjectFile returns are handed to CopyProjectResources
        // together with the same project path.
        const std::vector<TCompanionCopy> copies = WriteProjectFile(project, ProjectFile(), folders);
        CopyProjectCompanionFiles(project);
        CopyProjectResources(ProjectFile(), copies);
    }

    // Appends an item to the first gallery with only its file and GUID set, and returns it so a
    // test can keep a reference.
    TContentProj &AddItem(const QString &file, const QString &guid)
    {
        TContentProj &item = *Gallery().Contents->Add();
        item.FileName = file;
        item.GUID = guid;
        return item;
    }
};
} // namespace

// The whole life of a project's own files: made in one working folder, saved, the working folder deleted, the
// web server stopped, the user's gallery background gone, and reopened by another installation.
TEST_F(ProjectResources, SavedProjectReopensFromAnotherInstallationWithoutItsWorkingFolder)
{
    // Held by pointer so the test can stop the server part way through with reset.
    auto server = std::make_unique<TLocalHttpServer>();
    const QByteArray webPicture = Png(QSize(400, 300));
    server->Serve("/pics/sea.png", TLocalHttpServer::Ok(webPicture));
    const QString song = Source("song.mp3");
    // An empty string from RunFFmpeg means success; this makes a 6-second MP3, which BeginTime 1
    // and EndTime 4 below cut to a 3-second copy in EditedFile.
    ASSERT_EQ(RunFFmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=6", "-c:a", "libmp3lame", song}), "");

    FProject.Background->UseFile = true;
    FProject.Background->FileName = MakePicture("movie.png", QSize(320, 240), "PNG");
    Gallery().Background->UseFile = true;
    Gallery().Background->FileName = MakePicture("beach.jpg", QSize(300, 200), "JPG");
    FProject.Logo->UseLogo = true;
    FProject.Logo->FileName = MakePicture("logo.bmp", QSize(60, 20), "BMP");
    FProject.Preloader->fileName = Install("res/preloader/Cirle.swf");
    Gallery().Template->FileName = Install("template/General/Carousel.swf");
    TAudioProj &track = *FProject.Musics->Add();
    track.FileName = song;
    track.GUID = GuidA;
    track.BeginTime = 1;
    track.EndTime = 4;
    AddItem(MakePicture("one.jpg", QSize(300, 200), "JPG"), GuidA);
    AddItem(server->Url("/pics/sea.png"), GuidB);
    // The first load fills EditedFile and the gallery background's ModifiedFile; their bytes are
    // kept to compare with what the reopened project gets.
    ASSERT_EQ(LoadServingEvents(FProject, Folders()), TLoadEnd::Finished);
    const QByteArray cutMusic = Bytes(track.EditedFile);
    const QByteArray galleryBackground = Bytes(Gallery().Background->ModifiedFile);
    ASSERT_NE(cutMusic, "<missing>");
    ASSERT_NE(galleryBackground, "<missing>");

    Save(FProject, Folders());
    const QByteArray saved = Bytes(ProjectFile());
    // The saved file may hold no full path into the first working folder or the first
    // installation, and it names the gallery background relative to the project.
    EXPECT_FALSE(saved.contains(Working().toUtf8())) << saved.toStdString();
    EXPECT_FALSE(saved.contains(Install(QString()).toUtf8())) << saved.toStdString();
    EXPECT_TRUE(saved.contains("Holiday/res/gallery_1_backgroundfile.jpg")) << saved.toStdString();

    // Removes each thing the reopen could otherwise fall back on: the working folder, the user's
    // gallery background source, and the web server.
    ASSERT_TRUE(QDir(Working()).removeRecursively());
    ASSERT_TRUE(QFile::remove(Gallery().Background->FileName));
    server.reset();
    WriteInstallation(Second(), "second");
    TKPProject reopened;
    LoadProjectFile(reopened, ProjectFile(), Second());
    const TImportFolders second{Second(), SecondWorking()};
    PrepareProjectWorkingFolder(reopened, SecondWorking());
    // Stop makes any item still missing fail the load, so Finished proves that every file was
    // found.
    ASSERT_EQ(LoadServingEvents(reopened, second, TMissingItems::Stop), TLoadEnd::Finished);

    const TGalleryProj &gallery = *reopened.Galleries->Items(0);
    EXPECT_EQ(reopened.Preloader->fileName, Second("res/preloader/Cirle.swf"));
    // The preloader comes from the second installation, as its mark shows, and is copied into the
    // working folder as res/loading.swf.
    EXPECT_EQ(Bytes(SecondWorking("res/loading.swf")), "FWS-preloader-second");
    EXPECT_EQ(gallery.Template->FileName, Second("template/General/Carousel.swf"));
    EXPECT_EQ(gallery.Background->ModifiedFile, SecondWorking("res/gallery_1_backgroundfile.jpg"));
    // The gallery background comes back from the companion copy with the same bytes, although its
    // source file was deleted.
    EXPECT_EQ(Bytes(gallery.Background->ModifiedFile), galleryBackground);
    EXPECT_EQ(reopened.Background->ModifiedFile, SecondWorking("res/backgroundfile.png"));
    EXPECT_EQ(SizeOf(reopened.Background->ModifiedFile), QSize(320, 240));
    // The logo keeps its 60 by 20 size while its copy is now a JPG.
    EXPECT_EQ(reopened.Logo->ModifiedFile, SecondWorking("res/logo.jpg"));
    EXPECT_EQ(SizeOf(reopened.Logo->ModifiedFile), QSize(60, 20));
    const TAudioProj &music = *reopened.Musics->Items(0);
    EXPECT_EQ(music.EditedFile, SecondWorking("song_" + GuidA + ".mp3"));
    EXPECT_EQ(Bytes(music.EditedFile), cutMusic);
    // The web picture's stored copy under URLRES keeps the served bytes, while the item's modified
    // picture is expected at 800 by 600 for the 400 by 300 picture served.
    EXPECT_EQ(Bytes(SecondWorking("URLRES/sea.png")), webPicture);
    const TContentProj &web = *gallery.Contents->Items(1);
    EXPECT_EQ(SizeOf(web.ModifiedFile), QSize(800, 600));
    EXPECT_FALSE(IsMissingItem(web, SecondWorking()));
}

// Only the first installation has the preloader, so reopening against Second() resolves it to the
// companion copy, which still carries the mark "first".
TEST_F(ProjectResources, AnInstallationFileTheOtherInstallationLacksComesFromTheCompanionFolder)
{
    FProject.Preloader->fileName = Install("res/preloader/Cirle.swf");
    Save(FProject, Folders());
    TKPProject reopened;
    LoadProjectFile(reopened, ProjectFile(), Second());
    EXPECT_EQ(reopened.Preloader->fileName, Companion("res/preloader/Cirle.swf"));
    EXPECT_EQ(Bytes(reopened.Preloader->fileName), "FWS-preloader-first");
}

// The user's own files keep their full paths, and a file written by an older version, with full paths into a
// working folder that may still be there, loads as well as it can.
TEST_F(ProjectResources, OwnFilesKeepTheirPathsAndOlderFullPathsStillLoad)
{
    const QString oldWorking = FDir.filePath(QStringLiteral("old/Temp/"));
    const QString oldCopy = oldWorking + QStringLiteral("res/gallery_1_backgroundfile.jpg");
    QDir().mkpath(oldWorking + QStringLiteral("res"));
    ASSERT_TRUE(Picture(QSize(90, 70)).save(oldCopy, "JPG"));
    Gallery().Background->UseFile = true;
    Gallery().Background->FileName = Source("gone.jpg");
    // ModifiedFile points at a real copy in an old working folder, while FileName points at a
    // source that was never made.
    Gallery().Background->ModifiedFile = oldCopy;
    TAudioProj &track = *FProject.Musics->Add();
    track.FileName = Source("gone.mp3");
    track.GUID = GuidA;
    track.EditedFile = oldWorking + "gone_" + GuidA + ".mp3";
    WriteFile(track.EditedFile, "cut earlier");
    // Saved with SaveToFile rather than Save, so the file keeps these full paths as they are.
    FProject.SaveToFile(ProjectFile());

    TKPProject reopened;
    LoadProjectFile(reopened, ProjectFile(), Install(QString()));
    EXPECT_EQ(reopened.Galleries->Items(0)->Background->FileName, Source("gone.jpg"));
    EXPECT_EQ(reopened.Galleries->Items(0)->Background->ModifiedFile, oldCopy);
    // The load uses a fresh working folder, yet the background (90 by 70) and the cut music ("cut
    // earlier") come from the old working folder.
    ASSERT_EQ(LoadServingEvents(reopened, {Install(QString()), SecondWorking()}), TLoadEnd::Finished);
    EXPECT_EQ(SizeOf(reopened.Galleries->Items(0)->Background->ModifiedFile), QSize(90, 70));
    EXPECT_EQ(Bytes(reopened.Musics->Items(0)->EditedFile), "cut earlier");
}

// A web picture that cannot be read and has no stored copy is kept as missing (the lost-files dialog lists it
// afterwards), or, for a load that keeps nothing missing, fails it. A lost local file is kept the same way.
TEST_F(ProjectResources, UnreadableWebPictureWithoutCopyIsKeptAsMissingOrFailsTheLoad)
{
    // This address refuses connections, and lost.jpg below is never made; the third item is the
    // only one that can be read.
    const QString address = StoppedServerUrl("/pics/gone.png");
    AddItem(address, GuidA);
    AddItem(Source("lost.jpg"), GuidB);
    TContentProj &present = AddItem(MakePicture("here.jpg", QSize(300, 200), "JPG"), GuidB);
    Save(FProject, Folders());
    // Keep should finish with the two items marked missing; Stop should fail with a connection
    // error.
    const struct
    {
        TMissingItems Missing;
        TLoadEnd End;
    } cases[] = {{TMissingItems::Keep, TLoadEnd::Finished}, {TMissingItems::Stop, TLoadEnd::Failed}};
    for (const auto &c : cases) {
        TKPProject project;
        LoadProjectFile(project, ProjectFile(), Install(QString()));
        QString error;
        // Each case starts from an empty working folder, so the second case cannot reuse files the
        // first case left there.
        QDir(SecondWorking()).removeRecursively();
        PrepareProjectWorkingFolder(project, SecondWorking());
        ASSERT_EQ(LoadServingEvents(project, {Install(QString()), SecondWorking()}, c.Missing, &error), c.End);
        if (c.End == TLoadEnd::Failed) {
            EXPECT_TRUE(error.contains("connect", Qt::CaseInsensitive)) << error.toStdString();
            continue;
        }
        const TContentsProj &items = *project.Galleries->Items(0)->Contents;
        for (int i : {0, 1}) {
            EXPECT_TRUE(IsMissingItem(*items.Items(i), SecondWorking())) << i;
            EXPECT_TRUE(items.Items(i)->ModifiedFile.isEmpty()) << i;
            // Both unreadable items are expected to get a 160 by 120 thumbnail even without a
            // ModifiedFile.
            EXPECT_EQ(SizeOf(items.Items(i)->Thumb), QSize(160, 120)) << i;
        }
        EXPECT_TRUE(QFileInfo(items.Items(2)->ModifiedFile).isFile()) << present.FileName.toStdString();
        // Only the unreachable web address counts as a missing web address, while the lost-files
        // lines list both items in gallery order.
        EXPECT_EQ(MissingWebAddresses(project, SecondWorking()), QSet<QString>{address});
        EXPECT_EQ(LostFileLines(project, {address}), QStringList({"Item:" + address, "Item:" + Source("lost.jpg")}));
    }
}
