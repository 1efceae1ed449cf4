#include "media/ImageUtils.h"
#include "model/KPProject.h"
#include "model/WorkingFolder.h"
#include "player/PlayerShowLoader.h"
#include "publish/ExportFlash.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// What a publish writes is what the player reads: every item of the published folder is found and shown.
TEST(PlayerPublishedFolder, OpensAPublishedFolderAndShowsItsItems)
{
    QTemporaryDir root;
    const QString work = root.filePath("work/");
    TKPProject project;
    project.ExportFile = root.filePath("out/Show.swf");
    TGalleryProj &gallery = *project.Galleries->Add();
    gallery.Name = "Trip";
    PrepareProjectWorkingFolder(project, work);
    for (const char *name : {"a", "b"}) {
        const QString photo = root.filePath(QString("%1.png").arg(name));
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(photo));
        TContentProj &item = *gallery.Contents->Add();
        item.FileName = photo;
        item.Title = name;
        item.ModifiedFile = work + "Trip/res/" + name + ".png";
        item.Thumb = work + "Trip/res/" + name + "_thumb.png";
        ScaleImageToFit(photo, item.ModifiedFile, 800, 600);
        ScaleImageToFit(photo, item.Thumb, 160, 120);
    }

    TExportFlash(project, {QStringLiteral(PICTAVO_DIST_DIR "/"), work}, {}).Run();
    QDir(work).removeRecursively(); // the published folder stands on its own

    const TPlayerShow show = LoadPlayerShow(root.filePath("out/gallery.xml"));
    ASSERT_EQ(show.Galleries.size(), 1);
    const TPlayerGallery &shown = show.Galleries[0];
    EXPECT_EQ(shown.Name, "Trip");
    ASSERT_EQ(shown.Items.size(), 2);
    for (const TPlayerItem &item : shown.Items) {
        EXPECT_EQ(QImage(item.Source).size(), QSize(800, 600)) << item.Source.toStdString();
        EXPECT_EQ(QImage(item.Thumb).size(), QSize(160, 120)) << item.Thumb.toStdString();
    }
    EXPECT_EQ(shown.Items[1].Title, "b");
}
