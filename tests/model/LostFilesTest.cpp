/*
 * Checks the lost-file helpers against real files in a temporary folder. Present creates an empty
 * file and returns its path, while Gone returns a path that is never created. HasLostFiles,
 * LostFileLines and DeleteLostFiles cover backgrounds that use a file, the logo, music tracks and
 * gallery items, in project order. Web addresses and blank names are never reported, and a kept
 * copy stands in for a gone original. IsMissingItem, MissingWebAddresses and DropMissingItems
 * instead judge items by whether any of their media can be read, given the working folder.
 */
#include "model/LostFiles.h"
#include "model/KPProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class LostFiles : public ::testing::Test
{
protected:
    // Creates the parent folders first so nested names such as "Temp/URLRES/read.png" work.
    // Opening for writing creates an empty file, and its path comes back in the same form that
    // Gone produces.
    QString Present(const QString &name) const
    {
        QDir().mkpath(QFileInfo(FDir.filePath(name)).absolutePath());
        QFile file(FDir.filePath(name));
        file.open(QIODevice::WriteOnly);
        return file.fileName();
    }
    // Builds the path just as Present does, so expected lines compare equal to the stored names.
    QString Gone(const QString &name) const { return FDir.filePath(name); }

    // The item file names in list order, for checking which items survive and in what order.
    static QStringList ItemFiles(const TGalleryProj &gallery)
    {
        QStringList files;
        for (int i = 0; i < gallery.Contents->Count(); ++i)
            files << gallery.Contents->Items(i)->FileName;
        return files;
    }

    // Each test gets a fresh folder and project, and the folder is removed with the fixture.
    QTemporaryDir FDir;
    TKPProject FProject;
};
} // namespace

TEST_F(LostFiles, ProjectWithoutReferencesHasNone)
{
    EXPECT_FALSE(HasLostFiles(FProject));
    EXPECT_TRUE(LostFileLines(FProject).isEmpty());
}

// Labels have no space after the colon. The project's own background, logo and tracks come first,
// then each gallery's background, tracks and items.
TEST_F(LostFiles, ListsEveryLostReferenceInOrderWithItsLabel)
{
    FProject.Background->UseFile = true;
    FProject.Background->FileName = Gone("movie-bg.jpg");
    FProject.Logo->UseLogo = true;
    FProject.Logo->FileName = Gone("logo.png");
    FProject.Musics->Add()->FileName = Gone("movie.mp3");
    FProject.Musics->Add()->FileName = Present("here.mp3");
    TGalleryProj &gallery = *FProject.Galleries->Add();
    gallery.Background->UseFile = true;
    gallery.Background->FileName = Gone("gallery-bg.jpg");
    gallery.Musics->Add()->FileName = Gone("gallery.mp3");
    // Of these four items, only the local file that does not exist is reported. The web address
    // and the blank name are not.
    for (const QString &file :
         {Gone("a.jpg"), QStringLiteral("http://example.org/gone.jpg"), QStringLiteral("  "), Present("b.jpg")})
        gallery.Contents->Add()->FileName = file;
    // A background that uses no file is not a reference.
    TGalleryProj &plain = *FProject.Galleries->Add();
    // This background is not reported and not cleared, but the item in the same gallery is.
    plain.Background->FileName = Gone("unused.jpg");
    plain.Contents->Add()->FileName = Gone("c.jpg");

    EXPECT_TRUE(HasLostFiles(FProject));
    EXPECT_EQ(LostFileLines(FProject),
              QStringList({"Background File:" + Gone("movie-bg.jpg"), "Logo File:" + Gone("logo.png"),
                           "Music File:" + Gone("movie.mp3"), "Background File:" + Gone("gallery-bg.jpg"),
                           "Music File:" + Gone("gallery.mp3"), "Item:" + Gone("a.jpg"), "Item:" + Gone("c.jpg")}));

    // Background and logo keep their Use flags with the file name cleared, while lost tracks and
    // items are removed from their lists.
    DeleteLostFiles(FProject);
    EXPECT_FALSE(HasLostFiles(FProject));
    EXPECT_TRUE(FProject.Background->UseFile);
    EXPECT_EQ(FProject.Background->FileName, "");
    EXPECT_TRUE(FProject.Logo->UseLogo);
    EXPECT_EQ(FProject.Logo->FileName, "");
    ASSERT_EQ(FProject.Musics->Count(), 1);
    EXPECT_EQ(FProject.Musics->Items(0)->FileName, Present("here.mp3"));
    EXPECT_EQ(gallery.Musics->Count(), 0);
    EXPECT_EQ(ItemFiles(gallery), QStringList({"http://example.org/gone.jpg", "  ", Present("b.jpg")}));
    EXPECT_EQ(plain.Background->FileName, Gone("unused.jpg"));
    EXPECT_EQ(plain.Contents->Count(), 0);
}

