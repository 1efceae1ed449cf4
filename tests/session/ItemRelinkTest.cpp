/*
 * Tests relinking gallery items whose source photos were moved, and the per-project record of
 * copies already reported. The fixture imports four photos, copies the second photo's item into a
 * second gallery, and moves three of the four photos into a "moved" folder. It then deletes every
 * item's working copy and thumbnail and loads with missing items kept, so Missing can tell which
 * items lost their files. The relink test picks one file for item (0,0) and lets MissingItemsIn
 * find the other missing items by file name in the same folder. It then checks that RelinkItems
 * rebuilds each working copy and thumbnail and keeps the item's title.
 */
#include "session/ItemRelink.h"
#include "ImportTestSupport.h"
#include "model/LostFiles.h"
#include "session/CopiesInUse.h"
#include "session/ProjectLoad.h"

#include <QFileInfo>

namespace {
// Photos imported into the gallery, then moved away as a user tidying up a disk does; the load keeps the items
// as missing.
class ItemRelink : public ImportFixture
{
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        // What a missing item's thumbnail shows.
        ASSERT_TRUE(Picture(QSize(160, 120), Qt::white).save(Install("res/blank.jpg")));
        // Only the first three names are moved below, so sunset.jpg stays where it was and its
        // item (0,3) serves as the one that is not missing.
        const QStringList names = {"beach.jpg", "dunes.jpg", "harbour.jpg", "sunset.jpg"};
        QStringList photos;
        for (const QString &name : names)
            photos << MakePicture(name, QSize(1600, 1200), "JPEG");
        ASSERT_FALSE(Import(photos).Failed());
        // Another gallery holds the same picture once more.
        TGalleryProj &other = *FProject.Galleries->Add();
        other.Name = "Again";
        // Item 1 is dunes.jpg, so gallery 1's only item must also be found by name, as place
        // (1,0).
        other.Contents->Add()->Assign(*Gallery().Contents->Items(1));
        QDir(FDir.path()).mkpath("moved");
        for (const QString &name : names.mid(0, 3))
            ASSERT_TRUE(QFile::rename(Source(name), Moved(name)));
        // With the old working copies and thumbnails deleted, the size and thumbnail checks after
        // relinking can only pass if RelinkItems made them again.
        for (int g = 0; g < 2; ++g)
            for (int i = 0; i < FProject.Galleries->Items(g)->Contents->Count(); ++i) {
                TContentProj &item = *FProject.Galleries->Items(g)->Contents->Items(i);
                QFile::remove(item.ModifiedFile);
                QFile::remove(item.Thumb);
            }
        QString error;
        TLoadEvents events;
        events.Finished = [&error](TLoadEnd, const QString &text) { error = text; };
        // With TMissingItems::Keep the load must end as Finished even though three sources are
        // gone; the load's error text is printed if it does not.
        ASSERT_EQ(TProjectLoadThread(FProject, Folders(), 2, TMissingItems::Keep).Run(events), TLoadEnd::Finished)
            << error.toStdString();
    }

    QString Moved(const QString &name) const { return FDir.filePath("moved/" + name); }
    // gallery and item are indexes into FProject; the item is checked against the working folder.
    bool Missing(int gallery, int item) const
    {
        return IsMissingItem(*FProject.Galleries->Items(gallery)->Contents->Items(item), Working());
    }
};
} // namespace

TEST_F(ItemRelink, TheChosenFileAndTheOthersFoundBesideItRebuildTheItems)
{
    ASSERT_TRUE(Missing(0, 0) && Missing(0, 1) && Missing(0, 2) && Missing(1, 0));
    ASSERT_FALSE(Missing(0, 3));

    // {0, 0} is the item the user picked, so it is left out of the result even though beach.jpg is
    // in the folder; (0,3) is left out because it is not missing.
    const QList<TItemRelink> others = MissingItemsIn(FProject, FDir.filePath("moved"), Working(), {0, 0});
    QList<std::pair<int, int>> places;
    for (const TItemRelink &other : others) {
        places << std::pair(other.Place.Gallery, other.Place.Item);
        EXPECT_EQ(QFileInfo(other.File).fileName(),
                  QFileInfo(FProject.Galleries->Items(other.Place.Gallery)->Contents->Items(other.Place.Item)->FileName)
                      .fileName());
    }
    EXPECT_EQ(places, (QList<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 0}}));

    // A title set before relinking must survive, so relinking may replace the file data but not
    // the item's other fields.
    const QString title = Gallery().Contents->Items(0)->Title = "First day";
    QList<TItemRelink> relinks{{{0, 0}, Moved("beach.jpg")}};
    relinks += others;
    RelinkItems(FProject, relinks, Folders());
    for (const TItemRelink &relink : relinks) {
        const TContentProj &item = *FProject.Galleries->Items(relink.Place.Gallery)->Contents->Items(relink.Place.Item);
        EXPECT_EQ(item.FileName, relink.File);
        EXPECT_FALSE(Missing(relink.Place.Gallery, relink.Place.Item));
        // The fixture deleted the old copy, so an 800 x 600 copy of the 1600 x 1200 source shows
        // the working copy was made again from the relinked file.
        EXPECT_EQ(SizeOf(item.ModifiedFile), QSize(800, 600)) << item.FileName.toStdString();
        EXPECT_TRUE(QFileInfo(item.Thumb).isFile()) << item.FileName.toStdString();
    }
    EXPECT_EQ(Gallery().Contents->Items(0)->Title, title);
    // Once every item is relinked, none is missing, so a second search in the same folder finds
    // nothing.
    EXPECT_TRUE(MissingItemsIn(FProject, FDir.filePath("moved"), Working(), {0, 0}).isEmpty());
}

TEST_F(ItemRelink, AFolderWithoutTheirNamesFindsNone)
{
    // No missing item's file name is in the sources folder, so the search returns nothing.
    EXPECT_TRUE(MissingItemsIn(FProject, FDir.filePath("sources"), Working(), {0, 0}).isEmpty());
    const QString relinked = MakePicture("other.jpg", QSize(800, 600), "JPEG");
    // A relink to a file that does not exist throws instead of pointing the item at nothing.
    EXPECT_THROW(RelinkItems(FProject, {{{0, 0}, FDir.filePath("nowhere/beach.jpg")}}, Folders()), std::exception);
    // A file with a different name is accepted for the picked item; the 800 x 600 check shows its
    // copy was made from other.jpg.
    RelinkItems(FProject, {{{0, 0}, relinked}}, Folders());
    EXPECT_EQ(SizeOf(Gallery().Contents->Items(0)->ModifiedFile), QSize(800, 600));
}

// TakeUnsaid returns only the lines not yet returned for that project path. A repeat gives
// nothing, a mixed list gives just the new line, and another project path starts with its own
// empty record.
TEST(CopiesInUse, EachIsSaidOncePerProject)
{
    QTemporaryDir dir;
    const TCopiesInUse said(dir.filePath("state/Copies in use.txt"));
    const QStringList lines = {"Background File:/photos/sea.jpg", "Music File:/music/waves.mp3"};
    EXPECT_EQ(said.TakeUnsaid("/projects/Trip.kp", lines), lines);
    EXPECT_TRUE(said.TakeUnsaid("/projects/Trip.kp", lines).isEmpty());
    EXPECT_EQ(said.TakeUnsaid("/projects/Trip.kp", {lines[0], "Logo File:/photos/logo.png"}),
              QStringList{"Logo File:/photos/logo.png"});
    EXPECT_EQ(said.TakeUnsaid("/projects/Other.kp", lines), lines);
}
