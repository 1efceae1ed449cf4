/*
 * Encodes QImage pictures as GIF bytes in memory. Each picture is reduced to a palette by
 * libimagequant with full dithering. Palette entries with alpha below 128 all collapse onto the
 * first such entry, since GIF allows only one transparent index. A still picture is written with
 * one global colour map; an animation has no global map, writes an endless-loop extension once,
 * then a control block and a local colour map for each frame. WriteGifBytes opens the encoder on a
 * QByteArray through AppendOutput and closes it again even when writing throws.
 */
#include "GifEncoder.h"

#include "ImageUtils.h"

#include <gif_lib.h>
#include <libimagequant.h>
#include <memory>
#include <vector>

namespace {
constexpr int TransparentBelow = 128;

struct TLiqDeleter
{
    void operator()(liq_attr *attr) const { liq_attr_destroy(attr); }
    void operator()(liq_image *image) const { liq_image_destroy(image); }
    void operator()(liq_result *result) const { liq_result_destroy(result); }
};

struct TIndexedImage
{
    std::vector<GifColorType> Colours;
    std::vector<GifPixelType> Pixels;
    int Transparent = -1;
};

[[noreturn]] void Fail(const QString &reason)
{
    throw EImageError(QStringLiteral("Cannot write the GIF picture: %1").arg(reason));
}

TIndexedImage Quantize(const QImage &source)
{
    // Each RGBA8888 pixel is four bytes, so rows carry no padding and the buffer is the contiguous
    // width*height*4 bytes that liq_image_create_rgba reads. Because rgba is declared before
    // image, it is destroyed after it.
    const QImage rgba = source.convertToFormat(QImage::Format_RGBA8888);
    std::unique_ptr<liq_attr, TLiqDeleter> attr(liq_attr_create());
    if (!attr)
        Fail(QStringLiteral("the palette could not be made."));
    std::unique_ptr<liq_image, TLiqDeleter> image(
        liq_image_create_rgba(attr.get(), rgba.constBits(), rgba.width(), rgba.height(), 0));
    liq_result *rawResult = nullptr;
    if (!image || liq_image_quantize(image.get(), attr.get(), &rawResult) != LIQ_OK)
        Fail(QStringLiteral("the palette could not be made."));
    std::unique_ptr<liq_result, TLiqDeleter> result(rawResult);
    // The level is set on the result before remapping, so it governs how pixels are mapped below.
    liq_set_dithering_level(result.get(), 1.0f);

    TIndexedImage indexed;
    indexed.Pixels.resize(size_t(rgba.width()) * size_t(rgba.height()));
    if (liq_write_remapped_image(result.get(), image.get(), indexed.Pixels.data(), indexed.Pixels.size()) != LIQ_OK)
        Fail(QStringLiteral("the picture could not be mapped to its palette."));
    const liq_palette *palette = liq_get_palette(result.get());
    std::vector<bool> isTransparent(palette->count);
    for (unsigned i = 0; i < palette->count; ++i) {
        const liq_color &colour = palette->entries[i];
        indexed.Colours.push_back({colour.r, colour.g, colour.b});
        // Alpha below 128 counts as see-through; Transparent stays -1 when no entry qualifies.
        isTransparent[i] = colour.a < TransparentBelow;
        if (isTransparent[i] && indexed.Transparent < 0)
            indexed.Transparent = int(i);
    }
    // GIF knows one transparent entry: every see-through colour becomes that one.
    if (indexed.Transparent >= 0)
        for (GifPixelType &pixel : indexed.Pixels)
            if (isTransparent[pixel])
                pixel = GifPixelType(indexed.Transparent);
    return indexed;
}

// Output callback: UserData is the QByteArray handed to EGifOpen, and returning the full length
// tells giflib that every byte was taken.
int AppendOutput(GifFileType *gif, const GifByteType *data, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}

// Returns the smallest power of two, at least 2, that holds `colours`, as a GIF colour map
// requires: 1 gives 2, 5 gives 8, and 256 stays 256.
int PaletteSizeFor(size_t colours)
{
    int size = 2;
    while (size_t(size) < colours)
        size *= 2;
    return size;
}

void Check(int status, GifFileType *gif)
{
    if (status != GIF_OK)
        Fail(QString::fromUtf8(GifErrorString(gif->Error)));
}

using TColourMap = std::unique_ptr<ColorMapObject, void (*)(ColorMapObject *)>;

TColourMap MakeColourMap(const TIndexedImage &indexed)
{
    std::vector<GifColorType> colours = indexed.Colours;
    // The padding entries are black, and no pixel refers to them.
    colours.resize(PaletteSizeFor(colours.size()), GifColorType{0, 0, 0});
    TColourMap map(GifMakeMapObject(int(colours.size()), colours.data()), GifFreeMapObject);
    if (!map)
        Fail(QStringLiteral("the palette could not be stored."));
    return map;
}

void PutControl(GifFileType *gif, int transparent, int delayMs)
{
    // GIF counts delays in hundredths of a second, so 250 ms becomes 25 and anything under 10 ms
    // becomes 0. A transparent value of -1 marks that no entry is transparent.
    GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, delayMs / 10, transparent};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension), gif);
}