TEST_F(LostFiles, DeleteKeepsTheOtherEntriesInTheirOrder)
{
    TGalleryProj &gallery = *FProject.Galleries->Add();
    for (const QString &file : {Present("1.jpg"), Gone("2.jpg"), Present("3.jpg"), Gone("4.jpg"), Present("5.jpg")})
        gallery.Contents->Add()->FileName = file;
    for (const QString &file : {Present("a.mp3"), Gone("b.mp3"), Present("c.mp3")})
        gallery.Musics->Add()->FileName = file;
    EXPECT_EQ(LostFileLines(FProject),
              QStringList({"Music File:" + Gone("b.mp3"), "Item:" + Gone("2.jpg"), "Item:" + Gone("4.jpg")}));
    DeleteLostFiles(FProject);
    EXPECT_EQ(ItemFiles(gallery), QStringList({Present("1.jpg"), Present("3.jpg"), Present("5.jpg")}));
    ASSERT_EQ(gallery.Musics->Count(), 2);
    EXPECT_EQ(gallery.Musics->Items(0)->FileName, Present("a.mp3"));
    EXPECT_EQ(gallery.Musics->Items(1)->FileName, Present("c.mp3"));
}

// A kept item is missing while nothing of its media can be read; a publish leaves exactly those out.
TEST_F(LostFiles, MissingItemsAreThoseWithoutReadableMediaAndOnlyTheyAreDropped)
{
    // The trailing slash matters because "URLRES" is appended straight onto this folder.
    const QString working = FDir.filePath("Temp/");
    QDir().mkpath(working + "URLRES");
    const QString downloaded = Present("Temp/URLRES/read.png");
    ASSERT_TRUE(QFileInfo(downloaded).isFile());
    const struct
    {
        QString File;
        QString Working;
        bool Missing;
    } cases[] = {
        {Present("here.jpg"), "", false},
        {Gone("gone.jpg"), "", true},
        {Gone("moved.jpg"), Present("copy.jpg"), false},
        {Gone("clip.mp4"), "", true},
        {"http://example.org/pics/read.png", "", false},
        {"http://example.org/pics/unread.png", "", true},
        {"http://example.org/clips/film.mp4", "", false},
    };
    TGalleryProj &gallery = *FProject.Galleries->Add();
    for (const auto &c : cases) {
        TContentProj &item = *gallery.Contents->Add();
        item.FileName = c.File;
        item.ModifiedFile = c.Working;
        EXPECT_EQ(IsMissingItem(item, working), c.Missing) << c.File.toStdString();
    }
    // Only the web picture that has no downloaded file is listed.
    EXPECT_EQ(MissingWebAddresses(FProject, working), QSet<QString>{"http://example.org/pics/unread.png"});
    DropMissingItems(FProject, working);
    QStringList kept;
    for (const auto &c : cases)
        if (!c.Missing)
            kept << c.File;
    // Dropping keeps the remaining items in their order.
    EXPECT_EQ(ItemFiles(gallery), kept);
}

// A background, logo or track whose file is gone while the project's own copy of it is there is served by that
// copy: not lost, and named once as using it.
TEST_F(LostFiles, AFileWhoseCopyTheProjectKeepsIsUsingTheCopyNotLost)
{
    // With the copies present, the same four lines move from the lost list to the copied list, and
    // deleting keeps the track. With the copies gone too, all four are lost and the track is
    // removed.
    struct Case
    {
        const char *What;
        bool CopyThere;
    } cases[] = {{"copy kept", true}, {"copy gone too", false}};
    for (const Case &c : cases) {
        TKPProject project;
        // Gives a present file under "kept/" or a never-created path under "gone/", keeping the
        // same relative name in both cases.
        const auto copy = [&](const QString &name) {
            return c.CopyThere ? Present("kept/" + name) : Gone("gone/" + name);
        };
        project.Background->UseFile = true;
        project.Background->FileName = Gone("sea.jpg");
        project.Background->ModifiedFile = copy("Trip/res/bg.jpg");
        project.Logo->UseLogo = true;
        project.Logo->FileName = Gone("logo.png");
        project.Logo->ModifiedFile = copy("Trip/res/logo.png");
        TAudioProj &track = *project.Musics->Add();
        track.FileName = Gone("waves.mp3");
        track.EditedFile = copy("Trip/music/waves_cut.mp3");
        TGalleryProj &gallery = *project.Galleries->Add();
        gallery.Background->UseFile = true;
        gallery.Background->FileName = Gone("dunes.jpg");
        gallery.Background->ModifiedFile = copy("Trip/res/gallery_bg.jpg");
        const QStringList lines = {"Background File:" + Gone("sea.jpg"), "Logo File:" + Gone("logo.png"),
                                   "Music File:" + Gone("waves.mp3"), "Background File:" + Gone("dunes.jpg")};
        EXPECT_EQ(HasLostFiles(project), !c.CopyThere) << c.What;
        EXPECT_EQ(LostFileLines(project), c.CopyThere ? QStringList() : lines) << c.What;
        EXPECT_EQ(CopiedFileLines(project), c.CopyThere ? lines : QStringList()) << c.What;
        DeleteLostFiles(project);
        // The track survives deletion only when its edited copy exists.
        EXPECT_EQ(project.Musics->Count(), c.CopyThere ? 1 : 0) << c.What;
    }
}
