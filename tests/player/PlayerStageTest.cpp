/*
 * Checks the stage's drawing and hit areas. PaintBackground places a picture by fill type and
 * opacity onto a canvas, and FitStageRect keeps the movie's aspect ratio inside its area. A live
 * TGalleryPlayerWidget is then checked for background updates, logo corners and links, the gallery
 * menu, and the big-item view with its caption and links. Most checks probe single pixels with
 * SameColor at a tolerance, and read the widget's geometry getters to know where to click.
 */
#include "PlayerFixtures.h"
#include "player/BackgroundPainter.h"
#include "player/StageGeometry.h"

#include <QDir>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A 20 x 10 picture: left half red, right half blue.
QImage HalfAndHalf()
{
    QImage image(20, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::blue);
    // Red covers x 0 to 9, over the blue fill of the whole picture.
    QPainter(&image).fillRect(0, 0, 10, 10, Qt::red);
    return image;
}

QImage Painted(const TShowBackground &background, const QImage &picture, QSize size)
{
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    // Black shows wherever the background leaves the canvas uncovered or only partly covered,
    // which is how the opacity checks read their results.
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    PaintBackground(painter, QRectF(QPointF(0, 0), QSizeF(size)), background, picture);
    return canvas;
}
} // namespace

TEST(PlayerBackground, FillTypesPlaceThePicture)
{
    struct TCase
    {
        const char *Fill;
        QPoint Probe;
        QColor Expected;
    };
    // Traces on a 100 x 100 area with a 20 x 10 picture. Tile: x 25 is 5 px into the second tile,
    // which is red, and x 35 is 15 px in, which is blue. Stretch: the red half spans x 0 to 50.
    // Center: the picture occupies x 40 to 60 and y 45 to 55, with the colour 0x00FF00 around it.
    // FillMax scales by max(100/20, 100/10) = 10 to 200 x 100, which spans x -50 to 150, so red
    // ends at x 50.
    const TCase cases[] = {
        {"tile", QPoint(25, 5), Qt::red},     // second tile, left half
        {"tile", QPoint(35, 45), Qt::blue},   // fifth row of tiles, right half
        {"stretch", QPoint(20, 90), Qt::red}, // left half of the whole area
        {"stretch", QPoint(80, 10), Qt::blue},
        {"center", QPoint(5, 5), Qt::green}, // the colour around a small centred picture
        {"center", QPoint(45, 50), Qt::red},
        {"center", QPoint(55, 50), Qt::blue},
        {"fillMax", QPoint(5, 5), Qt::red}, // the picture covers the whole area, overflowing sideways
        {"fillMax", QPoint(95, 95), Qt::blue},
        {"", QPoint(5, 95), Qt::red}, // unknown words fill as "fillMax"
    };
    for (const TCase &c : cases) {
        // No picture file is named here. The picture itself is handed to Painted, and 0x00FF00 is
        // the colour that shows around a centred picture.
        const TShowBackground background =
            TShowBackground::FromValues(QString(), 0x00FF00, QString::fromLatin1(c.Fill), 100);
        const QImage canvas = Painted(background, HalfAndHalf(), QSize(100, 100));
        EXPECT_TRUE(SameColor(canvas.pixelColor(c.Probe), c.Expected, 2))
            << c.Fill << " at " << c.Probe.x() << "," << c.Probe.y();
    }
}

TEST(PlayerBackground, ColourAloneAndOpacity)
{
    const QImage opaque = Painted(TShowBackground::FromValues({}, 0xFFFFFF, "fillMax", 100), {}, QSize(10, 10));
    EXPECT_EQ(opaque.pixelColor(5, 5), QColor(Qt::white));
    const QImage half = Painted(TShowBackground::FromValues({}, 0xFFFFFF, "fillMax", 50), {}, QSize(10, 10));
    // White at opacity 50 over the black canvas gives red near 128.
    EXPECT_NEAR(half.pixelColor(5, 5).red(), 128, 2);
    const QImage none = Painted(TShowBackground::FromValues({}, 0xFFFFFF, "tile", 0), HalfAndHalf(), QSize(10, 10));
    // At opacity 0 even the tiled picture leaves the black canvas untouched, so opacity applies to
    // the picture as well as to the colour.
    EXPECT_EQ(none.pixelColor(5, 5), QColor(Qt::black));
}

