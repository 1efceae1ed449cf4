#include "session/ProjectCompanion.h"
#include "model/CompanionFolder.h"
#include "model/KPProject.h"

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

TEST_F(ProjectCompanion, RemovesOnlyTheCompanionFolder)
{
    Write("out/Trip/Beach/gallery_thumb.png");
    Write("out/Other/keep.png");
    RemoveCompanionFolder(Path("out/Trip.kp"));
    EXPECT_FALSE(QFileInfo::exists(Path("out/Trip")));
    EXPECT_TRUE(QFileInfo::exists(Path("out/Other/keep.png")));
    // A file without extension has no companion folder: its own folder stays.
    RemoveCompanionFolder(Path("out/Other"));
    RemoveCompanionFolder(Path("out/.kp"));
    EXPECT_TRUE(QFileInfo::exists(Path("out/Other/keep.png")));
    // A plain file standing where the folder would be is not the project's.
    Write("out/Notes", "mine");
    RemoveCompanionFolder(Path("out/Notes.kp"));
    EXPECT_TRUE(QFileInfo::exists(Path("out/Notes")));
    // A link there goes alone, not what it points to.
    ASSERT_TRUE(QFile::link(Path("out/Other"), Path("out/Linked")));
    RemoveCompanionFolder(Path("out/Linked.kp"));
    EXPECT_FALSE(QFileInfo(Path("out/Linked")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(Path("out/Other/keep.png")));
}
