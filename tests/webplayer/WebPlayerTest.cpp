#include "PublishedGalleryFixture.h"
#include "RotatedClips.h"
#include "TestFiles.h"
#include "WebDriver.h"
#include "media/VideoUtils.h"
#include "model/KPProject.h"
#include "platform/InstallationFiles.h"
#include "player/GalleryPlayerWidget.h"
#include "player/PlayerShowLoader.h"
#include "publish/BrowserPlayerOutput.h"
#include "publish/PublishItemFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QPainter>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>
#include <ostream>

// The published folder played by headless Chromium, opened from the disk and from a local web server.
namespace {
using namespace PublishedGalleryFixture;
const QString Dist = QStringLiteral(PICTAVO_DIST_DIR);
const QString Screenshots = QStringLiteral(PICTAVO_BUILD_DIR "/screenshots/webplayer");

const char *ItemAlts = "return Array.from(document.querySelectorAll('.pv-items .pv-tile:not(.pv-main) img.pv-picture'))"
                       ".map(img => img.alt).join('|')";
const char *Title =
    "const t = document.querySelector('.pv-big:not([hidden]) .pv-title'); return t ? t.textContent : ''";
const char *Ready =
    "const root = document.getElementById('pictavo-player'); return root ? root.dataset.ready || '' : ''";

// python3's own web server on a free port of 127.0.0.1, serving one folder.
class TStaticServer
{
public:
    explicit TStaticServer(const QString &folder) : FPort(FreeLocalPort())
    {
        FProcess.start(QStringLiteral("/usr/bin/python3"),
                       {"-m", "http.server", QString::number(FPort), "--bind", "127.0.0.1", "--directory", folder});
        for (int attempt = 0; attempt < 100; ++attempt) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, quint16(FPort));
            if (probe.waitForConnected(100))
                return;
            QThread::msleep(100);
        }
    }
    ~TStaticServer()
    {
        FProcess.terminate();
        FProcess.waitForFinished(5000);
    }
    QString Url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(FPort).arg(path); }

private:
    int FPort;
    QProcess FProcess;
};

class WebPlayerTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        if (!TWebDriver::Available())
            GTEST_SKIP() << "chromium and chromedriver are not installed";
        ASSERT_TRUE(FDir.isValid());
        QDir().mkpath(Screenshots);
        FBrowser = std::make_unique<TWebDriver>();
        ASSERT_TRUE(FBrowser->Started());
    }

    void Publish(const QList<TGallerySpec> &galleries, const std::function<void(TProject &)> &adjust = {})
    {
        Write(FDir.path(), galleries, adjust);
        AddBrowserPlayer();
    }

    void AddBrowserPlayer()
    {
        WriteBrowserPlayer({Dist, FDir.path(), QStringLiteral("My Trip.swf"), 800, 600});
        if (GetParam())
            LeaveOutTheXmlTexts();
    }

    // Over HTTP the player reads the XML files themselves when the script holds no texts.
    void LeaveOutTheXmlTexts()
    {
        WriteTestFile(FDir.filePath("res/player/published-xml.js"), "// The texts are read from the files.\n");
    }

    // Opens the page from the disk, or over HTTP when `served`, and waits until it has shown.
    QString Open(bool served)
    {
        if (served && !FServer)
            FServer = std::make_unique<TStaticServer>(FDir.path());
        FBrowser->Navigate(served ? FServer->Url("index.html")
                                  : QUrl::fromLocalFile(FDir.filePath("index.html")).toString());
        return FBrowser->WaitFor(Ready).toString();
    }

    QString Text(const QString &selector)
    {
        return FBrowser
            ->Execute("const e = document.querySelector(arguments[0]); return e ? e.textContent : null", {selector})
            .toString();
    }

    // Touch input, and a phone's screen when a size is given (CSS pixels); set before the page opens.
    void EmulateTouch(int width = 0, int height = 0)
    {
        if (width > 0)
            FBrowser->DevTools("Emulation.setDeviceMetricsOverride",
                               {{"width", width}, {"height", height}, {"deviceScaleFactor", 1}, {"mobile", true}});
        FBrowser->DevTools("Emulation.setTouchEmulationEnabled", {{"enabled", true}, {"maxTouchPoints", 5}});
    }

    // The centre of the first element `selector` matches, in the viewport's CSS pixels.
    QPointF Centre(const QString &selector)
    {
        const QJsonObject box = FBrowser
                                    ->Execute("const r = document.querySelector(arguments[0]).getBoundingClientRect();"
                                              "return {x: r.left + r.width / 2, y: r.top + r.height / 2}",
                                              {selector})
                                    .toObject();
        return {box["x"].toDouble(), box["y"].toDouble()};
    }

    // The opened item's title once it is `wanted`, else after a while whatever it is.
    QString TitleOnceItIs(const QString &wanted)
    {
        QString title;
        for (int waited = 0; waited < 3000 && title != wanted; waited += 100) {
            title = FBrowser->Execute(Title).toString();
            QThread::msleep(title == wanted ? 0 : 100);
        }
        return title;
    }

    void ExpectNoConsoleErrors()
    {
        for (const QJsonValue &entry : FBrowser->ConsoleEntries())
            EXPECT_NE(entry.toObject().value("level").toString(), "SEVERE")
                << entry.toObject().value("message").toString().toStdString();
    }

    QTemporaryDir FDir;
    std::unique_ptr<TWebDriver> FBrowser;
    std::unique_ptr<TStaticServer> FServer;
};
// One finger's input: it goes down at the first point, moves through the others and lifts; several
// touches make taps.
QJsonObject Finger(const QString &id, const QList<QPointF> &path, int touches = 1)
{
    const auto move = [](QPointF at, int duration) {
        return QJsonObject{{"type", "pointerMove"},
                           {"duration", duration},
                           {"origin", "viewport"},
                           {"x", qRound(at.x())},
                           {"y", qRound(at.y())}};
    };
    QJsonArray actions;
    for (int touch = 0; touch < touches; ++touch) {
        if (touch > 0)
            actions.append(QJsonObject{{"type", "pause"}, {"duration", 60}});
        actions.append(move(path.first(), 0));
        actions.append(QJsonObject{{"type", "pointerDown"}, {"button", 0}});
        for (qsizetype i = 1; i < path.size(); ++i)
            actions.append(move(path[i], 250));
        actions.append(QJsonObject{{"type", "pointerUp"}, {"button", 0}});
    }
    return {
        {"type", "pointer"}, {"id", id}, {"parameters", QJsonObject{{"pointerType", "touch"}}}, {"actions", actions}};
}

QJsonArray Swipe(QPointF from, QPointF to)
{
    return {Finger("finger", {from, (from + to) / 2, to})};
}

} // namespace

