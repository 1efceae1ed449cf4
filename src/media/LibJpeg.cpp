/*
 * Reads and writes JPEG through libjpeg on any QIODevice. Each libjpeg error is turned into a
 * longjmp back to a setjmp in RunDecoder or RunEncoder, whose callers destroy the libjpeg state
 * and throw EImageError with the formatted message. TSource and TDestination move data in 64 KiB
 * chunks; a source that ends too early is fed an end marker and reported as cut off. Decoding
 * yields a Format_RGB32 image, scaled by numerator/8, or nothing for CMYK and YCCK data; encoding
 * takes Format_RGB32 only.
 */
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
// QImage keeps RGB32 pixels as 0xffRRGGBB in native byte order, so the bytes in memory run B, G,
// R, X on little-endian machines and X, R, G, B otherwise.
constexpr J_COLOR_SPACE Rgb32Layout = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
constexpr int JpegQuality = 75; // Qt's writer's own default, which the pictures were always written with
constexpr double InchesPerMeter = 0.0254;

// libjpeg's errors jump back out of it with their text; its warnings (damaged data it works around) pass
// silently, as with Qt's reader.
struct TErrors
{
    jpeg_error_mgr Manager; // first, so libjpeg's pointer to it is one to the whole
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX] = {};

    jpeg_error_mgr *Start()
    {
        jpeg_std_error(&Manager);
        // The message is formatted before the jump, because libjpeg's state is destroyed right
        // after it.
        Manager.error_exit = [](j_common_ptr info) {
            auto &errors = *reinterpret_cast<TErrors *>(info->err);
            info->err->format_message(info, errors.Message);
            std::longjmp(errors.Jump, 1);
        };
        Manager.output_message = [](j_common_ptr) {};
        return &Manager;
    }
};

// Reads the device in large chunks (Qt's reader asks for 4 KiB at a time) and notes when the data ends before
// libjpeg is done with it.
struct TSource
{
    jpeg_source_mgr Manager; // first, as above
    QIODevice *Device = nullptr;
    bool CutOff = false;
    // 64 KiB in each source and destination object, which is why they are made on the heap.
    std::array<JOCTET, ChunkBytes> Buffer;

    explicit TSource(QIODevice &device) : Manager(), Device(&device)
    {
        Manager.init_source = [](j_decompress_ptr) {};
        Manager.fill_input_buffer = [](j_decompress_ptr info) { return Of(info).Fill(); };
        Manager.skip_input_data = [](j_decompress_ptr info, long count) { Of(info).Skip(count); };
        Manager.resync_to_restart = jpeg_resync_to_restart;
        Manager.term_source = [](j_decompress_ptr) {};
    }

    static TSource &Of(j_decompress_ptr info) { return *reinterpret_cast<TSource *>(info->src); }

    boolean Fill()
    {
        const qint64 count = Device->read(reinterpret_cast<char *>(Buffer.data()), ChunkBytes);
        if (count > 0) {
            Manager.next_input_byte = Buffer.data();
            Manager.bytes_in_buffer = size_t(count);
            return TRUE;
        }
        // An end marker lets libjpeg finish; the cut is reported once it has.
        static const JOCTET endMarker[] = {0xFF, JPEG_EOI};
        // Any read result of zero or less, an error as well as the end of the data, is treated as
        // the data ending.
        CutOff = true;
        Manager.next_input_byte = endMarker;
        Manager.bytes_in_buffer = sizeof(endMarker);
        return TRUE;
    }

    void Skip(long count)
    {
        if (count <= 0)
            return;
        // Within the buffer the skip only moves the pointer; beyond it the rest is skipped on the
        // device, and a short skip counts as cut off.
        if (size_t(count) <= Manager.bytes_in_buffer) {
            Manager.next_input_byte += count;
            Manager.bytes_in_buffer -= size_t(count);
            return;
        }
        const qint64 beyond = count - qint64(Manager.bytes_in_buffer);
        Manager.bytes_in_buffer = 0;
        if (Device->skip(beyond) < beyond)
            CutOff = true;
    }
};

// Writes to the device in large chunks; a failed write shows on the device.
struct TDestination
{
    jpeg_destination_mgr Manager; // first, as above
    QIODevice *Device = nullptr;
    std::array<JOCTET, ChunkBytes> Buffer;

