/*
 * Tests loading a show from a published folder of XML files and pictures, and how the player
 * widget behaves during and after loads. WritePublishedFolder writes a gallery file, one gallery's
 * items and template files, a malformed items file for the second gallery and one red picture, and
 * returns the gallery file's path. The tests pass that path to LoadPlayerShow or to the widget's
 * loadGalleryXML and check the parsed settings, paths, colours and layouts. Others cover path
 * resolution, the preloader file, bad or missing files, HEIC decoding and its pixel limit,
 * competing loads, video detection, fetching a picture from a local HTTP server and lenient
 * reading of odd values.
 */
#include "HeifTestFiles.h"
#include "PlayerFixtures.h"
#include "TestFiles.h"
#include "platform/LocalHttpServer.h"
#include "player/ImageCache.h"
#include "player/ItemPainter.h"
#include "player/PlayerShowLoader.h"
#include "support/Exceptions.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Creates the parent folders first so nested paths can be written; a failed ASSERT_TRUE returns
// from this helper only, and the caller carries on.
void WriteText(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// Two galleries: the first has its own background, music and thumb, the second has empty fields
// and no music. Music paths use backslashes, and the test expects them resolved with forward
// slashes under the root.
const char *GalleryXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<corvane>
  <galleries>
    <gallery>
      <id>1</id><name>gallery_1</name><description>First</description>
      <thumb>gallery_1/gallery_thumb.png</thumb>
      <templateXML>gallery_1/template.xml</templateXML>
      <itemXML>gallery_1/items.xml</itemXML>
      <background><fileName>res/gallery_1_backgroundfile.jpg</fileName><color>255</color><fillType>tile</fillType><transparency>40</transparency></background>
      <musics><music><fileName>res\music\gallery_1_1.mp3</fileName></music></musics>
    </gallery>
    <gallery>
      <id>2</id><name>gallery_2</name><description/><thumb/>
      <templateXML>gallery_2/template.xml</templateXML>
      <itemXML>gallery_2/items.xml</itemXML>
      <background><fileName/><color>0</color><fillType>center</fillType><transparency>100</transparency></background>
      <musics/>
    </gallery>
  </galleries>
  <musics><music><fileName>res\music\swf_music_1.mp3</fileName></music></musics>
  <background><fileName/><color>16711680</color><fillType>fillMax</fillType><transparency>100</transparency></background>
  <logo><fileName>res/logo.png</fileName><position>top-right</position><URL>http://example.com</URL><target>New Window</target></logo>
  <setting>
    <swfWd>900</swfWd><swfHt>500</swfHt><playType>auto</playType><loopType>2</loopType>
    <openInFullScreen>False</openInFullScreen><useSWFMusic>True</useSWFMusic><loopSWFMusic>False</loopSWFMusic>
    <useGalleryMusic>True</useGalleryMusic><loopGalleryMusic>True</loopGalleryMusic><thumbnailWidth>160</thumbnailWidth>
    <allowKeyboard>True</allowKeyboard><stopMusicWhenVideo>True</stopMusicWhenVideo>
    <buttons><gallery>True</gallery><play>False</play><nextItem>True</nextItem><nextPage>False</nextPage>
      <fullscreen>True</fullscreen><volume>False</volume><nextItem_big>True</nextItem_big><showToolTip>False</showToolTip></buttons>
  </setting>
</corvane>
)";

// The first item is a local picture with text colours and a file link; the second is a video at a
// web URL whose display picture must come from its local thumb.
const char *ItemsXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<items>
  <item>
    <id>1</id><source>gallery_1/res/item_1.jpg</source><thumb>gallery_1/res/thumb_1.jpg</thumb>
    <title>Sea</title><description>Blue</description><titleColor>16541184</titleColor><descriptionColor>16777215</descriptionColor>
    <titleSize>25</titleSize><descriptionSize>20</descriptionSize><textBgColor>0</textBgColor><textBgTransparency>6</textBgTransparency>
    <url>www.example.com</url><target>_self</target><linkType>fileLink</linkType><musics/>
    <duration>2500</duration><fileType>picture</fileType><aspectRatio>original</aspectRatio>
  </item>
  <item>
    <id>2</id><source>http://example.com/clip.mp4</source><thumb>gallery_1/res/thumb_2.jpg</thumb>
    <title/><description/><titleColor>0</titleColor><descriptionColor>0</descriptionColor>
    <titleSize>25</titleSize><descriptionSize>20</descriptionSize><textBgColor>0</textBgColor><textBgTransparency>6</textBgTransparency>
    <url/><target>_blank</target><linkType>textLink</linkType><musics/>
    <duration>3000</duration><fileType>video</fileType><aspectRatio>16:9</aspectRatio>
  </item>
