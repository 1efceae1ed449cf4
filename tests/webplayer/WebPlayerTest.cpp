#include "PublishedGalleryFixture.h"
#include "TestFiles.h"
#include "WebDriver.h"
#include "platform/InstallationFiles.h"
#include "publish/BrowserPlayerOutput.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

// The published folder played by headless Chromium, opened from the disk and from a local web server.
namespace {
using namespace PublishedGalleryFixture;
const QString Dist = QStringLiteral(PICTAVO_DIST_DIR);
const QString Screenshots = QStringLiteral(PICTAVO_BUILD_DIR "/screenshots/webplayer");

const char *ItemAlts = "return Array.from(document.querySelectorAll('.pv-items .pv-tile:not(.pv-main) img.pv-picture'))"
                       ".map(img => img.alt).join('|')";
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
} // namespace

TEST_P(WebPlayerTest, PlaysTwoGalleriesWithTheirItemsMenuAndBigItem)
{
    Publish({{"gallery_1", "Grid", 6, 3, 2}, {"gallery_2", "Carousel", 5, 5, 0}});
    ASSERT_EQ(Open(GetParam()), "true");
    EXPECT_EQ(FBrowser->Execute("return document.title").toString(), "My Trip");
    // Markup in a title is shown as text: it stays in the alt text and makes no element.
    EXPECT_EQ(FBrowser->Execute(ItemAlts).toString(),
              "Gallery 1 item 1|" + HostileTitle + "|item_3.jpg|Gallery 1 item 4|Gallery 1 item 5|Gallery 1 item 6");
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

// Browsers hold sound back until the visitor acts: the player then offers its sound button.
TEST_P(WebPlayerTest, MovieMusicPlaysOnceTheVisitorAsks)
{
    Publish({{"gallery_1"}, {"gallery_2"}});
    ASSERT_EQ(Open(GetParam()), "true");
    const char *playing = "return !document.getElementById('pictavo-player').player.music.audio.paused";
    if (!FBrowser->WaitFor(playing, 2000).toBool()) {
        ASSERT_FALSE(FBrowser->Execute("return document.querySelector('.pv-sound').hidden").toBool());
        FBrowser->Click(".pv-sound");
        EXPECT_TRUE(FBrowser->Execute("return document.querySelector('.pv-sound').hidden").toBool());
    }
    EXPECT_TRUE(FBrowser->WaitFor(playing, 5000).toBool());
    EXPECT_TRUE(FBrowser->Execute("return document.getElementById('pictavo-player').player.music.audio.src")
                    .toString()
                    .endsWith("res/music/swf_music_1.wav"));
    FBrowser->Click(".pv-full-screen");
    EXPECT_EQ(FBrowser->WaitFor("return document.fullscreenElement ? document.fullscreenElement.id : ''").toString(),
              "pictavo-player");
    ExpectNoConsoleErrors();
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

INSTANTIATE_TEST_SUITE_P(FromDiskAndServer, WebPlayerTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Served" : "FromDisk"; });

class WebPlayerLayouts : public ::testing::TestWithParam<InstallationFiles::TTemplateFiles>
{
};

// Every installed template shows its gallery; the screenshots are for looking at.
TEST_P(WebPlayerLayouts, EveryTemplateShowsItsItems)
{
    if (!TWebDriver::Available())
        GTEST_SKIP() << "chromium and chromedriver are not installed";
    QTemporaryDir dir;
    const QString name = GetParam().Name;
    Write(dir.path(), {{"gallery_1", name, 12, 4, 2}, {"gallery_2"}});
    WriteBrowserPlayer({Dist, dir.path(), QStringLiteral("Layout.swf"), 800, 600});
    TWebDriver browser;
    ASSERT_TRUE(browser.Started());
    browser.Navigate(QUrl::fromLocalFile(dir.filePath("index.html")).toString());
    ASSERT_EQ(browser.WaitFor(Ready).toString(), "true");
    EXPECT_GT(browser.Execute("return document.querySelectorAll('.pv-items img.pv-picture').length").toInt(), 0);
    EXPECT_EQ(browser.Execute("return document.querySelector('.pv-tile img').complete").toBool(), true);
    QDir().mkpath(Screenshots);
    browser.SaveScreenshot(Screenshots + "/layout-" + name + ".png");
}

INSTANTIATE_TEST_SUITE_P(InstalledTemplates, WebPlayerLayouts, ::testing::ValuesIn(InstallationFiles::Templates()),
                         [](const auto &info) { return info.param.Name.toStdString(); });
