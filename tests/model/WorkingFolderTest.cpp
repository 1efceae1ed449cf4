/*
 * Tests for preparing the working folder. PrepareProjectWorkingFolder creates a fixed set of
 * folders plus a res folder under a folder for each gallery name. It can run again over existing
 * folders without removing files in them. It refuses gallery names that are empty or lead outside
 * the folder, throwing EInOutError, and names the path of a folder it cannot make.
 */
#include "model/WorkingFolder.h"
#include "model/KPProject.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(WorkingFolder, PreparesTheFixedFoldersAndOneFolderPerGallery)
{
    QTemporaryDir dir;
    const QString working = dir.filePath("Temp");
    TKPProject project;
    project.Galleries->Add()->Name = "Summer";
    project.Galleries->Add()->Name = "Winter 2024";
    // The file placed here beforehand must survive both preparation calls.
    QDir().mkpath(working + "/Summer/res");
    QFile kept(working + "/Summer/res/kept.jpg");
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();

    PrepareProjectWorkingFolder(project, working);
    PrepareProjectWorkingFolder(project, working); // a second time finds everything in place

    for (const char *folder :
         {"res", "res/music", "res/template", "URLRES", "DrawThumb", "Summer/res", "Winter 2024/res"})
        EXPECT_TRUE(QDir(working + "/" + folder).exists()) << folder;
    EXPECT_TRUE(kept.exists());
    // GalleryFolder joins the working folder and the name, ending with a slash.
    EXPECT_EQ(GalleryFolder(working, "Summer"), working + "/Summer/");
}

TEST(WorkingFolder, GalleryNamesThatLeadElsewhereAreRefused)
{
    QTemporaryDir dir;
    for (const char *name : {"", ".", "..", "../outside", "a/b", "a\\b"}) {
        TKPProject project;
        project.Galleries->Add()->Name = QString::fromLatin1(name);
        EXPECT_THROW(PrepareProjectWorkingFolder(project, dir.filePath("Temp")), EInOutError) << name;
    }
    // A refused name creates nothing, neither outside the working folder nor the first part of
    // a/b.
    EXPECT_FALSE(QDir(dir.filePath("outside")).exists());
    EXPECT_FALSE(QDir(dir.filePath("Temp/a")).exists());
}

TEST(WorkingFolder, AFolderThatCannotBeMadeIsNamed)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath("Temp"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    try {
        PrepareWorkingFolders(dir.filePath("Temp"));
        FAIL() << "no error";
    } catch (const EInOutError &error) {
        // The message names the Temp/res path that could not be made beneath the blocking file.
        EXPECT_TRUE(error.Message().contains(dir.filePath("Temp/res"))) << error.Message().toStdString();
    }
}