TEST_P(WebPlayerTest, PlaysTwoGalleriesWithTheirItemsMenuAndBigItem)
{
    Publish({{"gallery_1", "Grid", 6, 3, 2}, {"gallery_2", "Carousel", 5, 5, 0}});
    ASSERT_EQ(Open(GetParam()), "true");
    EXPECT_EQ(FBrowser->Execute("return document.title").toString(), "My Trip");
    // Markup in a title is shown as text: it stays in the alt text and makes no element.
    EXPECT_EQ(FBrowser->Execute(ItemAlts).toString(),
              "Gallery 1 item 1|" + HostileTitle +
                  "|Description of 1.3|Gallery 1 item 4|Gallery 1 item 5|Gallery 1 item 6");
    EXPECT_EQ(FBrowser->Execute("return document.querySelectorAll('img[src=\"x\"]').length").toInt(-1), 0);
    EXPECT_EQ(FBrowser
                  ->Execute("return document.querySelectorAll('.pv-mark-video').length + ',' + "
                            "document.querySelectorAll('.pv-mark-flash').length")
                  .toString(),
              "1,1");
    FBrowser->SaveScreenshot(Screenshots + (GetParam() ? "/served-gallery-1.png" : "/disk-gallery-1.png"));

    FBrowser->Click(".pv-menu-entry:nth-child(2)");
    EXPECT_EQ(FBrowser->Execute("return document.querySelector('.pv-stage').dataset.layout").toString(), "carousel");
    EXPECT_TRUE(FBrowser->Execute(ItemAlts).toString().startsWith("Gallery 2 item"));
    EXPECT_EQ(FBrowser->Execute("return document.querySelector('.pv-tile.pv-current img').alt").toString(),
              "Gallery 2 item 1");

    FBrowser->Click(".pv-tile.pv-current");
    EXPECT_EQ(FBrowser->WaitFor("const b = document.querySelector('.pv-big'); return b && !b.hidden").toBool(), true);
    EXPECT_EQ(Text(".pv-big .pv-title"), "Gallery 2 item 1");
    EXPECT_EQ(FBrowser->Execute("return document.activeElement.getAttribute('aria-label')").toString(), "Close");
    EXPECT_EQ(FBrowser->Execute("return document.querySelector('.pv-big a.pv-open-link').href").toString(),
              "http://www.example.org/");
    FBrowser->SaveScreenshot(Screenshots + (GetParam() ? "/served-big-item.png" : "/disk-big-item.png"));
    FBrowser->Click(".pv-big-next");
    EXPECT_EQ(Text(".pv-big .pv-title"), "Gallery 2 item 2");
    // "javascript:" is no link: the item shows no link at all.
    EXPECT_EQ(FBrowser->Execute("return document.querySelectorAll('.pv-big a').length").toInt(-1), 0);
    FBrowser->SendKeys(".pv-close", "\xEE\x80\x8C"); // Escape
    EXPECT_TRUE(FBrowser->Execute("return document.querySelector('.pv-big').hidden").toBool());
    ExpectNoConsoleErrors();
}

// A page may drop a player and make another on the same stage: the dropped one leaves no element and
// no listener (a key it would have taken moves nothing), the new one plays and takes its options.
TEST_P(WebPlayerTest, APlayerDroppedLeavesNothingBehind)
{
    Publish({{"gallery_1", "Grid", 6, 3, 2}, {"gallery_2", "Carousel", 5, 5, 0}});
    ASSERT_EQ(Open(GetParam()), "true");
    const char *script = R"(
        const root = document.getElementById('pictavo-player');
        const stage = root.querySelector('.pv-stage');
        const dropped = root.player;
        dropped.destroy();
        const left = stage.querySelectorAll('.pv-items, .pv-bar, .pv-menu, .pv-big, .pv-sound, .pv-layer').length;
        document.dispatchEvent(new KeyboardEvent('keydown', {key: 'ArrowRight', bubbles: true}));
        const player = new Pictavo.Player(stage, dropped.show, {barHeight: 50});
        player.events.dispatch('command', {name: 'next'});
        return [left, dropped.nav.item, player.nav.item, stage.querySelectorAll('.pv-items').length,
                player.itemsArea().h + player.itemsArea().y].join(','))";
    const int stageHeight =
        FBrowser->Execute("return document.getElementById('pictavo-player').player.settings.height").toInt(-1);
    EXPECT_EQ(FBrowser->Execute(script).toString(), QStringLiteral("0,0,1,1,%1").arg(stageHeight - 50));
    ExpectNoConsoleErrors();
}

TEST_P(WebPlayerTest, KeysStepThroughTheItemsAndPages)
{
    Publish({{"gallery_1", "Grid", 8, 2, 2}, {"gallery_2", "Slideshow", 3, 0, 0}});
    ASSERT_EQ(Open(GetParam()), "true");
    FBrowser->SendKeys(".pv-tile.pv-current", "\xEE\x80\x94"); // Right arrow
    EXPECT_EQ(Text(".pv-position"), "2 / 8");
    FBrowser->SendKeys(".pv-tile.pv-current", "\xEE\x80\x8F"); // Page down
    EXPECT_EQ(Text(".pv-position"), "5 / 8");
    EXPECT_EQ(FBrowser->Execute(ItemAlts).toString(),
              "Gallery 1 item 5|Gallery 1 item 6|Gallery 1 item 7|Gallery 1 item 8");
    ExpectNoConsoleErrors();
}

// A drag turns a carousel by the items it covers; elsewhere a drag or swipe steps one item, as a wheel
// notch does everywhere.
TEST_P(WebPlayerTest, DragSwipeAndWheelMoveThroughTheItems)
{
    struct TCase
    {
        const char *Template;
        const char *Gesture; // script run with `layer` (the items layer) and `stage` (stage px to client px)
        const char *Position;
    };
    const char *drag = "const x = stage(400), y = layer.getBoundingClientRect().top + 150;"
                       "const perItem = (stage(800) - stage(0)) / 3;"
                       "layer.dispatchEvent(new PointerEvent('pointerdown', {clientX: x, clientY: y, bubbles: true}));"
                       "layer.dispatchEvent(new PointerEvent('pointermove', {clientX: x - 2 * perItem, clientY: y, "
                       "bubbles: true}));"
                       "document.dispatchEvent(new PointerEvent('pointerup', {clientX: x - 2 * perItem, clientY: y, "
                       "bubbles: true}));";
    const char *swipe = "const x = stage(400), y = layer.getBoundingClientRect().top + 150;"
                        "layer.dispatchEvent(new PointerEvent('pointerdown', {clientX: x, clientY: y, bubbles: true}));"
                        "document.dispatchEvent(new PointerEvent('pointerup', {clientX: x - 60, clientY: y + 5, "
                        "bubbles: true}));";
    const char *wheel = "layer.dispatchEvent(new WheelEvent('wheel', {deltaY: 100, bubbles: true, cancelable: true}));";
    for (const TCase c : {TCase{"Carousel", drag, "3 / 7"}, TCase{"Grid", drag, "2 / 7"}, TCase{"Grid", swipe, "2 / 7"},
                          TCase{"Carousel", wheel, "2 / 7"}, TCase{"Stack", wheel, "2 / 7"}}) {
        Publish({{"gallery_1", c.Template, 7, 3, 3}, {"gallery_2"}});
        ASSERT_EQ(Open(GetParam()), "true");
        FBrowser->Execute(QStringLiteral("const layer = document.querySelector('.pv-items');"
                                         "const box = document.querySelector('.pv-stage').getBoundingClientRect();"
                                         "const stage = (x) => box.left + x * box.width / 800;") +
                          c.Gesture + "return true");
        EXPECT_EQ(FBrowser
                      ->WaitFor(QStringLiteral("const p = document.querySelector('.pv-position').textContent;"
                                               "return p === '%1' ? p : ''")
                                    .arg(c.Position),
                                3000)
                      .toString(),
                  c.Position)
            << c.Template << " " << c.Gesture;
    }
}

