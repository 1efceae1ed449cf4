/*
 * Tests the companion folder that sits beside a saved project and holds copies of its thumbnails
 * and resources. CompanionFolder derives that folder's path from the project file, and
 * CopyProjectCompanionFiles fills it, pointing draw thumbnails at their copies.
 * IsOwnCompanionFolder and CheckCompanionFolderFree decide whether the program may use a folder of
 * that name, and RemoveCompanionCopies deletes only what the program put there. The cases cover
 * repeat saves, marked and unmarked folders, user files mixed in, and a plain file or symbolic
 * link standing where the folder would be.
 */
#include "session/ProjectCompanion.h"
#include "model/CompanionFolder.h"
#include "model/KPProject.h"
#include "session/ProjectResources.h"
#include "support/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class ProjectCompanion : public ::testing::Test
{
protected:
    QString Path(const QString &relative) const { return FDir.filePath(relative); }
    // Makes any missing parent folders first, so a test can lay out a tree with one call per file.
    // Returns the full path, and the file is closed when it goes out of scope.
    QString Write(const QString &relative, const QByteArray &bytes = "x") const
    {
        const QString path = Path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    QTemporaryDir FDir;
};
} // namespace

TEST(CompanionFolder, IsThePathWithoutItsExtensionOrNothing)
{
    // Only the last extension is dropped, so Trip.2024.kp keeps .2024. A bare extension, no
    // extension or an empty path gives an empty folder, meaning no companion.
    struct Case
    {
        QString File;
        QString Folder;
    } cases[] = {{"/a/b/Trip.kp", "/a/b/Trip"},
                 {"/a/b/Trip.2024.kp", "/a/b/Trip.2024"},
                 {"/a/b/.kp", ""},
                 {"/a/b/Trip", ""},
                 {"", ""}};
    for (const Case &c : cases)
        EXPECT_EQ(CompanionFolder(c.File), c.Folder) << c.File.toStdString();
}

TEST_F(ProjectCompanion, CopiesGalleryThumbnailsAndDrawThumbnails)
{
    TKPProject project;
    project.ProjectFileName = Path("out/Trip.kp");
    TGalleryProj &gallery = *project.Galleries->Add();
    gallery.Name = "Beach";
    gallery.Thumb = Write("Temp/Beach/gallery_thumb.png", "thumb");
    TContentProj &drawn = *gallery.Contents->Add();
    drawn.DrawThumb = Write("Temp/DrawThumb/mine.png", "drawn");
    TContentProj &missing = *gallery.Contents->Add();
    // This file is never written, to show that a missing draw thumbnail keeps its old path instead
    // of failing the save.
    missing.DrawThumb = Path("Temp/DrawThumb/gone.png");
    CopyProjectCompanionFiles(project);
    CopyProjectCompanionFiles(project); // the second save copies onto the copies themselves
    // The gallery thumbnail is copied into out/Trip/Beach, but the field keeps its Temp path,
    // unlike DrawThumb, which is switched to its copy.
    EXPECT_EQ(gallery.Thumb, Path("Temp/Beach/gallery_thumb.png"));
    QFile thumb(Path("out/Trip/Beach/gallery_thumb.png"));
    ASSERT_TRUE(thumb.open(QIODevice::ReadOnly));
    EXPECT_EQ(thumb.readAll(), "thumb");
    EXPECT_EQ(drawn.DrawThumb, Path("out/Trip/DrawThumb/mine.png"));
    QFile copy(drawn.DrawThumb);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "drawn");
    EXPECT_EQ(missing.DrawThumb, Path("Temp/DrawThumb/gone.png"));
}

TEST_F(ProjectCompanion, AFolderItMakesCarriesTheMarkerAndGoesOnRemoval)
{
    TKPProject project;
    project.ProjectFileName = Path("out/Trip.kp");
    project.Galleries->Add()->Name = "Beach";
    CopyProjectCompanionFiles(project);
    // A folder the save made itself counts as the program's own.
    EXPECT_TRUE(IsOwnCompanionFolder(Path("out/Trip")));
    Write("out/Other/keep.png");
    // The whole Trip folder goes, since it held only copies; the sibling Other folder, which the
    // project never made, stays.
    RemoveCompanionCopies(Path("out/Trip.kp"));
    EXPECT_FALSE(QFileInfo::exists(Path("out/Trip")));
    EXPECT_TRUE(QFileInfo::exists(Path("out/Other/keep.png")));
    // A file without extension has no companion folder: its own folder stays.
    RemoveCompanionCopies(Path("out/Other"));
    // A file named only .kp has no companion either, so out itself is untouched.
    RemoveCompanionCopies(Path("out/.kp"));
    EXPECT_TRUE(QFileInfo::exists(Path("out/Other/keep.png")));
}

