// Time from loadGalleryXML to the first complete paint of a 200-item gallery (every visible picture
// decoded), and of switching between two such galleries, against the time one thread needs to decode
// the same visible pictures at the same size (the decode bound). Then the same first paint for 2,000
// items (the 200 photos ten times over), the time from the click to a shown big item that was decoded
// ahead, and the picture cache's memory after paging through the big gallery.
#include "model/GalleryXML.h"
#include "player/GalleryPlayerWidget.h"
#include "player/ImageCache.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {
constexpr int ItemCount = 200;
constexpr int BigItemCount = 2000;
// Every photo is drawn at 1600x1200, so the timed decodes all scale down from the same source
// size.
constexpr QSize PhotoSize(1600, 1200);

QString WritePhoto(const QString &folder, int n)
{
    QImage image(PhotoSize, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, PhotoSize.width(), PhotoSize.height());
    // The hue moves 37 degrees per photo, modulo 360, so neighbouring photos differ, and each
    // photo gets a different JPEG.
    gradient.setColorAt(0, QColor::fromHsv((n * 37) % 360, 180, 220));
    gradient.setColorAt(1, QColor::fromHsv((n * 37 + 120) % 360, 200, 90));
    painter.fillRect(image.rect(), gradient);
    // The squares stay inside the image: x at most 1499 + 100 and y at most 1099 + 100. For n = 0
    // and k = 1 the square starts at (97, 61).
    for (int k = 0; k < 40; ++k)
        painter.fillRect((k * 97 + n * 13) % 1500, (k * 61 + n * 7) % 1100, 100, 100,
                         QColor::fromHsv((k * 29) % 360, 255, 255));
    painter.end();
    const QString path = QDir(folder).filePath(QStringLiteral("photo_%1.jpg").arg(n));
    image.save(path, "JPG", 85);
    return path;
}

// Source and thumb are the same full-size photo, so grid thumbnails are also decoded from
// 1600x1200. The 4x3 template shows 12 items at a time.
void WriteGallery(const QString &root, const QString &name, const QString &templateName, const QStringList &photos)
{
    const QString folder = QDir(root).filePath(name);
    QDir().mkpath(folder);
    TItems items;
    for (int n = 0; n < photos.size(); ++n) {
        TItem *item = items.Add();
        item->id = n + 1;
        item->source = photos[n];
        item->thumb = photos[n];
        item->title = QStringLiteral("Photo %1").arg(n + 1);
        item->titleColor = 0xFC6600;
        item->descriptionColor = 0xFFFFFF;
        item->duration = 3000;
        item->fileType = QStringLiteral("picture");
    }
    items.SaveToFile(folder + "/items.xml");
    TTemplate tmpl;
    tmpl.fileName = templateName;
    tmpl.horizontalItemCount = 4;
    tmpl.verticalItemCount = 3;
    tmpl.autoCycleItem = true;
    tmpl.showBigItem = true;
    tmpl.SaveToFile(folder + "/template.xml");
}

QString WriteShow(const QString &root, const QStringList &photos)
{
    TProject project;
    // Gallery 2 gets the list rotated by 100, so with 200 photos it starts at photo_100 rather
    // than photo_0. The list needs at least 100 entries for that rotation.
    for (int g = 1; g <= 2; ++g) {
        TGallery *gallery = project.galleries->Add();
        gallery->id = g;
        gallery->name = QStringLiteral("gallery_%1").arg(g);
        gallery->thumb = photos[g];
        gallery->templateXML = QStringLiteral("%1/gallery_%2/template.xml").arg(root).arg(g);
        gallery->itemXML = QStringLiteral("%1/gallery_%2/items.xml").arg(root).arg(g);
        gallery->background->transparency = 100;
        gallery->background->fillType = QStringLiteral("fillMax");
        QStringList own = photos;
        std::rotate(own.begin(), own.begin() + (g - 1) * 100, own.end());
        WriteGallery(root, gallery->name, g == 1 ? QStringLiteral("Grid.swf") : QStringLiteral("Carousel.swf"), own);
    }
    project.background->transparency = 100;
    project.setting->swfWd = 1024;
    project.setting->swfHt = 768;
    project.setting->playType = QStringLiteral("manual");
    const QString path = root + "/gallery.xml";
    project.SaveToFile(path);
    return path;
}

// One thread decoding the pictures a gallery shows first, at their displayed size.
double DecodeBoundMs(TGalleryPlayerWidget &player)
{
    // Decodes each slot's item in turn on the calling thread, at the slot's own size with Fit, so
    // nothing runs in parallel; nanoseconds / 1e6 gives milliseconds.
    QElapsedTimer clock;
    clock.start();
    for (const TLayoutSlot &slot : player.ItemSlots()) {
        const QString path = player.Show().Galleries[player.CurrentGallery()].Items[slot.Item].Source;
        DecodePicture(path, slot.Rect.size().toSize(), TScaleMode::Fit, nullptr);
    }
    return clock.nsecsElapsed() / 1e6;
}
// Milliseconds from the load call to the first complete paint at 1024x768; negative when it never came.
double TimeToFirstPaint(TGalleryPlayerWidget &player, const QString &galleryXml)
{
    player.resize(1024, 768);
    player.show();
    // The spy is made before loadGalleryXML, so a galleryLoaded emitted during the call is not
    // missed.
    QSignalSpy loaded(&player, &TGalleryPlayerWidget::galleryLoaded);
    QElapsedTimer clock;
    clock.start();
    player.loadGalleryXML(galleryXml, 0);
    if (!loaded.wait(60000))
        return -1;
    // grab forces a full paint of the widget, so the timed span ends with the first painted frame.
    player.grab();
    return clock.nsecsElapsed() / 1e6;
}