TEST(PlayerBackground, GalleryBackgroundOverMovieBackgroundAndItsUpdate)
{
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Slideshow.swf"), 1);
    show.Background = TShowBackground::FromValues(
        WritePicture(folder.path(), QStringLiteral("movie.jpg"), QSize(64, 48), QColor(0, 200, 0)), 0, "fillMax", 100);
    TGalleryPlayerWidget player;
    ShowAndSettle(player, show);
    // The movie background is a JPEG, hence the wider tolerance of 16.
    EXPECT_TRUE(SameColor(PixelAt(player, QPointF(3, 3)), QColor(0, 200, 0), 16));

    const QString galleryPicture = WritePicture(folder.path(), QStringLiteral("gallery.png"), QSize(8, 8), Qt::yellow);
    player.updateGalleryBackground(0, TShowBackground::FromValues(galleryPicture, 0x0000FF, "center", 100));
    // Point (3, 3) lies far from the centred 8 x 8 yellow picture, so it turns to the gallery's
    // blue colour, drawn over the movie background. The update is polled for up to 5 s.
    ASSERT_TRUE(QTest::qWaitFor([&] { return SameColor(PixelAt(player, QPointF(3, 3)), Qt::blue, 2); }, 5000));
}

TEST(PlayerLogo, SitsInItsCornerAndOpensItsLink)
{
    struct TCase
    {
        const char *Position;
        bool Left;
        bool Top;
    };
    const TCase cases[] = {
        {"top-left", true, true},
        {"top-right", false, true},
        {"bottom-left", true, false},
        {"bottom-right", false, false},
    };
    QTemporaryDir folder;
    const QString logo = WritePicture(folder.path(), QStringLiteral("logo.png"), QSize(80, 40), QColor(250, 120, 0));
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Grid.swf"), 2);
    for (const TCase &c : cases) {
        show.Logo = TShowLogo::FromValues(logo, QString::fromLatin1(c.Position), "www.example.com", "New Window");
        TGalleryPlayerWidget player;
        ShowAndSettle(player, show);
        const QRectF stage = player.StageRect();
        const QRectF rect = player.CurrentLogoRect();
        ASSERT_FALSE(rect.isEmpty()) << c.Position;
        // The corner is judged by comparing the logo's centre with the stage's centre on each
        // axis.
        EXPECT_EQ(rect.center().x() < stage.center().x(), c.Left) << c.Position;
        EXPECT_EQ(rect.center().y() < stage.center().y(), c.Top) << c.Position;
        EXPECT_NEAR(rect.width(), 80, 1); // the stage is shown at its own size
        EXPECT_TRUE(SameColor(PixelAt(player, rect.center()), QColor(250, 120, 0), 4)) << c.Position;

        QSignalSpy links(&player, &TGalleryPlayerWidget::linkActivated);
        QTest::mouseClick(&player, Qt::LeftButton, {}, rect.center().toPoint());
        ASSERT_EQ(links.size(), 1);
        EXPECT_EQ(links[0][0].toUrl(), QUrl(QStringLiteral("http://www.example.com")));
        EXPECT_TRUE(links[0][1].toBool());
    }
}

TEST(PlayerLogo, AnOpenedItemLiesOverTheLogoAndItsCloseButtonWorks)
{
    QTemporaryDir folder;
    const QColor orange(250, 120, 0);
    // A 400 x 300 logo is large enough to reach the big item's close button, which the assertion
    // below confirms.
    const QString logo = WritePicture(folder.path(), QStringLiteral("logo.png"), QSize(400, 300), orange);
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Grid.swf"), 2);
    show.Logo = TShowLogo::FromValues(logo, "top-right", "www.example.com", "New Window");
    TGalleryPlayerWidget player;
    ShowAndSettle(player, show);
    QTest::mouseClick(&player, Qt::LeftButton, {}, player.ItemSlots()[0].Rect.center().toPoint());
    ASSERT_TRUE(player.IsBigItemOpen());
    QTest::qWait(50);
    const TBigItemGeometry geometry = player.BigItemGeometry();
    ASSERT_TRUE(player.CurrentLogoRect().contains(geometry.Close.center())) << "the logo must reach the close button";
    // The pixel at the close button must not be the logo's orange, so the open item is drawn above
    // the logo.
    EXPECT_FALSE(SameColor(PixelAt(player, geometry.Close.center()), orange, 40));

    QSignalSpy links(&player, &TGalleryPlayerWidget::linkActivated);
    QTest::mouseClick(&player, Qt::LeftButton, {}, geometry.Close.center().toPoint());
    EXPECT_FALSE(player.IsBigItemOpen());
    // The click goes to the close button, not to the logo underneath, so no link fires.
    EXPECT_EQ(links.size(), 0);
}

