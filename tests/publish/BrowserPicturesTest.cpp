// The extra pictures a browser chooses among, written beside a picture's item file and named in items.xml.
#include "PublishFixture.h"
#include "publish/PublishItemFiles.h"

namespace {
using BrowserPictures = PublishFixture;

// An invalid size for a file that is not there.
QSize SizeOf(const QString &file)
{
    return QFileInfo(file).isFile() ? QImage(file).size() : QSize();
}
} // namespace

TEST_F(BrowserPictures, DoubleSizeWhereTheSourceHasThePixelsAndATileNearTheTileSize)
{
    struct Case
    {
        QSize Source;
        int Quality;
        QSize Item, Sharp, Tile; // empty: not written
    };
    const Case cases[] = {
        {{2400, 1800}, 800, {800, 600}, {1600, 1200}, {320, 240}},
        {{1800, 2400}, 800, {600, 800}, {1200, 1600}, {240, 320}},
        // Short of double size: what the source has, when that is worth a file.
        {{1000, 750}, 800, {800, 600}, {1000, 750}, {320, 240}},
        {{900, 675}, 800, {800, 600}, {}, {320, 240}},
        // Never enlarged: a small picture gets neither.
        {{300, 200}, 800, {800, 533}, {}, {}},
        // The double of a large item file stops at the largest output side.
        {{4000, 3000}, 1200, {1200, 900}, {2000, 1500}, {320, 240}},
        // "Original size": the item file is the user's own, only the tile is added.
        {{2400, 1800}, 0, {2400, 1800}, {}, {320, 240}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1x%2 at %3").arg(c.Source.width()).arg(c.Source.height()).arg(c.Quality).toStdString());
        QDir(Out()).removeRecursively();
        Project.Galleries->Clear();
        TGalleryProj &gallery = AddGallery("g");
        AddPhoto(gallery, Photo(Source("Beach day.jpg"), c.Source.width(), c.Source.height()));
        Project.Setting->PhotoQuality = c.Quality;
        ASSERT_EQ(Publish(), "");
        EXPECT_EQ(SizeOf(Out("g/res/item_1.jpg")), c.Item);
        EXPECT_EQ(SizeOf(Out("g/res/item_1_2x.jpg")), c.Sharp);
        EXPECT_EQ(SizeOf(Out("g/res/tile_1.jpg")), c.Tile);
        EXPECT_EQ(SizeOf(Out("g/res/thumb_1.jpg")), FittedSize(c.Source, {160, 160}));
        const QString items = Out("g/items.xml");
        EXPECT_EQ(XmlText(items, "/items/item/width"), QString::number(c.Item.width()));
        EXPECT_EQ(XmlText(items, "/items/item/height"), QString::number(c.Item.height()));
        EXPECT_EQ(XmlText(items, "/items/item/sharpSource"), c.Sharp.isEmpty() ? "" : "g/res/item_1_2x.jpg");
        EXPECT_EQ(XmlText(items, "/items/item/sharpWidth"), QString::number(c.Sharp.width() > 0 ? c.Sharp.width() : 0));
        EXPECT_EQ(XmlText(items, "/items/item/tileSource"), c.Tile.isEmpty() ? "" : "g/res/tile_1.jpg");
        EXPECT_EQ(XmlText(items, "/items/item/tileWidth"), QString::number(c.Tile.width() > 0 ? c.Tile.width() : 0));
        // The user's own name, for the alternative text; never a folder of the user's disk.
        EXPECT_EQ(XmlText(items, "/items/item/originalName"), "Beach day.jpg");
    }
}

TEST_F(BrowserPictures, OnlyOutputsPlayedInABrowserGetThem)
{
    TGalleryProj &gallery = AddGallery("g");
    const TContentProj &item = AddPhoto(gallery, Photo(Source("a.png"), 2400, 1800));
    TItemFileSettings settings;
    settings.WorkingFolder = Work();
    EXPECT_FALSE(ItemPictures(item, 1, settings));
    QDir().mkpath(Out("res"));
    EXPECT_EQ(WriteItemFiles(item, 1, Out("res/"), settings),
              QStringList({Out("res/item_1.png"), Out("res/thumb_1.png")}));

    settings.ForBrowsers = true;
    const std::optional<TItemPictures> pictures = ItemPictures(item, 1, settings);
    ASSERT_TRUE(pictures && pictures->Sharp && pictures->Tile);
    EXPECT_EQ(pictures->Sharp->Name, "item_1_2x.png"); // transparency stays possible
    const QStringList written = WriteItemFiles(item, 1, Out("res/"), settings);
    EXPECT_EQ(written, QStringList({Out("res/item_1.png"), Out("res/thumb_1.png"), Out("res/item_1_2x.png"),
                                    Out("res/tile_1.png")}));
    for (const QString &file : written)
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();

    // The preview is played natively.
    ASSERT_EQ(Publish({ExportTypeSWF, true}), "");
    EXPECT_TRUE(QFile::exists(Work("g/res/item_1.png")));
    EXPECT_FALSE(QFile::exists(Work("g/res/item_1_2x.png")));
}