bool RunBigGallery(const QString &root, const QStringList &photos, double smallFirstPaintMs)
{
    // With 200 photos the loop appends the list exactly ten times; mid trims any excess beyond
    // 2000.
    QStringList many;
    while (many.size() < BigItemCount)
        many += photos;
    const QString bigRoot = root + "/big";
    QDir().mkpath(bigRoot);
    const QString galleryXml = WriteShow(bigRoot, many.mid(0, BigItemCount));
    QList<double> firstPaint, openBig;
    qint64 heldKilobytes = 0, limitKilobytes = 0;
    for (int run = 0; run < 5; ++run) {
        // Each run uses a new player, so no decoded pictures carry over from the previous run.
        TGalleryPlayerWidget player;
        const double firstPaintMs = TimeToFirstPaint(player, galleryXml);
        if (firstPaintMs < 0)
            return false;
        firstPaint.append(firstPaintMs);
        QElapsedTimer clock;

        // An item made current is decoded at the big size ahead; the click then only paints.
        const QSize stage = player.StageRect().size().toSize();
        for (int item : {5, 17, 250}) {
            player.selectItem(item);
            const QString path = player.Show().Galleries[0].Items[item].Source;
            // The timer starts only once the big-size decode is ready, so the open-and-repaint
            // time measures painting alone. Item 250 lies beyond the first page.
            if (!QTest::qWaitFor([&] { return player.Pictures().IsReady(path, stage, TScaleMode::Fit); }, 10000))
                return false;
            clock.restart();
            player.openBigItem(item);
            player.repaint();
            openBig.append(clock.nsecsElapsed() / 1e6);
            player.closeBigItem();
        }
        for (int page = 0; page < 60; ++page) {
            player.nextPage();
            // Each page turn waits until no decodes are pending, so the held size is read with
            // every request finished.
            if (!QTest::qWaitFor([&] { return player.Pictures().PendingCount() == 0; }, 10000))
                return false;
        }
        // The held size is the largest seen over the five runs; the limit comes from the last
        // player.
        heldKilobytes = qMax(heldKilobytes, player.Pictures().HeldKilobytes());
        limitKilobytes = player.Pictures().LimitKilobytes();
    }
    const double big = Bench::Median(firstPaint);
    std::printf("gallery of %d items, 1024x768 stage, median of %lld runs\n", BigItemCount,
                qlonglong(firstPaint.size()));
    std::printf("  time to first paint   %8.1f ms  (%.2fx the %d-item gallery; goal 2x)\n", big,
                big / smallFirstPaintMs, ItemCount);
    std::printf("  big item after click  %8.1f ms  (decoded ahead; goal 50 ms)\n", Bench::Median(openBig));
    std::printf("  picture cache         %8lld KiB held after 60 pages, limit %lld KiB\n", qlonglong(heldKilobytes),
                qlonglong(limitKilobytes));
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    // Offscreen and dummy audio let the bench run with no display and no sound device.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    QTemporaryDir root;
    std::printf("Writing %d photos of %dx%d...\n", ItemCount, PhotoSize.width(), PhotoSize.height());
    QStringList photos;
    for (int n = 0; n < ItemCount; ++n)
        photos.append(WritePhoto(root.path(), n));
    const QString galleryXml = WriteShow(root.path(), photos);

    QList<double> firstPaint, coldSwitch, warmSwitch, bound;
    for (int run = 0; run < 5; ++run) {
        TGalleryPlayerWidget player;
        const double firstPaintMs = TimeToFirstPaint(player, galleryXml);
        if (firstPaintMs < 0)
            return 1;
        firstPaint.append(firstPaintMs);
        // This spy is created after the first load, so it sees only the loads the gallery switches
        // start.
        QSignalSpy loaded(&player, &TGalleryPlayerWidget::galleryLoaded);
        QElapsedTimer clock;
        bound.append(DecodeBoundMs(player));

        clock.restart();
        player.switch2Gallery(1);
        // Waits only while a load is still running, since a switch may already be complete when
        // switch2Gallery returns.
        if (player.IsLoading() && !loaded.wait(60000))
            return 1;
        player.grab();
        coldSwitch.append(clock.nsecsElapsed() / 1e6);

        clock.restart();
        // Returns to gallery 0, whose pictures were decoded for the first paint, which is the case
        // the cached line reports.
        player.switch2Gallery(0);
        if (player.IsLoading() && !loaded.wait(60000))
            return 1;
        player.grab();
        warmSwitch.append(clock.nsecsElapsed() / 1e6);
    }
    const double decode = Bench::Median(bound);
    std::printf("gallery of %d items, 1024x768 stage, median of %lld runs\n", ItemCount, qlonglong(firstPaint.size()));
    std::printf("  time to first paint   %8.1f ms  (%.2fx the one-thread decode bound of %.1f ms)\n",
                Bench::Median(firstPaint), Bench::Median(firstPaint) / decode, decode);
    std::printf("  switch to new gallery %8.1f ms\n", Bench::Median(coldSwitch));
    std::printf("  switch back (cached)  %8.1f ms\n", Bench::Median(warmSwitch));
    // The exit status fails if the big-gallery pass timed out at any step.
    return RunBigGallery(root.path(), photos, Bench::Median(firstPaint)) ? 0 : 1;
}