TEST(PlayerLogo, UpdateAndRemove)
{
    QTemporaryDir folder;
    TGalleryPlayerWidget player;
    ShowAndSettle(player, MakeShow(folder.path(), QStringLiteral("Grid.swf"), 1));
    EXPECT_TRUE(player.CurrentLogoRect().isEmpty());
    const QString logo = WritePicture(folder.path(), QStringLiteral("logo.png"), QSize(40, 40), Qt::white);
    player.updateLogo(TShowLogo::FromValues(logo, "top-right", "http://", "Current Window"));
    // updateLogo takes effect later, so the logo rectangle is polled for up to 5 s.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.CurrentLogoRect().isEmpty(); }, 5000));
    // "http://" alone is no link: clicking opens nothing.
    QSignalSpy links(&player, &TGalleryPlayerWidget::linkActivated);
    QTest::mouseClick(&player, Qt::LeftButton, {}, player.CurrentLogoRect().center().toPoint());
    EXPECT_EQ(links.size(), 0);
    player.removeLogo();
    // removeLogo clears the rectangle at once, with no waiting.
    EXPECT_TRUE(player.CurrentLogoRect().isEmpty());
}

TEST(PlayerStage, FitsTheMovieRatioIntoItsArea)
{
    struct TCase
    {
        QRectF Area;
        QSizeF Stage;
        QRectF Expected;
    };
    // The stage keeps its ratio and is centred. In a 1000 x 600 area an 800 x 600 stage keeps
    // scale 1 and sits at x 100. In an 800 x 800 area an 800 x 400 stage sits at y 200. A 1600 x
    // 1200 stage scales to 400 x 300 and keeps the area's offset of (10, 10).
    const TCase cases[] = {
        {QRectF(0, 0, 800, 600), QSizeF(800, 600), QRectF(0, 0, 800, 600)},
        {QRectF(0, 0, 1000, 600), QSizeF(800, 600), QRectF(100, 0, 800, 600)}, // higher stage: height fills
        {QRectF(0, 0, 800, 800), QSizeF(800, 400), QRectF(0, 200, 800, 400)},  // wider stage: width fills
        {QRectF(10, 10, 400, 300), QSizeF(1600, 1200), QRectF(10, 10, 400, 300)},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(FitStageRect(c.Area, c.Stage), c.Expected);

    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Grid.swf"), 1);
    show.Settings.StageWidth = 400;
    show.Settings.StageHeight = 400;
    TGalleryPlayerWidget player;
    ShowAndSettle(player, show);
    // The square 400 x 400 stage grows to the area's 600 px height and is centred, leaving 100 px
    // side bars.
    EXPECT_EQ(player.StageRect(), QRectF(100, 0, 600, 600));
    // The side bar at x 50 lies outside the stage and stays black.
    EXPECT_EQ(PixelAt(player, QPointF(50, 300)), QColor(Qt::black));
}

TEST(PlayerMenu, ShownForSeveralGalleriesAndSwitchesOnClick)
{
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Grid.swf"), 2);
    TGalleryPlayerWidget single;
    ShowAndSettle(single, show);
    // A single gallery gets no menu.
    EXPECT_TRUE(single.GalleryMenuRects().isEmpty());

    TPlayerGallery second = show.Galleries[0];
    second.Name = QStringLiteral("gallery_2");
    second.Thumb = WritePicture(folder.path(), QStringLiteral("thumb2.png"), QSize(40, 30), QColor(0, 250, 250));
    second.Template.Layout = TLayoutKind::Slideshow;
    second.Items.removeLast();
    show.Galleries[0].Thumb = WritePicture(folder.path(), QStringLiteral("thumb1.png"), QSize(40, 30), Qt::magenta);
    show.Galleries.append(second);
    TGalleryPlayerWidget player;
    ShowAndSettle(player, show);
    const QList<QRectF> menu = player.GalleryMenuRects();
    ASSERT_EQ(menu.size(), 2);
    // The menu's first entry must end at or above the top of the item area, allowing for 1 px of
    // rounding.
    EXPECT_LT(menu[0].bottom(), player.ItemsArea().top() + 1);
    EXPECT_TRUE(
        SameColor(PixelAt(player, menu[1].center() - QPointF(0, menu[1].height() * 0.15)), QColor(0, 250, 250), 8));

    QSignalSpy switched(&player, &TGalleryPlayerWidget::currentGalleryChanged);
    QTest::mouseClick(&player, Qt::LeftButton, {}, menu[1].center().toPoint());
    EXPECT_EQ(switched.size(), 1);
    EXPECT_EQ(player.CurrentGallery(), 1);
    // The clicked gallery also brings its own Slideshow layout.
    EXPECT_EQ(player.CurrentLayout(), TLayoutKind::Slideshow);
    EXPECT_TRUE(player.switch2Gallery(0));
    // Index 2 does not exist among two galleries, so the switch is refused and gallery 0 stays
    // current.
    EXPECT_FALSE(player.switch2Gallery(2));
    EXPECT_EQ(player.CurrentGallery(), 0);
}

TEST(PlayerBigItem, ClickOpensTheItemWithItsCaption)
{
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Grid.swf"), 4);
    TPlayerItem &item = show.Galleries[0].Items[2];
    item.Description = QStringLiteral("A long walk by the sea");
    item.TitleColor = QColor(255, 255, 0);
    item.TitleSize = 40;
    item.TextBgColor = QColor(0, 0, 200);
    item.TextBgOpacity = 100;
    TGalleryPlayerWidget player;
    ShowAndSettle(player, show);
    QSignalSpy opened(&player, &TGalleryPlayerWidget::bigItemOpened);
    QTest::mouseClick(&player, Qt::LeftButton, {}, player.ItemSlots()[2].Rect.center().toPoint());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toInt(), 2);
    EXPECT_TRUE(player.IsBigItemOpen());
    QTest::qWait(50);

    const TBigItemGeometry geometry = player.BigItemGeometry();
    // The opened picture must be more than twice as wide as its thumbnail slot.
    EXPECT_GT(geometry.Picture.width(), player.ItemSlots()[2].Rect.width() * 2);
    ASSERT_FALSE(geometry.Title.isEmpty());
    ASSERT_FALSE(geometry.Description.isEmpty());
    // The title box must be at least 90% of the 40 px title size.
    EXPECT_GT(geometry.Title.height(), 40 * 0.9);
    EXPECT_LT(geometry.Title.bottom(), geometry.Description.top() + 1);
    const QImage frame = player.grab().toImage();
    // The grabbed frame is written into the build folder. Nothing below reads the file back.
    frame.save(QDir(QStringLiteral(PICTAVO_BUILD_DIR)).filePath(QStringLiteral("player_big_item.png")));
    EXPECT_TRUE(
        SameColor(frame.pixelColor((geometry.Caption.topRight() + QPointF(-3, 3)).toPoint()), QColor(0, 0, 200), 4));
    EXPECT_TRUE(SameColor(frame.pixelColor((geometry.Picture.topLeft() + QPointF(5, 5)).toPoint()), ItemColor(2), 8));
    bool titleInk = false;
    // The title box is scanned until any pixel near the title's yellow is found, which proves the
    // text was drawn in its colour.
    for (int x = int(geometry.Title.left()); x < geometry.Title.right() && !titleInk; ++x)
        for (int y = int(geometry.Title.top()); y < geometry.Title.bottom() && !titleInk; ++y)
            titleInk = SameColor(frame.pixelColor(x, y), QColor(255, 255, 0), 30);
    EXPECT_TRUE(titleInk);

    QSignalSpy closed(&player, &TGalleryPlayerWidget::bigItemClosed);
    QTest::mouseClick(&player, Qt::LeftButton, {}, geometry.Close.center().toPoint());
    EXPECT_EQ(closed.size(), 1);
    EXPECT_FALSE(player.IsBigItemOpen());
}