// A carousel whose template moves by itself turns on without a click, bringing item after item to the front.
TEST_P(WebPlayerTest, SelfMovingCarouselTurnsByItself)
{
    Publish({{"gallery_1", "Carousel", 7, 0, 0}, {"gallery_2"}}, [this](TProject &) {
        TTemplate tmpl;
        tmpl.LoadFromFile(FDir.filePath("gallery_1/template.xml"));
        tmpl.moveType = 2;
        tmpl.SaveToFile(FDir.filePath("gallery_1/template.xml"));
    });
    ASSERT_EQ(Open(GetParam()), "true");
    EXPECT_EQ(
        FBrowser
            ->WaitFor("const p = document.querySelector('.pv-position').textContent; return p === '3 / 7' ? p : ''",
                      8000)
            .toString(),
        "3 / 7");
}

// Automatic play waits each item's duration and stops at the end unless the gallery loops.
TEST_P(WebPlayerTest, AutomaticPlayFollowsDurationsAndLoops)
{
    struct TCase
    {
        int LoopType;
        const char *Position; // where the player is once it has run for a while
        const char *PlayLabel;
    };
    for (const TCase c : {TCase{0, "3 / 3", "Play"}, TCase{1, "", "Pause"}}) {
        Publish({{"gallery_1", "Slideshow", 3, 0, 0, 150}, {"gallery_2"}}, [&](TProject &project) {
            project.setting->playType = QStringLiteral("auto");
            project.setting->loopType = c.LoopType;
        });
        ASSERT_EQ(Open(GetParam()), "true");
        QThread::msleep(1200);
        if (*c.Position)
            EXPECT_EQ(Text(".pv-position"), c.Position);
        else
            EXPECT_EQ(Text(".pv-position").right(4), " / 3");
        EXPECT_EQ(FBrowser->Execute("return document.querySelector('.pv-play').getAttribute('aria-label')").toString(),
                  c.PlayLabel);
    }
}

TEST_P(WebPlayerTest, KeysAreIgnoredUnlessAllowed)
{
    Publish({{"gallery_1", "Grid", 6, 3, 2}, {"gallery_2"}},
            [](TProject &project) { project.setting->allowKeyboard = false; });
    ASSERT_EQ(Open(GetParam()), "true");
    FBrowser->SendKeys(".pv-tile.pv-current", "\xEE\x80\x94"); // Right arrow
    EXPECT_EQ(Text(".pv-position"), "1 / 6");
}

// Only the enabled buttons are there; every control has a name; links other than http, https and
// mailto are dropped.
TEST_P(WebPlayerTest, ButtonsLogoAndLinksFollowTheSettings)
{
    Publish({{"gallery_1"}, {"gallery_2"}}, [this](TProject &project) {
        TButtons &buttons = *project.setting->buttons;
        buttons.nextPage = buttons.fullscreen = buttons.showToolTip = false;
        WritePicture(FDir.filePath("res/logo.png"), QSize(80, 40), Qt::red, "logo");
        project.logo->fileName = QStringLiteral("res/logo.png");
        project.logo->URL = QStringLiteral("www.example.org/home");
        project.logo->target = QStringLiteral("New Window");
    });
    ASSERT_EQ(Open(GetParam()), "true");
    EXPECT_EQ(FBrowser
                  ->Execute("return Array.from(document.querySelectorAll('.pv-bar button'))"
                            ".map(b => b.getAttribute('aria-label')).join(',')")
                  .toString(),
              "Gallery,Previous Item,Play,Next Item,Volume");
    EXPECT_EQ(FBrowser->Execute("return document.querySelectorAll('.pv-bar [title]').length").toInt(-1), 0);
    EXPECT_EQ(FBrowser
                  ->Execute("return Array.from(document.querySelectorAll('button, input'))"
                            ".filter(b => !b.getAttribute('aria-label') && !b.textContent.trim() && "
                            "!(b.querySelector('img') || {}).alt).length")
                  .toInt(-1),
              0);
    EXPECT_EQ(FBrowser->Execute("return document.querySelectorAll('img:not([alt])').length").toInt(-1), 0);
    EXPECT_EQ(
        FBrowser
            ->Execute("const a = document.querySelector('.pv-logo a'); return a.href + ' ' + a.target + ' ' + a.rel")
            .toString(),
        "http://www.example.org/home _blank noopener noreferrer");
    EXPECT_EQ(FBrowser->Execute("return document.querySelector('.pv-logo img').naturalWidth").toInt(), 80);
}

TEST_P(WebPlayerTest, StageScalesDownOnNarrowScreens)
{
    Publish({{"gallery_1", "Carousel", 6, 0, 0}, {"gallery_2"}});
    ASSERT_EQ(Open(GetParam()), "true");
    FBrowser->SetWindowSize(420, 700);
    const double width = FBrowser
                             ->WaitFor("const w = document.querySelector('.pv-frame').getBoundingClientRect().width;"
                                       "return w <= document.documentElement.clientWidth ? w : null")
                             .toDouble();
    EXPECT_GT(width, 300);
    EXPECT_LE(width, 420);
    FBrowser->SaveScreenshot(Screenshots + (GetParam() ? "/served-narrow.png" : "/disk-narrow.png"));
}

// A picture published with a double-size and a tile picture: a sharp screen opens the double size, and tiles
// take the picture nearest their drawn size.
TEST_P(WebPlayerTest, ASharpScreenTakesTheDoubleSizePicture)
{
    Write(FDir.path(), {{"gallery_1", "Grid", 6, 3, 2}, {"gallery_2"}});
    TItems items;
    items.LoadFromFile(FDir.filePath("gallery_1/items.xml"));
    // Widths as a publish at the "1000" quality names them; the browser chooses by these.
    TItem &first = *items.Items(0);
    first.width = 1000;
    first.height = 750;
    first.sharpSource = "gallery_1/res/item_1_2x.jpg";
    first.sharpWidth = 2000;
    first.tileSource = "gallery_1/res/tile_1.jpg";
    first.tileWidth = 320;
    items.SaveToFile(FDir.filePath("gallery_1/items.xml"));
    WritePicture(FDir.filePath(first.sharpSource), {1280, 960}, Qt::darkGreen, "2x");
    WritePicture(FDir.filePath(first.tileSource), {320, 240}, Qt::darkGreen, "tile");
    AddBrowserPlayer();

    struct Case
    {
        double PixelRatio;
        const char *Tile, *Opened;
    };
    // The smaller screen first: a picture already loaded may serve a smaller need.
    for (const Case &c : {Case{1, "tile_1.jpg", "item_1.jpg"}, Case{2, "item_1.jpg", "item_1_2x.jpg"}}) {
        SCOPED_TRACE(c.PixelRatio);
        FBrowser->EmulateScreen(1000, 760, c.PixelRatio);
        ASSERT_EQ(Open(GetParam()), "true");
        const auto loaded = [](const char *selector) {
            return QStringLiteral(
                       "const img = document.querySelector('%1');"
                       "return img && img.complete && img.currentSrc ? img.currentSrc.split('/').pop() : null")
                .arg(selector);
        };
        EXPECT_EQ(FBrowser->WaitFor(loaded(".pv-tile img.pv-picture")).toString(), c.Tile);
        FBrowser->Click(".pv-tile");
        EXPECT_EQ(FBrowser->WaitFor(loaded(".pv-big img")).toString(), c.Opened);
        EXPECT_EQ(FBrowser->Execute("return devicePixelRatio").toDouble(), c.PixelRatio);
    }
}