void PutPixels(GifFileType *gif, const TIndexedImage &indexed, int width, int height, const ColorMapObject *localMap)
{
    Check(EGifPutImageDesc(gif, 0, 0, width, height, false, localMap), gif);
    auto *pixels = const_cast<GifPixelType *>(indexed.Pixels.data());
    for (int y = 0; y < height; ++y)
        Check(EGifPutLine(gif, pixels + size_t(y) * size_t(width), width), gif);
}

void WriteGif(GifFileType *gif, const TIndexedImage &indexed, int width, int height)
{
    const TColourMap map = MakeColourMap(indexed);
    // Selects GIF89, which the graphics control extension needs.
    if (indexed.Transparent >= 0)
        EGifSetGifVersion(gif, true);
    Check(EGifPutScreenDesc(gif, width, height, 8, 0, map.get()), gif);
    if (indexed.Transparent >= 0)
        PutControl(gif, indexed.Transparent, 0);
    // nullptr: the picture uses the global map given to the screen descriptor.
    PutPixels(gif, indexed, width, height, nullptr);
}

// The application extension that makes viewers play the frames again and again.
void PutEndlessLoop(GifFileType *gif)
{
    static const GifByteType name[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loop[] = {1, 0, 0};
    Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), gif);
    Check(EGifPutExtensionBlock(gif, sizeof name, name), gif);
    Check(EGifPutExtensionBlock(gif, sizeof loop, loop), gif);
    Check(EGifPutExtensionTrailer(gif), gif);
}

void WriteAnimation(GifFileType *gif, const QList<QImage> &frames, int delayMs)
{
    const QSize size = frames.first().size();
    EGifSetGifVersion(gif, true);
    // There is no global colour map; each frame brings its own to PutPixels.
    Check(EGifPutScreenDesc(gif, size.width(), size.height(), 8, 0, nullptr), gif);
    PutEndlessLoop(gif);
    for (const QImage &frame : frames) {
        // A null frame after the first has size 0x0, so it also fails here.
        if (frame.size() != size)
            Fail(QStringLiteral("the frames differ in size."));
        const TIndexedImage indexed = Quantize(frame);
        const TColourMap map = MakeColourMap(indexed);
        PutControl(gif, indexed.Transparent, delayMs);
        PutPixels(gif, indexed, size.width(), size.height(), map.get());
    }
}

template <class TWrite> QByteArray WriteGifBytes(TWrite write)
{
    QByteArray output;
    int error = 0;
    GifFileType *gif = EGifOpen(&output, AppendOutput, &error);
    if (!gif)
        Fail(QString::fromUtf8(GifErrorString(error)));
    try {
        write(gif);
    } catch (...) {
        // The close status is ignored here, so the original exception goes on unchanged.
        EGifCloseFile(gif, &error);
        throw;
    }
    if (EGifCloseFile(gif, &error) != GIF_OK)
        Fail(QString::fromUtf8(GifErrorString(error)));
    return output;
}
} // namespace

QByteArray EncodeGif(const QImage &image)
{
    if (image.isNull())
        Fail(QStringLiteral("the picture is empty."));
    const TIndexedImage indexed = Quantize(image);
    return WriteGifBytes([&](GifFileType *gif) { WriteGif(gif, indexed, image.width(), image.height()); });
}

QByteArray EncodeAnimatedGif(const QList<QImage> &frames, int delayMs)
{
    // Only the first frame is checked for null here; later frames are caught by the size check in
    // WriteAnimation.
    if (frames.isEmpty() || frames.first().isNull())
        Fail(QStringLiteral("the animation has no picture."));
    return WriteGifBytes([&](GifFileType *gif) { WriteAnimation(gif, frames, delayMs); });
}
