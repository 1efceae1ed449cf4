#include "session/ProjectCompanion.h"
#include "model/CompanionFolder.h"
#include "model/KPProject.h"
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
    missing.DrawThumb = Path("Temp/DrawThumb/gone.png");
    CopyProjectCompanionFiles(project);
    CopyProjectCompanionFiles(project); // the second save copies onto the copies themselves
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
    EXPECT_TRUE(IsOwnCompanionFolder(Path("out/Trip")));
    Write("out/Other/keep.png");
    RemoveCompanionFolder(Path("out/Trip.kp"));
    EXPECT_FALSE(QFileInfo::exists(Path("out/Trip")));
    EXPECT_TRUE(QFileInfo::exists(Path("out/Other/keep.png")));
    // A file without extension has no companion folder: its own folder stays.
    RemoveCompanionFolder(Path("out/Other"));
    RemoveCompanionFolder(Path("out/.kp"));
    EXPECT_TRUE(QFileInfo::exists(Path("out/Other/keep.png")));
}

TEST_F(ProjectCompanion, OnlyAFolderTheProgramMadeIsRemoved)
{
    struct Case
    {
        const char *Name;
        QStringList Files;
        bool Own;
    } cases[] = {
        {"Marked", {".pictavo-project-files", "Beach/gallery_thumb.png", "notes.txt"}, true},
        {"Saved", {"DrawThumb/a.png", "Beach/gallery_thumb.png", "music/song.mp3"}, true},
        {"Photos", {"one.jpg", "two.jpg", "Sub/three.jpg"}, false},
        {"Days", {"Day1/a.jpg", "Day2/b.jpg"}, false},
        {"Nested", {"DrawThumb/a.png", "Beach/Deeper/b.jpg"}, false},
        {"Loose", {"DrawThumb/a.png", "letter.txt"}, false},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.Name);
        for (const QString &file : c.Files)
            Write(name + "/" + file);
        EXPECT_EQ(IsOwnCompanionFolder(Path(name)), c.Own) << c.Name;
        bool refused = false;
        try {
            CheckCompanionFolderFree(Path(name + ".kp"));
        } catch (const EInOutError &) {
            refused = true;
        }
        EXPECT_EQ(refused, !c.Own) << c.Name;
        RemoveCompanionFolder(Path(name + ".kp"));
        EXPECT_EQ(QFileInfo::exists(Path(name)), !c.Own) << c.Name;
        for (const QString &file : c.Files)
            EXPECT_EQ(QFileInfo(Path(name + "/" + file)).isFile(), !c.Own) << c.Name << " " << file.toStdString();
    }
}

TEST_F(ProjectCompanion, APlainFileOrALinkAtItsPlaceIsKept)
{
    Write("out/Notes", "mine");
    Write("out/Saved/DrawThumb/a.png");
    ASSERT_TRUE(QFile::link(Path("out/Saved"), Path("out/Linked")));
    for (const char *project : {"out/Notes.kp", "out/Linked.kp"}) {
        EXPECT_THROW(CheckCompanionFolderFree(Path(project)), EInOutError) << project;
        RemoveCompanionFolder(Path(project));
    }
    EXPECT_TRUE(QFileInfo(Path("out/Notes")).isFile());
    EXPECT_TRUE(QFileInfo(Path("out/Linked")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(Path("out/Saved/DrawThumb/a.png")));
    // Nothing there: the save may make it.
    EXPECT_NO_THROW(CheckCompanionFolderFree(Path("out/New.kp")));
}