// Browsers hold sound back until the visitor acts: the player then offers its sound button.
TEST_P(WebPlayerTest, MovieMusicPlaysOnceTheVisitorAsks)
{
    Publish({{"gallery_1"}, {"gallery_2"}});
    ASSERT_EQ(Open(GetParam()), "true");
    const char *playing = "return !document.getElementById('pictavo-player').player.music.movie.audio.paused";
    if (!FBrowser->WaitFor(playing, 2000).toBool()) {
        ASSERT_FALSE(FBrowser->Execute("return document.querySelector('.pv-sound').hidden").toBool());
        FBrowser->Click(".pv-sound");
        EXPECT_TRUE(FBrowser->Execute("return document.querySelector('.pv-sound').hidden").toBool());
    }
    EXPECT_TRUE(FBrowser->WaitFor(playing, 5000).toBool());
    EXPECT_TRUE(FBrowser->Execute("return document.getElementById('pictavo-player').player.music.movie.audio.src")
                    .toString()
                    .endsWith("res/music/swf_music_1.wav"));
    FBrowser->Click(".pv-full-screen");
    EXPECT_EQ(FBrowser->WaitFor("return document.fullscreenElement ? document.fullscreenElement.id : ''").toString(),
              "pictavo-player");
    ExpectNoConsoleErrors();
}

// An item's own music plays once while the item is open, over the movie music, which waits meanwhile.
TEST_P(WebPlayerTest, ItemMusicPlaysWhileItsItemIsOpen)
{
    Publish({{"gallery_1", "Grid", 6, 3, 2}, {"gallery_2"}}, [this](TProject &) {
        TItems items;
        items.LoadFromFile(FDir.filePath("gallery_1/items.xml"));
        WriteSilence(FDir.filePath("gallery_1/res/music/item_1.wav"));
        items.Items(0)->musics->Add()->fileName = QStringLiteral("gallery_1\\res\\music\\item_1.wav");
        items.SaveToFile(FDir.filePath("gallery_1/items.xml"));
    });
    ASSERT_EQ(Open(GetParam()), "true");
    const QString music = "const m = document.getElementById('pictavo-player').player.music;";
    const QString moviePlays = music + "return !m.movie.audio.paused";
    if (!FBrowser->WaitFor(moviePlays, 2000).toBool())
        FBrowser->Click(".pv-sound");
    ASSERT_TRUE(FBrowser->WaitFor(moviePlays, 5000).toBool());
    EXPECT_EQ(FBrowser->Execute(music + "return m.item.audio.getAttribute('src')").toString(), "");

    FBrowser->Click(".pv-tile.pv-current");
    // The second of music may already have ended; it is not played again while the item stays open.
    EXPECT_TRUE(FBrowser
                    ->WaitFor(music + "return m.item.audio.src.endsWith('gallery_1/res/music/item_1.wav') && "
                                      "(!m.item.audio.paused || m.item.audio.ended) && m.movie.audio.paused")
                    .toBool());
    FBrowser->Click(".pv-big-next");
    EXPECT_TRUE(FBrowser->WaitFor(music + "return m.item.audio.paused && !m.item.audio.getAttribute('src')").toBool());
    EXPECT_FALSE(FBrowser->Execute(music + "return m.movie.audio.paused").toBool())
        << "an item without music leaves the movie music on";
    ExpectNoConsoleErrors();
}

// Where the layout shows the current item large, a video item plays there and holds the music.
TEST_P(WebPlayerTest, VideoPlaysWhereTheLayoutShowsItLarge)
{
    Publish({{"gallery_1", "FilmStrip", 6, 6, 0}, {"gallery_2"}}, [this](TProject &) {
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {"-y", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=10:duration=20",
                      "-c:v", "libvpx", FDir.filePath("gallery_1/res/item_4.webm")});
        ASSERT_TRUE(ffmpeg.waitForFinished(60000));
        TItems items;
        items.LoadFromFile(FDir.filePath("gallery_1/items.xml"));
        items.Items(3)->source = QStringLiteral("gallery_1/res/item_4.webm");
        items.SaveToFile(FDir.filePath("gallery_1/items.xml"));
    });
    ASSERT_EQ(Open(GetParam()), "true");
    const QString moviePlays = "return !document.getElementById('pictavo-player').player.music.movie.audio.paused";
    if (!FBrowser->WaitFor(moviePlays, 2000).toBool())
        FBrowser->Click(".pv-sound");
    ASSERT_TRUE(FBrowser->WaitFor(moviePlays, 5000).toBool());
    EXPECT_EQ(FBrowser->Execute("return document.querySelectorAll('.pv-inline-video').length").toInt(-1), 0);
    FBrowser->Click(".pv-tile:nth-child(5)"); // the strip's fourth item
    const QString video = "const v = document.querySelector('.pv-inline-video');";
    EXPECT_TRUE(FBrowser->WaitFor(video + "return v && v.src.endsWith('gallery_1/res/item_4.webm')").toBool());
    // Started by the player, or by the visitor where the browser waits for a click.
    if (!FBrowser->WaitFor(video + "return !v.paused", 2000).toBool())
        FBrowser->Execute(video + "v.play(); return true");
    EXPECT_TRUE(FBrowser->WaitFor(video + "return !v.paused && v.currentTime > 0").toBool());
    EXPECT_TRUE(
        FBrowser->Execute("return document.getElementById('pictavo-player').player.music.movie.audio.paused").toBool());
    // The video lies over the large picture, not elsewhere.
    EXPECT_TRUE(FBrowser
                    ->Execute(video + "const a = v.getBoundingClientRect(), "
                                      "b = document.querySelector('.pv-main .pv-fit').getBoundingClientRect();"
                                      "return Math.abs(a.left - b.left) < 1 && Math.abs(a.width - b.width) < 1")
                    .toBool());
    FBrowser->Click(".pv-tile:nth-child(6)");
    EXPECT_EQ(FBrowser->Execute("return document.querySelectorAll('.pv-inline-video').length").toInt(-1), 0);
    EXPECT_TRUE(FBrowser->WaitFor(moviePlays).toBool()) << "the music goes on once the video is gone";
}