</items>
)";

// Names a reduced FilmStrip template file with 5 columns, a frame, a reflection and autoCycleItem
// off.
const char *TemplateXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<template>
  <fileName>res/template/FilmStrip_mini.swf</fileName><horizontalItemCount>5</horizontalItemCount>
  <verticalItemCount>1</verticalItemCount><useLightEffect>True</useLightEffect><usePhotoFrame>True</usePhotoFrame>
  <photoFrameColor>65280</photoFrameColor><moveType>2</moveType><autoCycleItem>False</autoCycleItem>
  <showReflection>True</showReflection><showBigItem>True</showBigItem>
</template>
)";

// A published folder: relative paths, backslashes in music paths, as publishing writes them.
QString WritePublishedFolder(const QString &root)
{
    WriteText(root + "/gallery.xml", QString::fromUtf8(GalleryXml));
    WriteText(root + "/gallery_1/items.xml", QString::fromUtf8(ItemsXml));
    WriteText(root + "/gallery_1/template.xml", QString::fromUtf8(TemplateXml));
    // A lone opening tag, so the second gallery's items cannot be parsed.
    WriteText(root + "/gallery_2/items.xml", QStringLiteral("<items>")); // malformed
    QDir(root).mkpath(QStringLiteral("gallery_1/res"));
    // Only item_1.jpg is written as a real picture; the thumbs, logo, backgrounds and music named
    // in the XML are not created.
    WritePicture(root, QStringLiteral("gallery_1/res/item_1.jpg"), QSize(64, 48), Qt::red);
    return root + "/gallery.xml";
}
} // namespace