TEST(PlayerBigItem, LinksByLinkKind)
{
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Grid.swf"), 2);
    TPlayerItem &item = show.Galleries[0].Items[0];
    item.Url = QStringLiteral("https://example.org/a");
    item.UrlInNewWindow = false;

    // Text link: the big item offers the title as the link.
    item.TextLink = true;
    {
        TGalleryPlayerWidget player;
        ShowAndSettle(player, show);
        player.openBigItem(0);
        QTest::qWait(50);
        const TBigItemGeometry geometry = player.BigItemGeometry();
        ASSERT_FALSE(geometry.Link.isEmpty());
        QSignalSpy links(&player, &TGalleryPlayerWidget::linkActivated);
        QTest::mouseClick(&player, Qt::LeftButton, {}, geometry.Link.center().toPoint());
        ASSERT_EQ(links.size(), 1);
        EXPECT_EQ(links[0][0].toUrl(), QUrl(QStringLiteral("https://example.org/a")));
        // UrlInNewWindow false makes the second argument of linkActivated false.
        EXPECT_FALSE(links[0][1].toBool());
    }
    // File link without big items: the thumbnail itself links.
    item.TextLink = false;
    show.Galleries[0].Template.ShowBigItem = false;
    {
        TGalleryPlayerWidget player;
        ShowAndSettle(player, show);
        QSignalSpy links(&player, &TGalleryPlayerWidget::linkActivated);
        // With big items turned off, a click on the thumbnail fires the item's link and opens
        // nothing.
        QTest::mouseClick(&player, Qt::LeftButton, {}, player.ItemSlots()[0].Rect.center().toPoint());
        EXPECT_FALSE(player.IsBigItemOpen());
        EXPECT_EQ(links.size(), 1);
    }
}
