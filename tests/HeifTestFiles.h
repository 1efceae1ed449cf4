#pragma once

// Phone-style pictures for the tests: HEIC files with their own turn, as libheif writes them, and the
// command-line encoder of libheif for AVIF and plain HEIC.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <libheif/heif.h>

namespace HeifTest {
// A landscape picture, red on its left half and blue on its right: turned a quarter clockwise, red is on top.
inline QImage RedLeftBlueRight(QSize size)
{
    QImage image(size, QImage::Format_RGB888);
    image.fill(Qt::blue);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            image.setPixelColor(x, y, Qt::red);
    return image;
}

// An EXIF block (TIFF header and one entry) that says the picture is to be turned a quarter clockwise.
inline QByteArray ExifTurnedClockwise()
{
    return QByteArray("II\x2A\0\x08\0\0\0", 8) + QByteArray("\x01\0", 2) + QByteArray("\x12\x01\x03\0\x01\0\0\0", 8) +
           QByteArray("\x06\0\0\0", 4) + QByteArray(4, '\0');
}

// A JPEG of the picture as stored, whose EXIF block says it is to be turned a quarter clockwise.
inline QByteArray JpegTurnedClockwise(const QImage &picture)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 95);
    const QByteArray exif = QByteArray("Exif\0\0", 6) + ExifTurnedClockwise();
    const int length = int(exif.size()) + 2;
    return jpeg.left(2) + QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + exif + jpeg.mid(2);
}

inline void Check(const heif_error &error)
{
    ASSERT_EQ(error.code, heif_error_Ok) << error.message;
}

// Writes `picture` as a HEIC file stored as it is, with a turn a quarter clockwise in the file's own transform
// (irot) and the same turn in its EXIF block, as phones write a portrait photo; with a thumbnail picture of
// `thumbnailSide` pixels on its longer side when that is not 0.
inline void WritePhoneHeic(const QString &path, const QImage &picture, int thumbnailSide = 0)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    Check(heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder));
    heif_encoder_set_lossy_quality(encoder, 90);
    heif_image *image = nullptr;
    Check(heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image));
    Check(heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8));
    int stride = 0;
    uint8_t *plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < rgb.height(); ++y)
        memcpy(plane + qsizetype(y) * stride, rgb.constScanLine(y), size_t(rgb.width()) * 3);
    heif_encoding_options *options = heif_encoding_options_alloc();
    options->image_orientation = heif_orientation_rotate_90_cw;
    heif_image_handle *handle = nullptr;
    Check(heif_context_encode_image(context, image, encoder, options, &handle));
    const QByteArray exif = ExifTurnedClockwise();
    Check(heif_context_add_exif_metadata(context, handle, exif.constData(), int(exif.size())));
    if (thumbnailSide > 0) {
        heif_image_handle *thumbnail = nullptr;
        Check(heif_context_encode_thumbnail(context, image, handle, encoder, options, thumbnailSide, &thumbnail));
        heif_image_handle_release(thumbnail);
    }
    Check(heif_context_write_to_file(context, QFile::encodeName(path).constData()));
    EXPECT_GT(QFile(path).size(), 0) << path.toStdString();
    heif_image_handle_release(handle);
    heif_encoding_options_free(options);
    heif_image_release(image);
    heif_encoder_release(encoder);
    heif_context_free(context);
}

// Runs a program of libheif's command-line tools; fails the test when it does not succeed.
inline QString RunHeifTool(const QString &program, const QStringList &arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    const bool ran = tool.waitForFinished(120000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    const QString output = QString::fromUtf8(tool.readAllStandardOutput());
    EXPECT_TRUE(ran) << program.toStdString() << ": " << tool.readAllStandardError().toStdString();
    return output;
}

// Encodes a picture file (JPEG or PNG) with heif-enc; an ".avif" target gets AV1, any other HEVC.
inline void HeifEnc(const QString &source, const QString &target)
{
    RunHeifTool(QStringLiteral("heif-enc"),
                {QStringLiteral("-q"), QStringLiteral("90"), source, QStringLiteral("-o"), target});
}
} // namespace HeifTest
