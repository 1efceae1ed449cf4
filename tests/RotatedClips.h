#pragma once

// Clips as phones film them upright: landscape pictures stored with a display matrix that turns them.
#include "FFmpegTool.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace RotatedClips {

// The stored pictures: 96 x 48, red on the left half and blue on the right, so every turn shows.
inline const QSize StoredSize(96, 48);

// Writes a clip of `seconds` with a tone, encoded by `codecArgs` (for example {"-c:v", "libx264"}), into
// `file`, its container chosen by the extension; `rotate` (degrees, 0 for none) goes into the display matrix.
// Its stored pictures are `size` (a phone's 1920 x 1080, say), coloured as StoredSize's. Empty on success, else
// the ffmpeg error.
inline QString Make(const QString &file, int rotate, const QStringList &codecArgs = {"-c:v", "libx264"},
                    double seconds = 1.0, QSize size = StoredSize)
{
    const QString duration = QString::number(seconds);
    const QString plain = rotate == 0 ? file : file + QStringLiteral(".plain.") + file.section('.', -1);
    const QString pictures = QStringLiteral("color=c=red:s=%1x%2:r=20:d=").arg(size.width()).arg(size.height());
    const QString error =
        RunFFmpeg(QStringList{"-f", "lavfi", "-i", pictures + duration, "-f", "lavfi", "-i", "sine=f=440:d=" + duration,
                              "-vf", "drawbox=x=iw/2:y=0:w=iw/2:h=ih:color=blue:t=fill", "-pix_fmt", "yuv420p"} +
                  codecArgs + QStringList{"-shortest", plain});
    if (!error.isEmpty() || rotate == 0)
        return error;
    // Only a stream copy keeps the rotation this ffmpeg is told; an encode would apply it to the pictures.
    return RunFFmpeg({"-i", plain, "-c", "copy", "-metadata:s:v:0", "rotate=" + QString::number(rotate), file});
}

// The first picture as ffmpeg itself shows the clip (it turns by the display matrix), as a PNG `reference`.
inline QString Reference(const QString &clip, const QString &reference)
{
    return RunFFmpeg({"-i", clip, "-frames:v", "1", reference});
}

// The colours a quarter in from the top left and from the bottom right corner: what tells a turn from another.
inline QString Colours(const QImage &image)
{
    const auto name = [&](int quarters) {
        const QColor colour = image.pixelColor(image.width() * quarters / 4, image.height() * quarters / 4);
        return colour.red() > 128 && colour.blue() < 128   ? QStringLiteral("red")
               : colour.blue() > 128 && colour.red() < 128 ? QStringLiteral("blue")
                                                           : colour.name();
    };
    return name(1) + QLatin1Char('/') + name(3);
}

} // namespace RotatedClips