TEST(PlayerLoad, ReadsAPublishedFolder)
{
    QTemporaryDir folder;
    const QString root = folder.path();
    const TPlayerShow show = LoadPlayerShow(WritePublishedFolder(root));

    EXPECT_EQ(show.Settings.StageWidth, 900);
    EXPECT_EQ(show.Settings.StageHeight, 500);
    EXPECT_TRUE(show.Settings.AutoPlay);
    // The test expects loopType 2 to be read as AllGalleries, and playType auto to set AutoPlay.
    EXPECT_EQ(show.Settings.Loop, TLoopType::AllGalleries);
    EXPECT_FALSE(show.Settings.LoopMovieMusic);
    EXPECT_TRUE(show.Settings.Buttons.Gallery);
    EXPECT_FALSE(show.Settings.Buttons.Play);
    EXPECT_FALSE(show.Settings.Buttons.ShowToolTip);
    // Backslash paths come back rooted at the folder with forward slashes.
    EXPECT_EQ(show.Musics, QStringList{root + "/res/music/swf_music_1.mp3"});
    // The colour integers are expected to give red here (16711680) and blue for the first gallery
    // (255).
    EXPECT_EQ(show.Background.Color, QColor(255, 0, 0));
    EXPECT_EQ(show.Logo.FileName, root + "/res/logo.png");
    EXPECT_EQ(show.Logo.Corner, TCorner::TopRight);
    EXPECT_TRUE(show.Logo.NewWindow);

    ASSERT_EQ(show.Galleries.size(), 2);
    const TPlayerGallery &first = show.Galleries[0];
    EXPECT_EQ(first.Thumb, root + "/gallery_1/gallery_thumb.png");
    EXPECT_EQ(first.Background.FileName, root + "/res/gallery_1_backgroundfile.jpg");
    EXPECT_EQ(first.Background.Color, QColor(0, 0, 255));
    EXPECT_EQ(first.Background.Fill, TFillType::Tile);
    // transparency 40 is kept as Opacity 40.
    EXPECT_EQ(first.Background.Opacity, 40);
    EXPECT_EQ(first.Musics, QStringList{root + "/res/music/gallery_1_1.mp3"});
    EXPECT_EQ(first.Template.Layout, TLayoutKind::FilmStrip);
    // The _mini template file name marks the template as reduced.
    EXPECT_TRUE(first.Template.Reduced);
    EXPECT_EQ(first.Template.HorizontalCount, 5);
    EXPECT_EQ(first.Template.PhotoFrameColor, QColor(0, 255, 0));
    // moveType 2 is expected as TMoveType::Auto.
    EXPECT_EQ(first.Template.Move, TMoveType::Auto);
    EXPECT_FALSE(first.Template.AutoCycleItem);
    EXPECT_TRUE(first.Template.ShowReflection);

    ASSERT_EQ(first.Items.size(), 2);
    const TPlayerItem &picture = first.Items[0];
    EXPECT_EQ(picture.Source, root + "/gallery_1/res/item_1.jpg");
    // For a local picture the display picture is the source itself.
    EXPECT_EQ(picture.DisplayPicture(), picture.Source);
    EXPECT_EQ(picture.TitleColor, QColor(0xFC, 0x66, 0x00));
    // textBgTransparency 6 is expected as TextBgOpacity 60, ten times the file value.
    EXPECT_EQ(picture.TextBgOpacity, 60);
    EXPECT_EQ(picture.DurationMs, 2500);
    // linkType fileLink means no text link, and target _self keeps the URL in the same window.
    EXPECT_FALSE(picture.TextLink);
    EXPECT_FALSE(picture.UrlInNewWindow);
    const TPlayerItem &web = first.Items[1];
    EXPECT_EQ(web.Kind, TItemKind::Video);
    EXPECT_EQ(web.Source, QStringLiteral("http://example.com/clip.mp4"));
    // A web video shows its resolved local thumb instead.
    EXPECT_EQ(web.DisplayPicture(), root + "/gallery_1/res/thumb_2.jpg");

    // The second gallery's items file is malformed: it is shown empty, the show still loads.
    EXPECT_TRUE(show.Galleries[1].Items.isEmpty());
    // gallery_2/template.xml is never written, and the layout comes out as Carousel.
    EXPECT_EQ(show.Galleries[1].Template.Layout, TLayoutKind::Carousel);
}

TEST(PlayerLoad, RelativePathsFallBackToTheNamingFilesFolder)
{
    QTemporaryDir folder;
    const QString root = folder.path();
    QDir(root).mkpath(QStringLiteral("sub"));
    WritePicture(root, QStringLiteral("sub/only_here.png"), QSize(4, 4), Qt::red);
    // ResolvePlayerPath takes the root and then the naming file's folder: a relative name found
    // only in the second folder resolves there, one found in neither resolves under the root,
    // absolute paths and URLs (any scheme case) pass through, and whitespace alone gives an empty
    // string.
    EXPECT_EQ(ResolvePlayerPath(QStringLiteral("only_here.png"), root, root + "/sub"), root + "/sub/only_here.png");
    EXPECT_EQ(ResolvePlayerPath(QStringLiteral("missing.png"), root, root + "/sub"), root + "/missing.png");
    EXPECT_EQ(ResolvePlayerPath(QStringLiteral("/abs/a.png"), root, root), QStringLiteral("/abs/a.png"));
    EXPECT_EQ(ResolvePlayerPath(QStringLiteral("HTTPS://x.org/a.png"), root, root),
              QStringLiteral("HTTPS://x.org/a.png"));
    EXPECT_EQ(ResolvePlayerPath(QStringLiteral("  "), root, root), QString());
}

