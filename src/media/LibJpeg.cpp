#include "LibJpeg.h"

#include "ImageUtils.h"

#include <QIODevice>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <memory>

namespace {
constexpr qint64 ChunkBytes = 64 * 1024;
constexpr J_COLOR_SPACE Rgb32Layout = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// Reads the device in large chunks (Qt's reader asks for 4 KiB at a time) and notes when the data ends
// before libjpeg is done with it.
struct TSource
{
    jpeg_source_mgr Manager; // first, so libjpeg's pointer to it is one to the whole
    QIODevice *Device = nullptr;
    bool CutOff = false;
    std::array<JOCTET, ChunkBytes> Buffer;
};

struct TErrors
{
    jpeg_error_mgr Manager; // first, as above
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX] = {};
};

TSource &SourceOf(j_decompress_ptr info)
{
    return *reinterpret_cast<TSource *>(info->src);
}

void StartSource(j_decompress_ptr)
{
}
void EndSource(j_decompress_ptr)
{
}

boolean FillBuffer(j_decompress_ptr info)
{
    TSource &source = SourceOf(info);
    const qint64 count = source.Device->read(reinterpret_cast<char *>(source.Buffer.data()), ChunkBytes);
    if (count > 0) {
        source.Manager.next_input_byte = source.Buffer.data();
        source.Manager.bytes_in_buffer = size_t(count);
        return TRUE;
    }
    // An end marker lets libjpeg finish; the cut is reported once it has.
    static const JOCTET endMarker[] = {0xFF, JPEG_EOI};
    source.CutOff = true;
    source.Manager.next_input_byte = endMarker;
    source.Manager.bytes_in_buffer = sizeof(endMarker);
    return TRUE;
}

void SkipInput(j_decompress_ptr info, long count)
{
    TSource &source = SourceOf(info);
    if (count <= 0)
        return;
    if (size_t(count) <= source.Manager.bytes_in_buffer) {
        source.Manager.next_input_byte += count;
        source.Manager.bytes_in_buffer -= size_t(count);
        return;
    }
    const qint64 beyond = count - qint64(source.Manager.bytes_in_buffer);
    source.Manager.bytes_in_buffer = 0;
    if (source.Device->skip(beyond) < beyond)
        source.CutOff = true;
}

[[noreturn]] void JumpOut(j_common_ptr info)
{
    auto &errors = *reinterpret_cast<TErrors *>(info->err);
    info->err->format_message(info, errors.Message);
    std::longjmp(errors.Jump, 1);
}

// Warnings (damaged data libjpeg works around) pass silently, as with Qt's reader.
void IgnoreMessage(j_common_ptr)
{
}

enum class TRun {
    Decoded,
    OtherColourSpace,
    Failed,
};

// The libjpeg calls, apart from any C++ object that a jump out of libjpeg would skip.
TRun RunDecoder(jpeg_decompress_struct &info, TErrors &errors, TSource &source, int numerator, QImage &image)
{
    if (setjmp(errors.Jump))
        return TRun::Failed;
    jpeg_create_decompress(&info);
    info.src = &source.Manager;
    jpeg_read_header(&info, TRUE);
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
        return TRun::OtherColourSpace;
    info.scale_num = unsigned(numerator);
    info.scale_denom = 8;
    info.out_color_space = Rgb32Layout;
    jpeg_start_decompress(&info);
    image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (image.isNull()) {
        std::snprintf(errors.Message, sizeof(errors.Message), "there is not enough memory for its pixels.");
        return TRun::Failed;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return TRun::Decoded;
}

// Writes in large chunks to the device.
struct TDestination
{
    jpeg_destination_mgr Manager; // first, as above
    QIODevice *Device = nullptr;
    std::array<JOCTET, ChunkBytes> Buffer;
};

TDestination &DestinationOf(j_compress_ptr info)
{
    return *reinterpret_cast<TDestination *>(info->dest);
}

void StartDestination(j_compress_ptr info)
{
    TDestination &target = DestinationOf(info);
    target.Manager.next_output_byte = target.Buffer.data();
    target.Manager.free_in_buffer = target.Buffer.size();
}

boolean WriteBuffer(j_compress_ptr info)
{
    TDestination &target = DestinationOf(info);
    target.Device->write(reinterpret_cast<const char *>(target.Buffer.data()), qint64(target.Buffer.size()));
    StartDestination(info);
    return TRUE;
}

void EndDestination(j_compress_ptr info)
{
    TDestination &target = DestinationOf(info);
    const size_t used = target.Buffer.size() - target.Manager.free_in_buffer;
    target.Device->write(reinterpret_cast<const char *>(target.Buffer.data()), qint64(used));
}

constexpr int JpegQuality = 75; // Qt's writer's own default, which the pictures were always written with
constexpr double InchesPerMeter = 0.0254;

bool RunEncoder(jpeg_compress_struct &info, TErrors &errors, TDestination &target, const QImage &image)
{
    if (setjmp(errors.Jump))
        return false;
    jpeg_create_compress(&info);
    info.dest = &target.Manager;
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = 4;
    info.in_color_space = Rgb32Layout;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, JpegQuality, TRUE);
    info.density_unit = 1; // dots per inch
    info.X_density = UINT16(qRound(image.dotsPerMeterX() * InchesPerMeter));
    info.Y_density = UINT16(qRound(image.dotsPerMeterY() * InchesPerMeter));
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto row = const_cast<JSAMPROW>(image.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}
} // namespace

std::optional<QImage> DecodeJpeg(QIODevice &source, int numerator)
{
    jpeg_decompress_struct info{};
    TErrors errors;
    info.err = jpeg_std_error(&errors.Manager);
    errors.Manager.error_exit = JumpOut;
    errors.Manager.output_message = IgnoreMessage;
    auto input = std::make_unique<TSource>();
    input->Device = &source;
    input->Manager.init_source = StartSource;
    input->Manager.fill_input_buffer = FillBuffer;
    input->Manager.skip_input_data = SkipInput;
    input->Manager.resync_to_restart = jpeg_resync_to_restart;
    input->Manager.term_source = EndSource;
    QImage image;
    const TRun run = RunDecoder(info, errors, *input, numerator, image);
    jpeg_destroy_decompress(&info);
    if (input->CutOff)
        throw EImageError(QStringLiteral("the JPEG data is cut off."));
    if (run == TRun::Failed)
        throw EImageError(QString::fromLocal8Bit(errors.Message));
    if (run == TRun::OtherColourSpace)
        return std::nullopt;
    return image;
}

void EncodeJpeg(const QImage &image, QIODevice &target)
{
    Q_ASSERT(image.format() == QImage::Format_RGB32);
    jpeg_compress_struct info{};
    TErrors errors;
    info.err = jpeg_std_error(&errors.Manager);
    errors.Manager.error_exit = JumpOut;
    errors.Manager.output_message = IgnoreMessage;
    auto output = std::make_unique<TDestination>();
    output->Device = &target;
    output->Manager.init_destination = StartDestination;
    output->Manager.empty_output_buffer = WriteBuffer;
    output->Manager.term_destination = EndDestination;
    const bool encoded = RunEncoder(info, errors, *output, image);
    jpeg_destroy_compress(&info);
    if (!encoded)
        throw EImageError(QString::fromLocal8Bit(errors.Message));
}