// A folder saved before the marker listed its copies: its copy folders and gallery thumbnails go, and nothing
// else of what the user put there.
TEST_F(ProjectCompanion, OnlyAFolderTheProgramMadeIsRemoved)
{
    // Own is what IsOwnCompanionFolder must answer, and Kept lists the files removal leaves; an
    // empty Kept means the folder itself goes. Per the cases, a loose file at the top (Photos,
    // Loose), a folder inside a gallery folder (Nested) or folders of plain photos (Days) make a
    // folder foreign, while an extra subfolder beside known copies (Mixed) does not.
    struct Case
    {
        const char *Name;
        QStringList Files;
        bool Own;
        QStringList Kept;
    } cases[] = {
        {"Marked", {".pictavo-project-files", "Beach/gallery_thumb.png", "notes.txt"}, true, {"notes.txt"}},
        {"Saved", {"DrawThumb/a.png", "Beach/gallery_thumb.png", "music/song.mp3"}, true, {}},
        {"Mixed", {"DrawThumb/a.png", "Beach/gallery_thumb.png", "mystuff/img4.jpg"}, true, {"mystuff/img4.jpg"}},
        {"Photos", {"one.jpg", "two.jpg", "Sub/three.jpg"}, false, {"one.jpg", "two.jpg", "Sub/three.jpg"}},
        {"Days", {"Day1/a.jpg", "Day2/b.jpg"}, false, {"Day1/a.jpg", "Day2/b.jpg"}},
        {"Nested", {"DrawThumb/a.png", "Beach/Deeper/b.jpg"}, false, {"DrawThumb/a.png", "Beach/Deeper/b.jpg"}},
        {"Loose", {"DrawThumb/a.png", "letter.txt"}, false, {"DrawThumb/a.png", "letter.txt"}},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.Name);
        for (const QString &file : c.Files)
            Write(name + "/" + file);
        EXPECT_EQ(IsOwnCompanionFolder(Path(name)), c.Own) << c.Name;
        bool refused = false;
        try {
            // The check must refuse exactly the folders that are not the program's own, so a save
            // does not write into a folder the user filled.
            CheckCompanionFolderFree(Path(name + ".kp"));
        } catch (const EInOutError &) {
            refused = true;
        }
        EXPECT_EQ(refused, !c.Own) << c.Name;
        // On a foreign folder, removal must leave every file, as the Kept lists of those cases
        // state.
        RemoveCompanionCopies(Path(name + ".kp"));
        EXPECT_EQ(QFileInfo::exists(Path(name)), !c.Kept.isEmpty()) << c.Name;
        // The marker is skipped because Kept lists only user files; whether the marker stays is
        // not checked here.
        for (const QString &file : c.Files)
            if (file != ".pictavo-project-files")
                EXPECT_EQ(QFileInfo(Path(name + "/" + file)).isFile(), c.Kept.contains(file))
                    << c.Name << " " << file.toStdString();
    }
}

// The user's own files in the folder of copies outlive a project saved in its place; the copies a save listed go.
TEST_F(ProjectCompanion, ReplacingTheProjectTakesAwayOnlyTheCopiesItsSavesListed)
{
    TKPProject project;
    project.ProjectFileName = Path("out/Trip.kp");
    TGalleryProj &gallery = *project.Galleries->Add();
    gallery.Name = "Beach";
    gallery.Thumb = Write("Temp/Beach/gallery_thumb.png", "thumb");
    gallery.Contents->Add()->DrawThumb = Write("Temp/DrawThumb/drawn.png", "drawn");
    CopyProjectCompanionFiles(project);
    // Copies of the other kinds (an installation's movie, a background) are listed by the resource copy.
    CopyProjectResources(project.ProjectFileName,
                         {{Write("Temp/res/bg.jpg", "bg"), "res/bg.jpg"},
                          {Write("install/template/General/Carousel.swf", "FWS"), "template/General/Carousel.swf"}});
    // These names reuse the copy folders res, DrawThumb and Beach, showing that removal goes by
    // the listed copies and not by folder names.
    const QStringList mine = {"my_extra.txt", "mystuff/img4.jpg", "res/mine.jpg", "DrawThumb/mine.png",
                              "Beach/holiday.jpg"};
    for (const QString &file : mine)
        Write("out/Trip/" + file, "mine");

    RemoveCompanionCopies(Path("out/Trip.kp"));
    for (const QString &file : mine)
        EXPECT_TRUE(QFileInfo(Path("out/Trip/" + file)).isFile()) << file.toStdString();
    // template is checked too: once its only copy is gone, the folders that copy needed are gone
    // as well.
    for (const char *copy :
         {"Beach/gallery_thumb.png", "DrawThumb/drawn.png", "res/bg.jpg", "template/General/Carousel.swf", "template"})
        EXPECT_FALSE(QFileInfo::exists(Path("out/Trip/") + copy)) << copy;
    // The marker stays with the user's files, so the next save may use the folder again.
    EXPECT_TRUE(IsOwnCompanionFolder(Path("out/Trip")));
    EXPECT_NO_THROW(CheckCompanionFolderFree(Path("out/Trip.kp")));
}

TEST_F(ProjectCompanion, APlainFileOrALinkAtItsPlaceIsKept)
{
    // out/Notes is a plain file at the companion path of Notes.kp, and out/Linked is a symbolic
    // link to a folder of copies. Both show that only a real folder can be used.
    Write("out/Notes", "mine");
    Write("out/Saved/DrawThumb/a.png");
    ASSERT_TRUE(QFile::link(Path("out/Saved"), Path("out/Linked")));
    for (const char *project : {"out/Notes.kp", "out/Linked.kp"}) {
        EXPECT_THROW(CheckCompanionFolderFree(Path(project)), EInOutError) << project;
        RemoveCompanionCopies(Path(project));
    }
    EXPECT_TRUE(QFileInfo(Path("out/Notes")).isFile());
    EXPECT_TRUE(QFileInfo(Path("out/Linked")).isSymLink());
    // Removal through the link left the linked folder's contents alone.
    EXPECT_TRUE(QFileInfo::exists(Path("out/Saved/DrawThumb/a.png")));
    // Nothing there: the save may make it.
    EXPECT_NO_THROW(CheckCompanionFolderFree(Path("out/New.kp")));
}