// A phone's HEVC clip is converted by the publish and a rotated H.264 MP4 copied as it is: the page plays both
// upright, the converted one with its poster.
TEST_P(WebPlayerTest, PhoneVideosPlayUpright)
{
    QTemporaryDir sources;
    const QString phone = sources.filePath("phone.mov");
    const QString camera = sources.filePath("camera.mp4");
    ASSERT_EQ(RotatedClips::Make(phone, 90, {"-c:v", "libx265", "-tag:v", "hvc1", "-c:a", "aac"}, 2.0), "");
    ASSERT_EQ(RotatedClips::Make(camera, 90, {"-c:v", "libx264", "-c:a", "aac"}, 2.0), "");
    ASSERT_EQ(RotatedClips::Reference(phone, sources.filePath("reference.png")), "");
    const QString upright = RotatedClips::Colours(QImage(sources.filePath("reference.png")));
    // As the publish writes the item files and names them in items.xml.
    Publish({{"gallery_1", "Grid", 6, 3, 2}, {"gallery_2"}}, [&](TProject &) {
        TItems items;
        items.LoadFromFile(FDir.filePath("gallery_1/items.xml"));
        TItemFileSettings settings{FDir.path() + "/", 160, 800, {}};
        settings.ForBrowsers = true;
        for (const auto &[number, clip] : {std::pair{4, phone}, std::pair{6, camera}}) {
            TContentProj content;
            content.FileName = clip;
            content.FileType = "video";
            WriteItemFiles(content, number, FDir.filePath("gallery_1/res/"), settings);
            TItem &item = *items.Items(number - 1);
            item.fileType = "video";
            item.source = "gallery_1/res/" + ItemMediaName(content, number, settings);
            item.poster = ConvertsForBrowsers(content, settings) ? "gallery_1/res/" + ItemPosterName(number) : "";
            item.aspectRatio = GetVideoRatioText(clip);
        }
        items.SaveToFile(FDir.filePath("gallery_1/items.xml"));
    });
    ASSERT_EQ(Open(GetParam()), "true");
    const QString video = "const v = document.querySelector('.pv-big video');";
    const QString loaded = video + "return v && v.readyState >= 2 && v.videoWidth > 0";
    const QString facts = video + "return [v.videoWidth, v.videoHeight, v.duration > 1.5, "
                                  "v.getAttribute('poster') || ''].join(' ')";
    // The picture as the browser draws it, upright when it honours the turn; pages from the disk may not read it.
    const QString drawn = video + "const c = document.createElement('canvas'); c.width = v.videoWidth; "
                                  "c.height = v.videoHeight; const g = c.getContext('2d'); g.drawImage(v, 0, 0); "
                                  "const at = (q) => { const p = g.getImageData(c.width * q / 4, c.height * q / 4, 1, "
                                  "1).data; return p[0] > 128 && p[2] < 128 ? 'red' : p[2] > 128 && p[0] < 128 ? "
                                  "'blue' : 'other'; }; return at(1) + '/' + at(3)";
    FBrowser->Click(".pv-tile:nth-child(4)");
    ASSERT_TRUE(FBrowser->WaitFor(loaded).toBool());
    EXPECT_EQ(FBrowser->Execute(facts).toString(), "48 96 true gallery_1/res/poster_4.jpg");
    if (GetParam()) {
        EXPECT_EQ(FBrowser->Execute(drawn).toString(), upright);
    }

    FBrowser->Click(".pv-big-next");
    FBrowser->Click(".pv-big-next");
    ASSERT_TRUE(FBrowser->WaitFor(video + "return v && v.src.endsWith('item_6.mp4') && v.readyState >= 2").toBool());
    EXPECT_EQ(FBrowser->Execute(facts).toString(), "48 96 true gallery_1/res/thumb_6.jpg");
    if (GetParam()) {
        EXPECT_EQ(FBrowser->Execute(drawn).toString(), upright);
    }
    ExpectNoConsoleErrors();
}

// The thumbnail width sizes the gallery menu and a film strip's thumbnails, within their bounds.
TEST_P(WebPlayerTest, ThumbnailWidthSizesMenuAndStrip)
{
    struct TCase
    {
        int ThumbnailWidth;
        double MenuHeight;
        double StripHeight;
    };
    for (const TCase c : {TCase{100, 100 / 1.12, 100 * 0.75 / 0.72}, TCase{200, 600 * 0.22, (600 - 132 - 34) * 0.4}}) {
        Publish({{"gallery_1", "FilmStrip", 9, 5, 0}, {"gallery_2"}},
                [&](TProject &project) { project.setting->thumbnailWidth = c.ThumbnailWidth; });
        ASSERT_EQ(Open(GetParam()), "true");
        EXPECT_NEAR(FBrowser->Execute("return document.querySelector('.pv-menu').offsetHeight").toDouble(),
                    c.MenuHeight, 1)
            << c.ThumbnailWidth;
        // In stage pixels, as the menu: the stage may be drawn larger than the window's pixels.
        EXPECT_NEAR(FBrowser->Execute("return document.querySelector('.pv-strip-band').offsetHeight").toDouble(),
                    c.StripHeight, 1)
            << c.ThumbnailWidth;
    }
}

// A Flash movie shows its thumbnail with a mark; a video the browser cannot play says so.
TEST_P(WebPlayerTest, FlashAndUnplayableVideoItemsExplainThemselves)
{
    Publish({{"gallery_1", "Grid", 6, 3, 2}, {"gallery_2"}});
    ASSERT_EQ(Open(GetParam()), "true");
    FBrowser->Click(".pv-tile:nth-child(5)");
    EXPECT_EQ(Text(".pv-big .pv-mark-flash"), "Flash");
    EXPECT_EQ(FBrowser->Execute("return document.querySelector('.pv-big img').getAttribute('src')").toString(),
              "gallery_1/res/thumb_5.jpg");
    FBrowser->Click(".pv-big-previous");
    EXPECT_EQ(
        FBrowser->WaitFor("const m = document.querySelector('.pv-big .pv-message'); return m ? m.textContent : ''")
            .toString(),
        "This video cannot be played in the browser.");
}

// A gallery whose own files are bad says so; the other galleries still play.
TEST_P(WebPlayerTest, MalformedItemsFileShowsItsGalleryProblem)
{
    Publish({{"gallery_1"}, {"gallery_2"}});
    WriteTestFile(FDir.filePath("gallery_2/items.xml"), "<items><item>");
    AddBrowserPlayer();
    ASSERT_EQ(Open(GetParam()), "true");
    EXPECT_TRUE(FBrowser->Execute(ItemAlts).toString().startsWith("Gallery 1 item 1|"));
    FBrowser->Click(".pv-menu-entry:nth-child(2)");
    EXPECT_TRUE(
        Text(".pv-gallery-problem").startsWith("This gallery could not be read. gallery_2/items.xml is not valid XML"))
        << Text(".pv-gallery-problem").toStdString();
    EXPECT_EQ(FBrowser->Execute(ItemAlts).toString(), "");
}

TEST_P(WebPlayerTest, MalformedGalleryFileShowsAReadableMessage)
{
    Publish({{"gallery_1"}, {"gallery_2"}});
    WriteTestFile(FDir.filePath("gallery.xml"), "<corvane><galleries><gallery></corvane>");
    AddBrowserPlayer();
    ASSERT_EQ(Open(GetParam()), "error");
    EXPECT_EQ(Text(".pv-error h1"), "This gallery cannot be shown");
    EXPECT_TRUE(Text(".pv-error p").startsWith("gallery.xml is not valid XML")) << Text(".pv-error p").toStdString();
}

