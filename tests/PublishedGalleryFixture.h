/*
 * Builds a published gallery folder on disk for tests. Write walks the gallery specs in order and
 * numbers them from 1. For each one it writes the thumbnail, the item pictures, items.xml and
 * template.xml under the gallery's name, then fills the project's background, music, logo,
 * settings and buttons. The optional adjust callback runs after every default is set and just
 * before gallery.xml is saved, so it can override any of them. ItemTitle and FileType pick their
 * special cases by gallery and item number, so those cases appear only in the first gallery and
 * only when it has five or more items.
 */
#pragma once

#include "model/GalleryXML.h"
#include "model/KPProject.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <functional>

// A published folder as the publisher leaves it (before the browser player is added): gallery.xml,
// res/loading.xml, and per gallery its thumbnail, items.xml, template.xml and the item pictures under
// "<gallery>/res/", every path relative and the gallery music written with backslashes.
namespace PublishedGalleryFixture {

// One gallery to write; Name is used both as its folder and as the prefix of every path recorded
// for it.
struct TGallerySpec
{
    QString Name;
    QString Template = QStringLiteral("Grid"); // base name of the installed template
    // Items are numbered from 1; gallery 1 gets its untitled, video and Flash items only when
    // Items reaches 3, 4 and 5.
    int Items = 6;
    // Columns and Rows become the template's horizontal and vertical item counts and are not
    // checked against Items.
    int Columns = 3;
    int Rows = 2;
    // Display time in milliseconds, copied unchanged into every item of the gallery.
    int DurationMs = 3000;
};

// Gallery 1's second item carries markup in its title; its third has no title (the file name stands in);
// its fourth is a video and its fifth a Flash movie.
inline const QString HostileTitle = QStringLiteral("<img src=x onerror=alert(1)>");

// Gallery 1 item 3 returns an empty title and item 2 returns the markup string; any other pair
// gives text such as "Gallery 2 item 4".
inline QString ItemTitle(int gallery, int item)
{
    if (gallery == 1 && item == 2)
        return HostileTitle;
    if (gallery == 1 && item == 3)
        return {};
    return QStringLiteral("Gallery %1 item %2").arg(gallery).arg(item);
}

// Only gallery 1 has items that are not pictures; every other gallery and item is a picture.
inline QString FileType(int gallery, int item)
{
    if (gallery == 1 && item == 4)
        return QStringLiteral("video");
    if (gallery == 1 && item == 5)
        return QStringLiteral("swf");
    return QStringLiteral("picture");
}

// Fills the picture, draws a one-pixel white border and centres the label at a fifth of the
// height, after creating the folder; the format follows the path's extension and a failed save is
// not reported.
inline void WritePicture(const QString &path, const QSize &size, const QColor &colour, const QString &label)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(size.height() / 5);
    painter.setFont(font);
    // Shrinking the rectangle by one keeps the right and bottom border lines inside the image.
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.drawText(image.rect(), Qt::AlignCenter, label);
    painter.end();
    QDir().mkpath(QFileInfo(path).path());
    image.save(path);
}

// number is the 1-based gallery number and selects both the colours and the special items.
inline void WriteItems(const QDir &out, int number, const TGallerySpec &spec)
{
    TItems items;
    for (int n = 1; n <= spec.Items; ++n) {
        // Hues step 47 degrees per item and 120 per gallery; for gallery 2 item 3 that is (141 +
        // 240) % 360 = 21.
        const QColor colour = QColor::fromHsv((n * 47 + number * 120) % 360, 160, 200);
        const QString label = QStringLiteral("%1.%2").arg(number).arg(n);
        const QString type = FileType(number, n);
        const QString extension = type == "video" ? ".mp4" : type == "swf" ? ".swf" : ".jpg";
        const QString source = spec.Name + QStringLiteral("/res/item_%1").arg(n) + extension;
        const QString thumb = spec.Name + QStringLiteral("/res/thumb_%1.jpg").arg(n);
        WritePicture(out.filePath(thumb), QSize(160, 120), colour, label);
        // Video and swf items get only a thumbnail; their source path names a file that is never
        // written.
        if (type == "picture")
            WritePicture(out.filePath(source), QSize(640, 480), colour, label);
        TItem *item = items.Add();
        item->id = n;
        item->source = source;
        item->thumb = thumb;
        item->title = ItemTitle(number, n);
        item->description = QStringLiteral("Description of %1").arg(label);
        item->titleColor = 0xFC6600;
        item->descriptionColor = 0xFFFFFF;
        item->titleSize = 25;
        item->descriptionSize = 16;
        item->textBgTransparency = 6;
        // Only item 1 gets a plain web address; every later item gets the javascript: URL.
        item->url = n == 1 ? QStringLiteral("www.example.org") : QStringLiteral("javascript:alert(1)");
        item->target = QStringLiteral("_blank");
        item->linkType = QStringLiteral("textLink");
        item->duration = spec.DurationMs;
        item->fileType = type;
        item->aspectRatio = QStringLiteral("original");
    }
    items.SaveToFile(out.filePath(spec.Name + "/items.xml"));
}