TEST(PlayerLoad, PreloaderFromLoadingXml)
{
    QTemporaryDir folder;
    const QString root = folder.path();
    // The preloader is read from res/loading.xml beside the gallery file.
    WriteText(root + "/res/loading.xml",
              QStringLiteral("<corvane><loading><fileName>res/loading.swf</fileName><backgroundColor>65280"
                             "</backgroundColor><transparency>50</transparency><showText>False</showText></loading>"
                             "</corvane>"));
    WritePicture(root, QStringLiteral("res/loading.jpg"), QSize(10, 10), Qt::white);
    const TPlayerPreloader preloader = LoadPreloaderNear(root + "/gallery.xml");
    // The XML names res/loading.swf, yet the expected Picture is the .jpg of the same base name
    // written above.
    EXPECT_EQ(preloader.Picture, root + "/res/loading.jpg");
    // backgroundColor 65280 is expected as green, and transparency 50 as Opacity 50.
    EXPECT_EQ(preloader.BackgroundColor, QColor(0, 255, 0));
    EXPECT_EQ(preloader.Opacity, 50);
    EXPECT_FALSE(preloader.ShowText);

    // A truncated loading.xml gives defaults: no picture, text shown.
    WriteText(root + "/res/loading.xml", QStringLiteral("<corvane><loading>"));
    const TPlayerPreloader fallback = LoadPreloaderNear(root + "/gallery.xml");
    EXPECT_TRUE(fallback.Picture.isEmpty());
    EXPECT_TRUE(fallback.ShowText);
}

TEST(PlayerLoad, WidgetLoadsThroughThePreloaderAndReportsReady)
{
    QTemporaryDir folder;
    const QString galleryXml = WritePublishedFolder(folder.path());
    TGalleryPlayerWidget player;
    player.setOpensLinks(false);
    // playerReady must arrive within 2 seconds of showing; loadGalleryXML then runs in the
    // background, since IsLoading is true right after the call, and galleryLoaded reports gallery
    // 0.
    QSignalSpy ready(&player, &TGalleryPlayerWidget::playerReady);
    QSignalSpy loaded(&player, &TGalleryPlayerWidget::galleryLoaded);
    player.resize(900, 500);
    player.show();
    ASSERT_TRUE(ready.wait(2000));
    player.loadGalleryXML(galleryXml, 0);
    EXPECT_TRUE(player.IsLoading());
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_EQ(loaded[0][0].toInt(), 0);
    EXPECT_TRUE(player.HasShow());
    EXPECT_EQ(player.CurrentLayout(), TLayoutKind::FilmStrip);
    // One menu entry per gallery, including the one whose items failed to parse.
    EXPECT_EQ(player.GalleryMenuRects().size(), 2);
    player.pause();
}

TEST(PlayerBadFiles, MissingOrMalformedGalleryXmlFailsQuietly)
{
    QTemporaryDir folder;
    WriteText(folder.path() + "/broken.xml", QStringLiteral("<corvane><galleries>"));
    // Both a missing file and a truncated one must emit loadFailed with a non-empty message and
    // leave the widget with no show and not loading; navigation calls and a grab must still work
    // afterwards.
    for (const QString &path : {folder.path() + "/none.xml", folder.path() + "/broken.xml"}) {
        TGalleryPlayerWidget player;
        QSignalSpy failed(&player, &TGalleryPlayerWidget::loadFailed);
        player.resize(400, 300);
        player.show();
        player.loadGalleryXML(path);
        ASSERT_TRUE(failed.wait(5000)) << path.toStdString();
        EXPECT_FALSE(player.HasShow());
        EXPECT_FALSE(player.IsLoading());
        EXPECT_FALSE(failed[0][0].toString().isEmpty());
        player.nextItem();
        player.openBigItem(0);
        EXPECT_FALSE(player.grab().isNull());
    }
    // Called directly, LoadPlayerShow throws Exception for a missing file, whereas the widget
    // reports it through loadFailed.
    EXPECT_THROW(LoadPlayerShow(folder.path() + "/none.xml"), Exception);
}