// The page says what it shows in its one level-one heading and in its language, and carries no role or
// attribute that HTML checkers refuse on its elements.
TEST_P(WebPlayerTest, PageNamesWhatItShows)
{
    Publish({{"gallery_1", "Grid", 6, 3, 2}, {"gallery_2", "Carousel", 5, 5, 0}});
    ASSERT_EQ(Open(GetParam()), "true");
    const char *headings = "return Array.from(document.querySelectorAll('h1')).map(h => h.textContent).join('|')";
    EXPECT_EQ(FBrowser->Execute(headings).toString(), "gallery_1");
    FBrowser->Click(".pv-menu-entry:nth-child(2)");
    EXPECT_EQ(FBrowser->Execute(headings).toString(), "gallery_2");
    FBrowser->Click(".pv-tile.pv-current");
    ASSERT_FALSE(FBrowser->WaitFor(Title).toString().isEmpty());
    EXPECT_EQ(FBrowser->Execute("return document.documentElement.lang").toString(), "en");
    EXPECT_EQ(FBrowser->Execute("return document.querySelectorAll('button[role], [elementtiming]').length").toInt(-1),
              0);
}

// A finger's swipe to the left brings the next item in every moving layout and in the opened item, and
// back to the right; the browser takes none of it for itself (no scroll, no going back).
TEST_P(WebPlayerTest, FingerSwipesStepThroughMovingLayoutsAndTheOpenedItem)
{
    const QString position = "const p = document.querySelector('.pv-position').textContent; return p === '%1' ? p : ''";
    for (const char *layout : {"Carousel", "CoverFlow", "FilmStrip", "Slideshow", "Stack"}) {
        Publish({{"gallery_1", layout, 7, 3, 0}, {"gallery_2"}});
        EmulateTouch();
        ASSERT_EQ(Open(GetParam()), "true");
        const QPointF middle = Centre(".pv-stage") + QPointF(100, 0);
        FBrowser->PerformActions(Swipe(middle, middle - QPointF(200, 0)));
        EXPECT_EQ(FBrowser->WaitFor(position.arg("2 / 7"), 3000).toString(), "2 / 7") << layout;
        EXPECT_TRUE(FBrowser->Execute("return location.pathname.endsWith('index.html')").toBool()) << layout;
    }

    Publish({{"gallery_1", "Grid", 6, 3, 2}, {"gallery_2"}});
    ASSERT_EQ(Open(GetParam()), "true");
    FBrowser->Click(".pv-tile.pv-current");
    ASSERT_EQ(FBrowser->WaitFor(Title).toString(), "Gallery 1 item 1");
    const QPointF photo = Centre(".pv-big-picture");
    FBrowser->PerformActions(Swipe(photo, photo - QPointF(150, 0)));
    EXPECT_EQ(TitleOnceItIs(HostileTitle), HostileTitle);
    FBrowser->PerformActions(Swipe(photo, photo + QPointF(150, 0)));
    EXPECT_EQ(TitleOnceItIs("Gallery 1 item 1"), "Gallery 1 item 1");
    ExpectNoConsoleErrors();
    // A video's view takes swipes too (its other touches are its controls'); the fixture's video is
    // missing, which the console reports.
    FBrowser->Click(".pv-close");
    FBrowser->Click(".pv-tile:nth-child(4)");
    ASSERT_EQ(TitleOnceItIs("Gallery 1 item 4"), "Gallery 1 item 4");
    const QPointF video = Centre(".pv-big-media");
    FBrowser->PerformActions(Swipe(video, video - QPointF(150, 0)));
    EXPECT_EQ(TitleOnceItIs("Gallery 1 item 5"), "Gallery 1 item 5");
}

// On the opened photo a double tap zooms in and out again, two fingers pinch it larger; zoomed in, a
// swipe moves the photo instead of stepping.
TEST_P(WebPlayerTest, OpenedPhotoZoomsByDoubleTapAndPinch)
{
    Publish({{"gallery_1", "Grid", 6, 3, 2}, {"gallery_2"}});
    EmulateTouch();
    ASSERT_EQ(Open(GetParam()), "true");
    FBrowser->Click(".pv-tile.pv-current");
    ASSERT_EQ(FBrowser->WaitFor(Title).toString(), "Gallery 1 item 1");
    const char *zoom = "const img = document.querySelector('.pv-big-picture img');"
                       "return img.getBoundingClientRect().width / img.parentNode.getBoundingClientRect().width";
    const QPointF photo = Centre(".pv-big-picture");
    FBrowser->PerformActions({Finger("finger", {photo}, 2)});
    EXPECT_NEAR(FBrowser->Execute(zoom).toDouble(), 2.5, 0.01);
    FBrowser->PerformActions({Finger("finger", {photo}, 2)});
    EXPECT_NEAR(FBrowser->Execute(zoom).toDouble(), 1, 0.01);

    FBrowser->PerformActions({Finger("thumb", {photo - QPointF(40, 0), photo - QPointF(120, 0)}),
                              Finger("index", {photo + QPointF(40, 0), photo + QPointF(120, 0)})});
    EXPECT_NEAR(FBrowser->Execute(zoom).toDouble(), 3, 0.2);
    FBrowser->PerformActions(Swipe(photo, photo - QPointF(150, 0)));
    QThread::msleep(300);
    EXPECT_EQ(FBrowser->Execute(Title).toString(), "Gallery 1 item 1");
    ExpectNoConsoleErrors();
}

// Each gallery and each opened item has its own address, by the item's id: reloading the page opens the
// item again, Back closes it and then returns to the gallery before. The address still leads to the
// item once the gallery is published again with its items in another order.
TEST_P(WebPlayerTest, AddressesLeadToGalleriesAndOpenedItems)
{
    const auto guid = [](int gallery, int item) {
        return QStringLiteral("{%1-0000-4000-8000-00000000000%2}").arg(gallery * 11111111).arg(item);
    };
    const auto giveIds = [&](bool reversed) {
        for (int gallery : {1, 2}) {
            const QString file = FDir.filePath(QStringLiteral("gallery_%1/items.xml").arg(gallery));
            TItems items;
            items.LoadFromFile(file);
            TItems written;
            for (int i = 0; i < items.Count(); ++i) {
                const int from = reversed ? items.Count() - 1 - i : i;
                TItem *item = written.Add();
                item->Assign(*items.Items(from));
                item->guid = guid(gallery, from + 1);
            }
            written.SaveToFile(file);
        }
    };
    Publish({{"gallery_1", "Grid", 6, 3, 2}, {"gallery_2", "Grid", 5, 3, 2}});
    giveIds(false);
    AddBrowserPlayer();
    ASSERT_EQ(Open(GetParam()), "true");
    const char *hash = "return location.hash";
    const QString itemAddress =
        "#gallery=2&item=" + guid(2, 2).mid(1, 36).toLower(); // the address writes ids without braces

    FBrowser->Click(".pv-menu-entry:nth-child(2)");
    EXPECT_EQ(FBrowser->Execute(hash).toString(), "#gallery=2");
    FBrowser->Click(".pv-tile:nth-child(2)");
    ASSERT_EQ(FBrowser->WaitFor(Title).toString(), "Gallery 2 item 2");
    EXPECT_EQ(FBrowser->Execute(hash).toString(), itemAddress);
    // Stepping inside the opened item follows in the address without adding to the history.
    FBrowser->Click(".pv-big-next");
    EXPECT_EQ(FBrowser->Execute(hash).toString(), "#gallery=2&item=" + guid(2, 3).mid(1, 36).toLower());
    FBrowser->Click(".pv-big-previous");
    EXPECT_EQ(FBrowser->Execute(hash).toString(), itemAddress);

    FBrowser->Execute("location.reload(); return true");
    ASSERT_EQ(FBrowser->WaitFor(Ready).toString(), "true");
    EXPECT_EQ(FBrowser->WaitFor(Title).toString(), "Gallery 2 item 2");

    FBrowser->Execute("history.back(); return true");
    EXPECT_EQ(FBrowser->WaitFor("return document.querySelector('.pv-big').hidden && location.hash").toString(),
              "#gallery=2");
    EXPECT_EQ(Text(".pv-position"), "2 / 5");
    FBrowser->Execute("history.back(); return true");
    EXPECT_EQ(FBrowser
                  ->WaitFor("const i = Array.from(document.querySelectorAll('.pv-menu-entry'))"
                            ".findIndex(e => e.getAttribute('aria-current') === 'true'); return i === 0 ? 'first' : ''")
                  .toString(),
              "first");
    EXPECT_TRUE(FBrowser->Execute(ItemAlts).toString().startsWith("Gallery 1 item 1"));
    // Closing on the page goes back as well, so Back then leaves the gallery instead of reopening.
    FBrowser->Execute("history.go(2); return true");
    ASSERT_EQ(FBrowser->WaitFor(Title).toString(), "Gallery 2 item 2");
    FBrowser->Click(".pv-close");
    EXPECT_EQ(FBrowser->WaitFor("return document.querySelector('.pv-big').hidden && location.hash").toString(),
              "#gallery=2");

    giveIds(true);
    AddBrowserPlayer();
    const QString page =
        GetParam() ? FServer->Url("index.html") : QUrl::fromLocalFile(FDir.filePath("index.html")).toString();
    FBrowser->Navigate("about:blank");
    FBrowser->Navigate(page + itemAddress);
    ASSERT_EQ(FBrowser->WaitFor(Ready).toString(), "true");
    EXPECT_EQ(FBrowser->WaitFor(Title).toString(), "Gallery 2 item 2");
    EXPECT_EQ(Text(".pv-position"), "4 / 5");
    // Opened from an address, Back first shows its gallery.
    FBrowser->Execute("history.back(); return true");
    EXPECT_EQ(FBrowser->WaitFor("return document.querySelector('.pv-big').hidden && location.hash").toString(),
              "#gallery=2");
    ExpectNoConsoleErrors();
}

