// Time from navigation to the first painted item of a 200-item published gallery in headless Chromium,
// against a plain page showing the same 200 thumbnails as img elements (the lower bound), in one run.
// Both pages are opened from the disk, alternately, and the medians are reported.
#include "PublishedGalleryFixture.h"
#include "platform/InstallationFiles.h"
#include "publish/BrowserPlayerOutput.h"
#include "webplayer/WebDriver.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int ItemCount = 200;
constexpr int Rounds = 9;

// The first pictures painted: the first largest-contentful-paint entry outside the player's preloader
// (its text may come first); both pages are measured the same way.
const char *WatchFirstPaint = R"(
window.firstPaint = null;
new PerformanceObserver((list) => {
  for (const entry of list.getEntries())
    if (entry.element && !entry.element.closest('.pv-preloader') && (window.firstPaint === null || entry.renderTime < window.firstPaint))
      window.firstPaint = entry.renderTime;
}).observe({type: 'largest-contentful-paint', buffered: true});
return true;)";

void WriteStaticPage(const QString &folder)
{
    QByteArray page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Static</title></head><body>\n";
    for (int n = 1; n <= ItemCount; ++n)
        page += "<img width=\"160\" height=\"120\" alt=\"\" src=\"gallery_1/res/thumb_" + QByteArray::number(n) +
                ".jpg\">\n";
    page += "</body></html>\n";
    QFile file(folder + "/static.html");
    if (file.open(QIODevice::WriteOnly))
        file.write(page);
}

double FirstPaintMs(TWebDriver &browser, const QString &page)
{
    browser.Navigate("about:blank");
    browser.Navigate(QUrl::fromLocalFile(page).toString());
    browser.Execute(WatchFirstPaint);
    return browser.WaitFor("return window.firstPaint", 20000).toDouble(-1);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!TWebDriver::Available()) {
        std::fprintf(stderr, "chromium and chromedriver are needed\n");
        return 1;
    }
    QTemporaryDir dir;
    PublishedGalleryFixture::Write(dir.path(), {{"gallery_1", "Grid", ItemCount, 4, 3}, {"gallery_2", "Carousel", 5}});
    WriteBrowserPlayer({QStringLiteral(PICTAVO_DIST_DIR), dir.path(), QStringLiteral("Bench.swf"), 800, 600});
    WriteStaticPage(dir.path());
    TWebDriver browser;
    if (!browser.Started())
        return 1;
    FirstPaintMs(browser, dir.filePath("index.html")); // warm the file cache for both
    FirstPaintMs(browser, dir.filePath("static.html"));
    std::vector<double> player, plain;
    for (int round = 0; round < Rounds; ++round) {
        player.push_back(FirstPaintMs(browser, dir.filePath("index.html")));
        plain.push_back(FirstPaintMs(browser, dir.filePath("static.html")));
    }
    const double p = Median(player), s = Median(plain);
    std::printf("first painted item, %d-item gallery, median of %d:\n", ItemCount, Rounds);
    std::printf("  browser player  %8.1f ms\n  static page     %8.1f ms\n  ratio           %8.2f (goal <= 1.5)\n", p, s,
                p / s);
    return 0;
}