TEST(PlayerBadFiles, UnreadablePictureShowsAPlaceholder)
{
    QTemporaryDir folder;
    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Slideshow.swf"), 2);
    // Item 0 has no file and no thumb, and item 1 is a text file named .png; when selected, each
    // must show the placeholder grey (60, 60, 60) 4 pixels inside its slot's top-left corner.
    show.Galleries[0].Items[0].Source = folder.path() + "/missing.jpg";
    show.Galleries[0].Items[0].Thumb.clear();
    WriteText(folder.path() + "/garbage.png", QStringLiteral("not a picture"));
    show.Galleries[0].Items[1].Source = folder.path() + "/garbage.png";
    TGalleryPlayerWidget player;
    ShowAndSettle(player, show);
    for (int item : {0, 1}) {
        player.selectItem(item);
        WaitForMotion(player);
        const TLayoutSlot slot = player.ItemSlots().first();
        const QColor seen = PixelAt(player, slot.Rect.topLeft() + QPointF(4, 4));
        EXPECT_TRUE(SameColor(seen, QColor(60, 60, 60), 3)) << item << " " << seen.name().toStdString();
    }
    QString error;
    // DecodePicture returns a null image for undecodable data and fills the error string.
    EXPECT_TRUE(DecodePicture(folder.path() + "/garbage.png", QSize(10, 10), TScaleMode::Fit, &error).isNull());
    EXPECT_FALSE(error.isEmpty());
}

// A HEIC photo (as a file, and from memory as a packed gallery gives it) shows upright at any box.
TEST(PlayerLoad, HeifPicturesShowUpright)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("phone.heic");
    // Writes a phone-style HEIC from a 320 x 240 picture, red on the left and blue on the right.
    // The expected sizes are portrait, and red must sit near the top with blue near the bottom, so
    // the decoder must apply the file's rotation.
    HeifTest::WritePhoneHeic(file, HeifTest::RedLeftBlueRight({320, 240}), 96);
    QByteArray bytes = ReadTestFile(file);
    // Original gives 240 x 320; fitting into 120 x 160 keeps 120 x 160; fitting into 60 x 60
    // scales 240 x 320 by 60/320 to 45 x 60.
    const std::tuple<TScaleMode, QSize, QSize> cases[] = {
        {TScaleMode::Original, {}, {240, 320}},
        {TScaleMode::Fit, {120, 160}, {120, 160}},
        {TScaleMode::Fit, {60, 60}, {45, 60}},
    };
    for (const auto &[mode, box, size] : cases) {
        // The QBuffer is recreated for each case so every read starts at the first byte.
        QBuffer packed(&bytes);
        packed.open(QIODevice::ReadOnly);
        QString error;
        // Each case decodes both from the file path and from memory, and both images must meet the
        // same checks.
        for (const QImage &image : {DecodePicture(file, box, mode, &error), DecodePicture(packed, box, mode, &error)}) {
            SCOPED_TRACE(testing::Message() << box.width() << " " << error.toStdString());
            ASSERT_EQ(image.size(), size);
            EXPECT_GT(image.pixelColor(size.width() / 2, size.height() / 8).red(), 200);
            EXPECT_GT(image.pixelColor(size.width() / 2, size.height() * 7 / 8).blue(), 200);
        }
    }
}

TEST(PlayerLoad, ANewerLoadReplacesTheOneUnderWay)
{
    QTemporaryDir folder;
    const QString galleryXml = WritePublishedFolder(folder.path());
    TGalleryPlayerWidget player;
    player.setOpensLinks(false);
    QSignalSpy loaded(&player, &TGalleryPlayerWidget::galleryLoaded);
    QSignalSpy failed(&player, &TGalleryPlayerWidget::loadFailed);
    player.resize(900, 500);
    player.show();
    // The first load fails, the second succeeds: only the second may reach the player, whichever ends first.
    player.loadGalleryXML(folder.path() + "/none.xml", 0);
    player.loadGalleryXML(galleryXml, 1);
    ASSERT_TRUE(loaded.wait(10000));
    QTest::qWait(200);
    EXPECT_EQ(failed.size(), 0);
    EXPECT_EQ(loaded.size(), 1);
    EXPECT_EQ(player.CurrentGallery(), 1);

    // A show set by hand while a load is under way is not replaced by it.
    player.loadGalleryXML(galleryXml, 0);
    // setShow is called while a load runs; 300 ms later the hand-set one-gallery Mosaic show must
    // still be in place.
    player.setShow(MakeShow(folder.path(), QStringLiteral("Mosaic.swf"), 3));
    QTest::qWait(300);
    EXPECT_EQ(player.CurrentLayout(), TLayoutKind::Mosaic);
    EXPECT_EQ(player.Show().Galleries.size(), 1);
}