// On an upright phone the stage takes the whole screen, the bar's buttons and the menu's entries are
// large enough for a finger and the opened photo spans the screen's width; turned, the page lays out anew.
TEST_P(WebPlayerTest, PhoneScreenIsUsedWhole)
{
    Publish({{"gallery_1", "Carousel", 6, 0, 0}, {"gallery_2"}});
    EmulateTouch(390, 844);
    ASSERT_EQ(Open(GetParam()), "true");
    const char *frame = "const r = document.querySelector('.pv-frame').getBoundingClientRect();"
                        "return Math.round(r.width) + 'x' + Math.round(r.height)";
    EXPECT_EQ(FBrowser->Execute(frame).toString(), "390x844");
    const char *small = "return Array.from(document.querySelectorAll(arguments[0])).filter(b => {"
                        "  const r = b.getBoundingClientRect(); return r.width < 44 || r.height < 44;"
                        "}).map(b => b.getAttribute('aria-label') || b.textContent).join('|')";
    EXPECT_GE(FBrowser->Execute("return document.querySelectorAll('.pv-bar button').length").toInt(), 5);
    EXPECT_EQ(FBrowser->Execute(small, {".pv-bar button, .pv-menu-entry"}).toString(), "");
    FBrowser->SaveScreenshot(Screenshots + (GetParam() ? "/served-phone.png" : "/disk-phone.png"));

    FBrowser->Click(".pv-tile.pv-current");
    ASSERT_EQ(FBrowser->WaitFor(Title).toString(), "Gallery 1 item 1");
    // The picture keeps its shape inside the view: the drawn part is what counts.
    const char *drawn = "const img = document.querySelector('.pv-big-picture img');"
                        "const r = img.getBoundingClientRect(), ratio = img.naturalWidth / img.naturalHeight;"
                        "const w = Math.min(r.width, r.height * ratio);"
                        "return img.complete && ratio ? Math.round(w) + 'x' + Math.round(w / ratio) : ''";
    EXPECT_EQ(FBrowser->WaitFor(drawn).toString(), "390x293");
    EXPECT_EQ(FBrowser->Execute(small, {".pv-big button"}).toString(), "");
    FBrowser->SaveScreenshot(Screenshots + (GetParam() ? "/served-phone-big-item.png" : "/disk-phone-big-item.png"));

    EmulateTouch(844, 390);
    EXPECT_EQ(FBrowser->WaitFor(QStringLiteral("const f = (() => {%1})(); return f === '520x390' ? f : ''").arg(frame))
                  .toString(),
              "520x390");
    EXPECT_EQ(FBrowser->WaitFor(drawn).toString(), "520x390");
    ExpectNoConsoleErrors();
}

INSTANTIATE_TEST_SUITE_P(FromDiskAndServer, WebPlayerTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Served" : "FromDisk"; });

namespace {
// Every installed template, its layout and what a page of it shows: item numbers in reading order.
struct TLayoutCase
{
    const char *Template;
    const char *Layout;
    int Columns;
    int Rows;
    int Items;
    std::vector<int> Shown;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const TLayoutCase &c, std::ostream *out)
{
    *out << c.Template << " (" << c.Layout << ")";
}

const std::vector<TLayoutCase> &LayoutCases()
{
    static const std::vector<TLayoutCase> cases = {
        {"Carousel", "carousel", 0, 0, 7, {5, 6, 7, 1, 2, 3, 4}},
        {"Grid", "grid", 4, 3, 20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"Wall", "wall", 5, 3, 20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        // Fewer items than places: each shown once, repeating or not.
        {"Wall_mini", "wall", 3, 2, 5, {1, 2, 3, 4, 5}},
        // The large view, then the strip.
        {"FilmStrip", "filmstrip", 5, 0, 9, {1, 1, 2, 3, 4, 5}},
        {"Slideshow", "slideshow", 0, 0, 4, {1}},
        // Half the horizontal count on each side; nothing before the first item.
        {"CoverFlow", "coverflow", 7, 0, 9, {1, 2, 3, 4}},
        // Mixed tile sizes: 15 tiles fill six by four cells.
        {"Mosaic", "mosaic", 6, 4, 30, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"Stack", "stack", 0, 0, 7, {1, 2, 3, 4, 5}},
        {"Postcards", "postcards", 3, 0, 7, {1, 2, 3}},
        {"Showcase", "showcase", 2, 3, 10, {1, 1, 2, 3, 4, 5, 6}},
        // The horizontal count spans both pages.
        {"Album", "album", 2, 1, 5, {1, 2}},
    };
    return cases;
}

// An item without a title is named by its description, never by its published file name.
QString AltOf(int item)
{
    const QString title = ItemTitle(1, item);
    return title.isEmpty() ? QStringLiteral("Description of 1.%1").arg(item) : title;
}

class WebPlayerLayouts : public ::testing::TestWithParam<TLayoutCase>
{
};

// The native player's rendering of a published folder at the stage size, once its pictures are in and
// its layout has come to rest.
QImage NativeRendering(const QString &galleryXml, QSize stage)
{
    TGalleryPlayerWidget player;
    player.setOpensLinks(false);
    player.resize(stage);
    player.show();
    player.setShow(LoadPlayerShow(galleryXml), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player.IsLoading(); }, 10000));
    QList<QRectF> before;
    const bool settled = QTest::qWaitFor(
        [&] {
            QList<QRectF> now;
            for (const TLayoutSlot &slot : player.ItemSlots())
                now << slot.Rect;
            const bool still = !before.isEmpty() && now == before;
            before = now;
            QTest::qWait(30);
            return still;
        },
        5000);
    EXPECT_TRUE(settled) << "the native layout keeps moving";
    return player.grab().toImage();
}

// Native left, browser right, each under its name, for a person to look at side by side.
void SaveComparison(const QString &fileName, const QImage &native, const QImage &browser)
{
    constexpr int Label = 24;
    const int height = qMax(native.height(), browser.height());
    QImage sheet(native.width() + browser.width() + 8, height + Label, QImage::Format_RGB32);
    sheet.fill(QColor(64, 64, 64));
    QPainter painter(&sheet);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, native.width(), Label), Qt::AlignCenter, QStringLiteral("native player"));
    painter.drawText(QRect(native.width() + 8, 0, browser.width(), Label), Qt::AlignCenter,
                     QStringLiteral("browser player"));
    painter.drawImage(0, Label, native);
    painter.drawImage(native.width() + 8, Label, browser);
    painter.end();
    EXPECT_TRUE(sheet.save(fileName)) << fileName.toStdString();
}

} // namespace

