#include "PlayerFixtures.h"
#include "player/PlayerShowLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// What a publish writes is what the player reads: every item of the published folder is found and shown.
TEST(PlayerPublishedFolder, OpensAPublishedFolderAndShowsItsItems)
{
    QTemporaryDir root;
    const QString galleryXml = PublishTwoPhotos(root.path(), Qt::darkGreen);

    const TPlayerShow show = LoadPlayerShow(galleryXml);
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