    explicit TDestination(QIODevice &device) : Manager(), Device(&device)
    {
        Manager.init_destination = [](j_compress_ptr info) { Of(info).Restart(); };
        Manager.empty_output_buffer = [](j_compress_ptr info) {
            // libjpeg calls this only when the buffer is full, so the whole buffer is written.
            Of(info).WriteOut(ChunkBytes);
            return TRUE;
        };
        Manager.term_destination = [](j_compress_ptr info) {
            TDestination &target = Of(info);
            // At the end only the used part is written: a 64 KiB buffer with 1,000 bytes still
            // free writes 64,536 bytes.
            target.WriteOut(qint64(target.Buffer.size() - target.Manager.free_in_buffer));
        };
    }

    static TDestination &Of(j_compress_ptr info) { return *reinterpret_cast<TDestination *>(info->dest); }

    void Restart()
    {
        Manager.next_output_byte = Buffer.data();
        Manager.free_in_buffer = Buffer.size();
    }

    void WriteOut(qint64 count)
    {
        Device->write(reinterpret_cast<const char *>(Buffer.data()), count);
        Restart();
    }
};

enum class TRun {
    Done,
    OtherColourSpace,
    Failed,
};

// The libjpeg calls, apart from any C++ object that a jump out of libjpeg would skip.
TRun RunDecoder(jpeg_decompress_struct &info, TErrors &errors, TSource &source, int numerator, QImage &image)
{
    // setjmp returns nonzero when error_exit jumps back here, and the run then reports Failed.
    if (setjmp(errors.Jump))
        return TRun::Failed;
    jpeg_create_decompress(&info);
    info.src = &source.Manager;
    jpeg_read_header(&info, TRUE);
    // Such data is not decoded here; the caller gets no image and can take another path.
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
        return TRun::OtherColourSpace;
    // libjpeg scales by scale_num/8: numerator 4 turns 4000 x 3000 into 2000 x 1500, and 8 keeps
    // the full size.
    info.scale_num = unsigned(numerator);
    info.scale_denom = 8;
    info.out_color_space = Rgb32Layout;
    jpeg_start_decompress(&info);
    image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (image.isNull()) {
        std::snprintf(errors.Message, sizeof(errors.Message), "there is not enough memory for its pixels.");
        return TRun::Failed;
    }
    // Each scanline is decoded straight into its row of the image, with no copy between them.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return TRun::Done;
}

TRun RunEncoder(jpeg_compress_struct &info, TErrors &errors, TDestination &target, const QImage &image)
{
    if (setjmp(errors.Jump))
        return TRun::Failed;
    jpeg_create_compress(&info);
    info.dest = &target.Manager;
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = 4;
    info.in_color_space = Rgb32Layout;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, JpegQuality, TRUE);
    info.density_unit = 1; // dots per inch
    // QImage keeps dots per metre; 3780 of them times 0.0254 gives 96.012, rounded to 96 dots per
    // inch.
    info.X_density = UINT16(qRound(image.dotsPerMeterX() * InchesPerMeter));
    info.Y_density = UINT16(qRound(image.dotsPerMeterY() * InchesPerMeter));
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto row = const_cast<JSAMPROW>(image.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return TRun::Done;
}
} // namespace

std::optional<QImage> DecodeJpeg(QIODevice &source, int numerator)
{
    TErrors errors;
    jpeg_decompress_struct info{};
    info.err = errors.Start();
    const auto input = std::make_unique<TSource>(source);
    QImage image;
    const TRun run = RunDecoder(info, errors, *input, numerator, image);
    // Destroyed on every path, whether the run finished, failed or stopped at the colour space.
    jpeg_destroy_decompress(&info);
    // Checked before the failure, so truncated data reports the cut even when libjpeg also raised
    // an error about it.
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
    TErrors errors;
    jpeg_compress_struct info{};
    info.err = errors.Start();
    const auto output = std::make_unique<TDestination>(target);
    // On failure the compressor is destroyed before throwing; any data already written stays on
    // the device.
    if (RunEncoder(info, errors, *output, image) == TRun::Failed) {
        jpeg_destroy_compress(&info);
        throw EImageError(QString::fromLocal8Bit(errors.Message));
    }
    jpeg_destroy_compress(&info);
}