TEST(WebPlayerLayoutCases, CoverEveryInstalledTemplate)
{
    QStringList covered;
    for (const TLayoutCase &c : LayoutCases())
        covered << QString::fromLatin1(c.Template);
    for (const auto &installed : InstallationFiles::Templates())
        EXPECT_TRUE(covered.contains(installed.Name)) << installed.Name.toStdString();
}

// Each template shows its layout with the items its counts and options give, each picture with its alt
// text and inside the items area; the screenshots are for comparing with the native player's.
TEST_P(WebPlayerLayouts, ShowsThePageItsTemplateGives)
{
    if (!TWebDriver::Available())
        GTEST_SKIP() << "chromium and chromedriver are not installed";
    const TLayoutCase &c = GetParam();
    QTemporaryDir dir;
    Write(dir.path(), {{"gallery_1", c.Template, c.Items, c.Columns, c.Rows}, {"gallery_2"}});
    WriteBrowserPlayer({Dist, dir.path(), QStringLiteral("Layout.swf"), 800, 600});
    TWebDriver browser;
    ASSERT_TRUE(browser.Started());
    browser.Navigate(QUrl::fromLocalFile(dir.filePath("index.html")).toString());
    ASSERT_EQ(browser.WaitFor(Ready).toString(), "true");

    EXPECT_EQ(browser.Execute("return document.querySelector('.pv-stage').dataset.layout").toString(), c.Layout);
    QStringList alts;
    for (int item : c.Shown)
        alts << AltOf(item);
    EXPECT_EQ(browser
                  .Execute("return Array.from(document.querySelectorAll('.pv-items .pv-tile img.pv-picture'))"
                           ".map(img => img.alt).join('|')")
                  .toString(),
              alts.join('|'));
    // The current item is marked wherever it is shown (in a large view and among the small ones).
    EXPECT_EQ(
        browser
            .Execute("return [...new Set(Array.from(document.querySelectorAll('.pv-tile.pv-current img.pv-picture'))"
                     ".map(img => img.alt))].join('|')")
            .toString(),
        AltOf(1));
    // Turned, tilted and perspective places still show their pictures within the items area.
    const char *outside = R"(
        const player = document.getElementById('pictavo-player').player;
        const stage = document.querySelector('.pv-stage').getBoundingClientRect();
        const scale = stage.width / player.settings.width;
        const area = player.itemsArea();
        return Array.from(document.querySelectorAll('.pv-items .pv-fit')).filter(fit => {
          const r = fit.getBoundingClientRect();
          const x = (r.left + r.width / 2 - stage.left) / scale, y = (r.top + r.height / 2 - stage.top) / scale;
          return r.width < 10 || x < area.x || x > area.x + area.w || y < area.y || y > area.y + area.h;
        }).map(fit => fit.querySelector('img').alt).join('|'))";
    EXPECT_EQ(browser.Execute(outside).toString(), "");
    QDir().mkpath(Screenshots);
    const QString shot = Screenshots + "/layout-" + c.Template + ".png";
    browser.SaveScreenshot(shot);
    const QJsonObject stage = browser
                                  .Execute("const r = document.querySelector('.pv-stage').getBoundingClientRect();"
                                           "return {x: r.left, y: r.top, w: r.width, h: r.height}")
                                  .toObject();
    const QRect stageRect(qRound(stage["x"].toDouble()), qRound(stage["y"].toDouble()), qRound(stage["w"].toDouble()),
                          qRound(stage["h"].toDouble()));
    const QImage browserStage = QImage(shot).copy(stageRect);
    SaveComparison(QStringLiteral(PICTAVO_BUILD_DIR "/screenshots/compare-%1.png").arg(c.Template),
                   NativeRendering(dir.filePath("gallery.xml"), browserStage.size()), browserStage);
}

INSTANTIATE_TEST_SUITE_P(InstalledTemplates, WebPlayerLayouts, ::testing::ValuesIn(LayoutCases()),
                         [](const auto &info) { return std::string(info.param.Template); });

// The native player's places for every template (the golden table of the conformance suite), computed
// again by the browser player inside Chromium.
TEST(WebPlayerConformance, LayoutsMatchTheNativePlayerInChromium)
{
    if (!TWebDriver::Available())
        GTEST_SKIP() << "chromium and chromedriver are not installed";
    QTemporaryDir dir;
    const QString golden = dir.filePath("golden.json");
    QProcess writer;
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(QStringLiteral(PICTAVO_BUILD_DIR "/tests/conformance_golden"), {golden});
    ASSERT_TRUE(writer.waitForFinished(60000));
    ASSERT_EQ(writer.exitCode(), 0);
    const QJsonArray layouts = QJsonDocument::fromJson(ReadTestFile(golden)).object().value("layouts").toArray();
    ASSERT_GT(layouts.size(), 100);

    Write(dir.path(), {{"gallery_1", "Grid", 3}});
    WriteBrowserPlayer({Dist, dir.path(), QStringLiteral("Layout.swf"), 800, 600});
    TWebDriver browser;
    ASSERT_TRUE(browser.Started());
    browser.Navigate(QUrl::fromLocalFile(dir.filePath("index.html")).toString());
    ASSERT_EQ(browser.WaitFor(Ready).toString(), "true");
    const QString compare =
        QString::fromUtf8(ReadTestFile(QStringLiteral(PICTAVO_FIXTURES_DIR "/../webplayer/node/compare.js")));
    const QJsonValue drifts =
        browser.Execute(compare + "\nconst c = window.PictavoCompare;"
                                  "const failures = c.layoutDrifts(window.Pictavo, arguments[0]);"
                                  "return failures.length ? c.report(failures, arguments[0].length) : '';",
                        QJsonArray{layouts});
    EXPECT_EQ(drifts.toString(), QString());
}