TEST(PlayerLoad, VideoContainersPlayAsVideo)
{
    struct TCase
    {
        const char *FileType;
        const char *Source;
        TItemKind Kind;
    };
    // The extension outweighs fileType, ignoring case and a URL query: "picture" with .F4V is
    // video. Only the last extension counts, so photo.mov.jpg is a picture.
    const TCase cases[] = {
        {"video", "clip.mp4", TItemKind::Video},     {"", "clip.mov", TItemKind::Video},
        {"picture", "a/CLIP.F4V", TItemKind::Video}, {"", "https://x.org/c.flv?x=1", TItemKind::Video},
        {"swf", "movie.swf", TItemKind::Flash},      {"picture", "photo.jpg", TItemKind::Picture},
        {"", "photo.mov.jpg", TItemKind::Picture},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(ItemKindOf(QString::fromLatin1(c.FileType), QString::fromLatin1(c.Source)), c.Kind) << c.Source;
}

TEST(PlayerLoad, AnOpenedWebPictureShowsThePictureItself)
{
    QTemporaryDir folder;
    TLocalHttpServer server;
    QImage full(640, 480, QImage::Format_RGB32);
    full.fill(QColor(20, 200, 40));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    full.save(&buffer, "PNG");
    // The local server answers /photo.png with a 640 x 480 green PNG, which becomes the second
    // item's source; its thumb is a blue 40 x 30 local file.
    server.Serve("/photo.png", TLocalHttpServer::Ok(png));

    TPlayerShow show = MakeShow(folder.path(), QStringLiteral("Grid.swf"), 2);
    TPlayerItem &web = show.Galleries[0].Items[1];
    web.Source = server.Url(QStringLiteral("/photo.png"));
    web.Thumb = WritePicture(folder.path(), QStringLiteral("web_thumb.png"), QSize(40, 30), Qt::blue);
    TGalleryPlayerWidget player;
    ShowAndSettle(player, show);
    // The grid shows the thumbnail; the opened item the fetched picture at full size.
    EXPECT_TRUE(SameColor(PixelAt(player, player.ItemSlots()[1].Rect.center()), Qt::blue));
    player.openBigItem(1);
    // Polls the big item's centre pixel for up to 10 seconds while the picture is fetched and
    // decoded.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return SameColor(PixelAt(player, player.BigItemGeometry().Picture.center()), QColor(20, 200, 40)); },
        10000));
    const QRectF picture = player.BigItemGeometry().Picture;
    // The opened picture must be over 400 pixels wide and keep the 640 x 480 proportions, 4:3
    // within 0.02.
    EXPECT_GT(picture.width(), 400);
    EXPECT_NEAR(picture.width() / picture.height(), 4.0 / 3, 0.02);
}

