/*
 * Helpers shared by the player tests. They write solid-colour pictures and build a one-gallery
 * show from them, place a TGalleryPlayerWidget at 800 x 600 or between two labels, and drive and
 * sample it with drags, pixel reads and a wait until its item slots stop changing. They also make
 * audio and video files with the ffmpeg program and publish a two-photo gallery with the real
 * exporter. Setting SDL_AUDIODRIVER during static initialisation, before any test runs, keeps the
 * players on the silent sound device.
 */
#include "PlayerFixtures.h"

#include "media/ImageUtils.h"
#include "model/KPProject.h"
#include "model/WorkingFolder.h"
#include "publish/ExportFlash.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// Players under test sound on SDL's silent device, whatever environment the runner passes.
const bool SilentSound = qputenv("SDL_AUDIODRIVER", "dummy");
} // namespace

QString WritePicture(const QString &folder, const QString &name, QSize size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = QDir(folder).filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

QColor ItemColor(int n)
{
    // Hues step by 47 degrees, so n = 0, 1, 2 give 0, 47, 94, and n = 8 wraps from 376 to 16;
    // saturation and value stay fixed.
    return QColor::fromHsv((n * 47) % 360, 200, 230);
}

TPlayerShow MakeShow(const QString &folder, const QString &templateName, int itemCount)
{
    TPlayerShow show;
    show.Settings.Buttons = TPlayerButtons{false, false, false, false, false, false, false, false};
    show.Background.Color = QColor(20, 20, 60);
    TPlayerGallery gallery;
    gallery.Name = QStringLiteral("gallery_1");
    gallery.Background.Opacity = 0;
    gallery.Template.FileName = QDir(folder).filePath(templateName);
    gallery.Template.Layout = LayoutForTemplate(templateName);
    gallery.Template.ShowBigItem = true;
    for (int n = 0; n < itemCount; ++n) {
        TPlayerItem item;
        item.Id = n + 1;
        // Picture and thumbnail are the same file, so whichever one the template draws shows
        // ItemColor(n).
        item.Source = WritePicture(folder, QStringLiteral("item_%1.png").arg(n), QSize(160, 120), ItemColor(n));
        item.Thumb = item.Source;
        item.Title = QStringLiteral("Item %1").arg(n + 1);
        gallery.Items.append(item);
    }
    show.Galleries.append(gallery);
    return show;
}

void ShowAt800x600(TGalleryPlayerWidget &player, const TPlayerShow &show, int gallery)
{
    player.setOpensLinks(false);
    player.resize(800, 600);
    player.show();
    // Nothing waits here; ShowAndSettle adds the waits for loading and motion.
    player.setShow(show, gallery);
}

TGalleryPlayerWidget *EmbedPlayer(QWidget &host)
{
    auto *layout = new QVBoxLayout(&host);
    layout->addWidget(new QLabel(QStringLiteral("above")));
    auto *player = new TGalleryPlayerWidget;
    player->setOpensLinks(false);
    layout->addWidget(player, 1);
    layout->addWidget(new QLabel(QStringLiteral("below")));
    return player;
}

void ShowAndSettle(TGalleryPlayerWidget &player, const TPlayerShow &show, int gallery)
{
    ShowAt800x600(player, show, gallery);
    // An ASSERT failing here returns only from this function, so the caller carries on after a
    // timeout with the failure already recorded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.IsLoading(); }, 10000));
    WaitForMotion(player);
}

void DragBy(TGalleryPlayerWidget &player, QPoint from, int dx)
{
    const QPoint to = from + QPoint(dx, 0);
    QTest::mousePress(&player, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), player.mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    // The single move event lists Qt::LeftButton among its held buttons, so the player sees a drag
    // straight to `to` rather than a hover.
    QApplication::sendEvent(&player, &move);
    QTest::mouseRelease(&player, Qt::LeftButton, {}, to);
}

void WaitForMotion(TGalleryPlayerWidget &player)
{
    QList<TLayoutSlot> before;
    // Each poll compares the rects and opacities of the slots with those of the previous poll
    // about 30 ms earlier. The first poll only records them, and an empty slot list never counts
    // as settled.
    const bool settled = QTest::qWaitFor(
        [&] {
            const QList<TLayoutSlot> now = player.ItemSlots();
            const bool still = !before.isEmpty() && now.size() == before.size() &&
                               std::equal(now.begin(), now.end(), before.begin(), [](const auto &a, const auto &b) {
                                   return a.Rect == b.Rect && a.Opacity == b.Opacity;
                               });
            before = now;
            QTest::qWait(30);
            return still;
        },
        5000);
    EXPECT_TRUE(settled);
}

QColor PixelAt(TGalleryPlayerWidget &player, QPointF point)
{
    // toPoint rounds to the nearest whole pixel, and each call grabs the whole widget anew.
    return player.grab().toImage().pixelColor(point.toPoint());
}

bool SameColor(const QColor &a, const QColor &b, int tolerance)
{
    // Each channel must be within the tolerance on its own, and alpha is ignored: with 12,
    // (100,100,100) matches (112,88,100) but not (113,100,100).
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

QString MakeMedia(const QString &folder, const QString &name, const QStringList &arguments)
{
    const QString path = QDir(folder).filePath(name);
    QProcess ffmpeg;
    // -y overwrites an existing output, and -v error leaves only errors on stderr, which the
    // exit-code check prints.
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + arguments + QStringList{path});
    // The path is returned even when ffmpeg failed or timed out after 60 s; the failure is only
    // recorded by the EXPECTs.
    EXPECT_TRUE(ffmpeg.waitForFinished(60000));
    EXPECT_EQ(ffmpeg.exitCode(), 0) << ffmpeg.readAllStandardError().toStdString();
    return path;
}

QString MakeTone(const QString &folder, const QString &name, double seconds)
{
    return MakeMedia(folder, name,
                     {"-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds)});
}

QString MakeClip(const QString &folder, const QString &name, double seconds, const QStringList &format)
{
    const QString length = QString::number(seconds);
    // Video and audio are made with the same length, and -shortest ends the file at the shorter
    // stream; `format` lands just before the output path, so it can name the container.
    return MakeMedia(folder, name,
                     QStringList{"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=" + length, "-f", "lavfi",
                                 "-i", "sine=frequency=300:duration=" + length, "-c:v", "mpeg4", "-c:a", "aac",
                                 "-shortest"} +
                         format);
}

QString PublishTwoPhotos(const QString &root, const QColor &color)
{
    const QString work = root + "/work/";
    TKPProject project;
    project.ExportFile = root + "/out/Show.swf";
    TGalleryProj &gallery = *project.Galleries->Add();
    gallery.Name = "Trip";
    // The working folder is prepared before any item is added, since each item's edited picture
    // and thumbnail are written into its Trip/res folder.
    PrepareProjectWorkingFolder(project, work);
    for (const char *name : {"a", "b"}) {
        const QString photo = WritePicture(root, QString("%1.png").arg(name), QSize(640, 480), color);
        TContentProj &item = *gallery.Contents->Add();
        item.FileName = photo;
        item.Title = name;
        item.ModifiedFile = work + "Trip/res/" + name + ".png";
        item.Thumb = work + "Trip/res/" + name + "_thumb.png";
        ScaleImageToFit(photo, item.ModifiedFile, 800, 600);
        ScaleImageToFit(photo, item.Thumb, 160, 120);
    }
    // The exporter takes the distribution folder and the working folder as its source folders.
    TExportFlash(project, {QStringLiteral(PICTAVO_DIST_DIR "/"), work}, {}).Run();
    QDir(work).removeRecursively();
    return root + "/out/gallery.xml";
}