inline void WriteTemplate(const QDir &out, const TGallerySpec &spec)
{
    TTemplate tmpl;
    // Names the template's file under res/template after spec.Template; nothing here writes that
    // file.
    tmpl.fileName = QStringLiteral("res/template/") + spec.Template + QStringLiteral(".swf");
    tmpl.horizontalItemCount = spec.Columns;
    tmpl.verticalItemCount = spec.Rows;
    tmpl.useLightEffect = true;
    tmpl.usePhotoFrame = true;
    tmpl.photoFrameColor = 0xFFFFFF;
    tmpl.autoCycleItem = true;
    // Reflection is on only for Carousel and CoverFlow, so the default Grid has none.
    tmpl.showReflection = spec.Template == QLatin1String("Carousel") || spec.Template == QLatin1String("CoverFlow");
    tmpl.showBigItem = true;
    tmpl.SaveToFile(out.filePath(spec.Name + "/template.xml"));
}

// A second of silence as a WAV file: movie music the browser can play.
inline void WriteSilence(const QString &path)
{
    // Eight-bit mono at 8000 samples a second, so one second is 8000 data bytes and the byte rate
    // equals the sample rate.
    constexpr quint32 Rate = 8000, Bytes = Rate;
    QByteArray wav("RIFF");
    const auto put32 = [&wav](quint32 v) {
        for (int i = 0; i < 4; ++i)
            wav.append(char(v >> (8 * i)));
    };
    const auto put16 = [&wav](quint16 v) { wav.append(char(v)).append(char(v >> 8)); };
    // The RIFF size counts everything after this field: 36 header bytes plus the data, 8036 here.
    put32(36 + Bytes);
    wav.append("WAVEfmt ");
    // The fmt chunk is 16 bytes: format 1 (PCM), 1 channel, rate, byte rate, block align 1 and 8
    // bits per sample.
    put32(16);
    put16(1);
    put16(1);
    put32(Rate);
    put32(Rate);
    put16(1);
    put16(8);
    wav.append("data");
    put32(Bytes);
    // Unsigned 8-bit samples are silent at 128, not at 0.
    wav.append(QByteArray(Bytes, char(128)));
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(wav);
}

inline void WriteBackground(TBackground &background, unsigned colour)
{
    background.color = colour;
    background.fillType = QStringLiteral("fillMax");
    background.transparency = 100;
}

// `adjust` changes the project's published values before gallery.xml is written.
inline void Write(const QString &folder, const QList<TGallerySpec> &galleries,
                  const std::function<void(TProject &)> &adjust = {})
{
    const QDir out(folder);
    out.mkpath(QStringLiteral("res"));
    TProject project;
    int number = 0;
    for (const TGallerySpec &spec : galleries) {
        // The same 1-based number becomes the gallery id and drives WriteItems' colours and
        // special items.
        ++number;
        out.mkpath(spec.Name + "/res");
        TGallery *gallery = project.galleries->Add();
        gallery->id = number;
        gallery->name = spec.Name;
        gallery->description = QStringLiteral("The gallery %1").arg(spec.Name);
        gallery->thumb = spec.Name + QStringLiteral("/gallery_thumb.jpg");
        gallery->templateXML = spec.Name + QStringLiteral("/template.xml");
        gallery->itemXML = spec.Name + QStringLiteral("/items.xml");
        WriteBackground(*gallery->background, 0x303040);
        // Thumbnail hue steps 120 degrees per gallery, so a fourth gallery repeats the first one's
        // hue.
        WritePicture(out.filePath(gallery->thumb), QSize(160, 120), QColor::fromHsv(number * 120 % 360, 120, 160),
                     spec.Name);
        WriteItems(out, number, spec);
        WriteTemplate(out, spec);
    }
    WriteBackground(*project.background, 0x202020);
    WriteSilence(out.filePath(QStringLiteral("res/music/swf_music_1.wav")));
    // The file is written through forward slashes but recorded with backslashes, as the published
    // folder keeps gallery music.
    project.musics->Add()->fileName = QStringLiteral("res\\music\\swf_music_1.wav");
    project.logo->position = QStringLiteral("bottom-left");
    project.logo->target = QStringLiteral("Current Window");
    TGallerySetting &setting = *project.setting;
    setting.swfWd = 800;
    setting.swfHt = 600;
    setting.playType = QStringLiteral("manual");
    setting.useSWFMusic = setting.loopSWFMusic = setting.useGalleryMusic = setting.loopGalleryMusic = true;
    setting.thumbnailWidth = 160;
    setting.allowKeyboard = setting.stopMusicWhenVideo = true;
    TButtons &buttons = *setting.buttons;
    buttons.gallery = buttons.play = buttons.nextItem = buttons.nextPage = buttons.fullscreen = buttons.volume =
        buttons.nextItem_big = buttons.showToolTip = true;
    if (adjust)
        adjust(project);
    project.SaveToFile(out.filePath(QStringLiteral("gallery.xml")));

    // loading.xml is written on its own after gallery.xml and is not passed through adjust.
    TPreloaderProj loading;
    loading.fileName = QStringLiteral("res/loading.swf");
    loading.backgroundColor = 0x101010;
    loading.SaveLoadingXML(out.filePath(QStringLiteral("res/loading.xml")));
}

} // namespace PublishedGalleryFixture