// A hand-edited or foreign file: values missing, unreadable or out of range play as the settings table
// says, and one odd flag does not cost the whole show.
TEST(PlayerLoad, OddSettingValuesPlayAsTheTableSays)
{
    QTemporaryDir folder;
    const QString root = folder.path();
    WriteText(root + "/gallery.xml", QStringLiteral(R"(<corvane>
  <galleries><gallery><id>1</id><name>g</name><templateXML>g/template.xml</templateXML><itemXML>g/items.xml</itemXML></gallery></galleries>
  <setting><swfWd>5000</swfWd><swfHt> 480 </swfHt><playType>Auto</playType><loopType>9</loopType>
    <useSWFMusic>yes</useSWFMusic><thumbnailWidth>0</thumbnailWidth><stopMusicWhenVideo>FALSE</stopMusicWhenVideo>
    <buttons><play>false</play></buttons></setting>
</corvane>)"));
    WriteText(root + "/g/template.xml", QStringLiteral(R"(<template><fileName>Grid.swf</fileName>
  <horizontalItemCount>-4</horizontalItemCount><verticalItemCount>2</verticalItemCount><moveType>7</moveType>
  <usePhotoFrame>TRUE </usePhotoFrame><photoFrameColor>nope</photoFrameColor></template>)"));
    WriteText(root + "/g/items.xml", QStringLiteral(R"(<items><item><source>a.jpg</source><titleSize>0</titleSize>
  <duration>abc</duration><textBgTransparency>3</textBgTransparency></item><photo><source>b.jpg</source></photo></items>)"));

    // swfWd 5000 comes back as 800 and " 480 " is trimmed to 480; loopType 9 gives CurrentGallery;
    // "yes" counts as true; an absent useGalleryMusic is false, while absent keyboard and button
    // flags are true.
    const TPlayerShow show = LoadPlayerShow(root + "/gallery.xml");
    const TPlayerSettings &settings = show.Settings;
    EXPECT_EQ(settings.StageWidth, 800);
    EXPECT_EQ(settings.StageHeight, 480);
    EXPECT_TRUE(settings.AutoPlay);
    EXPECT_EQ(settings.Loop, TLoopType::CurrentGallery);
    EXPECT_TRUE(settings.UseMovieMusic);
    EXPECT_FALSE(settings.UseGalleryMusic);
    // thumbnailWidth 0 is kept as 0.
    EXPECT_EQ(settings.ThumbnailWidth, 0);
    EXPECT_TRUE(settings.AllowKeyboard);
    EXPECT_FALSE(settings.StopMusicWhenVideo);
    EXPECT_FALSE(settings.Buttons.Play);
    EXPECT_TRUE(settings.Buttons.Gallery);
    EXPECT_TRUE(settings.Buttons.ShowToolTip);
    ASSERT_EQ(show.Galleries.size(), 1);
    const TPlayerTemplate &tmpl = show.Galleries[0].Template;
    EXPECT_EQ(tmpl.Layout, TLayoutKind::Grid);
    // horizontalItemCount -4 comes back as 0; moveType 7 gives Drag; "TRUE " with a trailing space
    // is true; an unreadable frame colour gives white; absent autoCycleItem and showBigItem are
    // true.
    EXPECT_EQ(tmpl.HorizontalCount, 0);
    EXPECT_EQ(tmpl.VerticalCount, 2);
    EXPECT_EQ(tmpl.Move, TMoveType::Drag);
    EXPECT_TRUE(tmpl.UsePhotoFrame);
    EXPECT_EQ(tmpl.PhotoFrameColor, QColor(Qt::white));
    EXPECT_TRUE(tmpl.AutoCycleItem);
    EXPECT_TRUE(tmpl.ShowBigItem);
    // Every element under the root is an item, whatever its name.
    ASSERT_EQ(show.Galleries[0].Items.size(), 2);
    const TPlayerItem &item = show.Galleries[0].Items[0];
    // titleSize 0 and an unreadable duration fall back to 25 and 3000 ms; textBgTransparency 3
    // becomes opacity 30; an absent title colour gives the same colour the published file's value
    // produced.
    EXPECT_EQ(item.TitleSize, 25);
    EXPECT_EQ(item.DurationMs, 3000);
    EXPECT_EQ(item.TextBgOpacity, 30);
    EXPECT_EQ(item.TitleColor, QColor(0xFC, 0x66, 0x00));
    // The relative source resolves under the root, since no b.jpg exists beside the items file.
    EXPECT_EQ(show.Galleries[0].Items[1].Source, root + "/b.jpg");
}

// A HEIC picture from someone else's gallery that states more pixels than the import takes is refused before
// any of them is decoded.
TEST(PlayerLoad, HeifPicturesPastThePixelLimitAreRefused)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("huge.heic");
    // Square and a whole number of coding blocks, so the size box alone states its size (no cropping box).
    HeifTest::WritePhoneHeic(file, HeifTest::RedLeftBlueRight({128, 128}));
    QByteArray bytes = ReadTestFile(file);
    // Requires at least one size box after the file start before patching.
    ASSERT_GT(bytes.indexOf("ispe"), 0);
    // 20000 x 20000, after each size box's version and flags
    for (qsizetype at = bytes.indexOf("ispe"); at >= 0; at = bytes.indexOf("ispe", at + 4))
        bytes.replace(at + 8, 8, QByteArray::fromHex("00004e2000004e20"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    out.close();
    QString error;
    EXPECT_TRUE(DecodePicture(file, QSize(100, 100), TScaleMode::Fit, &error).isNull());
    // The error must name the stated size, showing the refusal comes from the header rather than
    // from decoding.
    EXPECT_TRUE(error.contains("20000 x 20000")) << error.toStdString();
}
