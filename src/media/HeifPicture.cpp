/*
 * Decodes the primary picture of a HEIF file held in memory with libheif. The constructor reads
 * the container and keeps the primary handle and its size. Decode then picks the smallest
 * thumbnail of the same shape that covers the request. An opaque picture goes through one swscale
 * pass from its YCbCr 4:2:0 planes to a reduced RGB size. Libheif's own RGB conversion handles
 * alpha and any matrix swscale lacks. Handles, images and options sit in unique_ptr deleters, so
 * libheif objects are released when anything throws.
 */
#include "HeifPicture.h"

#include "FFmpegLib.h"
#include "ImageUtils.h"

#include <algorithm>
#include <libheif/heif.h>
#include <memory>
#include <optional>
#include <vector>

namespace {
// Turns any libheif error into EImageError carrying libheif's message with a full stop added.
void Check(const heif_error &error)
{
    if (error.code != heif_error_Ok)
        throw EImageError(QString::fromUtf8(error.message) + QLatin1Char('.'));
}

QSize HandleSize(const heif_image_handle *handle)
{
    return {heif_image_handle_get_width(handle), heif_image_handle_get_height(handle)};
}

struct THandleRelease
{
    void operator()(heif_image_handle *handle) const { heif_image_handle_release(handle); }
};
using THandlePtr = std::unique_ptr<heif_image_handle, THandleRelease>;
struct TImageRelease
{
    void operator()(heif_image *image) const { heif_image_release(image); }
};
using TImagePtr = std::unique_ptr<heif_image, TImageRelease>;
struct TOptionsFree
{
    void operator()(heif_decoding_options *options) const { heif_decoding_options_free(options); }
};

TImagePtr Decoded(heif_image_handle *handle, heif_colorspace colourspace, heif_chroma chroma)
{
    const std::unique_ptr<heif_decoding_options, TOptionsFree> options(heif_decoding_options_alloc());
    // Sources above 8 bits per channel come out as 8-bit samples, which the 8-bit YUV420P input
    // and the 8-bit Qt formats below expect.
    options->convert_hdr_to_8bit = 1;
    heif_image *image = nullptr;
    Check(heif_decode_image(handle, &image, colourspace, chroma, options.get()));
    return TImagePtr(image);
}

// The matrix and range the file gives its colours, as libheif's own conversion takes them (BT.601, full range
// when the file says nothing); nothing for the matrices swscale does not know (RGB stored as it is, YCgCo).
std::optional<std::pair<int, bool>> ColourMatrix(const heif_image *image, const heif_image_handle *handle)
{
    // libheif may hand out a profile together with an error code: whatever it hands out is freed.
    const auto profile = [](const auto &get) -> heif_color_profile_nclx * {
        heif_color_profile_nclx *nclx = nullptr;
        if (get(&nclx).code == heif_error_Ok)
            return nclx;
        heif_nclx_color_profile_free(nclx);
        return nullptr;
    };
    heif_color_profile_nclx *nclx =
        profile([&](heif_color_profile_nclx **out) { return heif_image_get_nclx_color_profile(image, out); });
    // The decoded image's own profile is tried first, then the one the handle carries.
    if (!nclx)
        nclx = profile(
            [&](heif_color_profile_nclx **out) { return heif_image_handle_get_nclx_color_profile(handle, out); });
    if (!nclx)
        return std::pair(SWS_CS_ITU601, true);
    const bool fullRange = nclx->full_range_flag != 0;
    const heif_matrix_coefficients coefficients = nclx->matrix_coefficients;
    heif_nclx_color_profile_free(nclx);
    switch (coefficients) {
    case heif_matrix_coefficients_ITU_R_BT_709_5:
        return std::pair(SWS_CS_ITU709, fullRange);
    case heif_matrix_coefficients_unspecified:
    case heif_matrix_coefficients_ITU_R_BT_470_6_System_B_G:
    case heif_matrix_coefficients_ITU_R_BT_601_6:
        return std::pair(SWS_CS_ITU601, fullRange);
    case heif_matrix_coefficients_ITU_R_BT_2020_2_non_constant_luminance:
        return std::pair(SWS_CS_BT2020, fullRange);
    default:
        return std::nullopt;
    }
}

// The largest halving (down to an eighth) of `size` that still covers `needed`.
QSize ReducedSize(QSize size, QSize needed)
{
    // Divisors 8, 4 and 2 are tried in turn. For example, 4000 x 3000 with needed 800 x 600 gives
    // 500 x 375 at 8, which is too small, then 1000 x 750 at 4, which is returned. A request above
    // half the size keeps the full size.
    for (int divisor = 8; divisor > 1; divisor /= 2)
        if (size.width() / divisor >= needed.width() && size.height() / divisor >= needed.height())
            return size / divisor;
    return size;
}
} // namespace

// FData is declared and so initialised before the context, so the read without copy points at
// bytes the object keeps for its whole life.
THeifPicture::THeifPicture(QByteArray data) : FData(std::move(data)), FContext(heif_context_alloc())
{
    if (!FContext)
        throw EImageError(QStringLiteral("there is not enough memory to read it."));
    // A throwing constructor gets no destructor call, so the catch frees the handle and context
    // itself before rethrowing.
    try {
        Check(heif_context_read_from_memory_without_copy(FContext, FData.constData(), size_t(FData.size()), nullptr));
        Check(heif_context_get_primary_image_handle(FContext, &FPrimary));
        FSize = HandleSize(FPrimary);
        if (FSize.isEmpty())
            throw EImageError(QStringLiteral("the picture has no size."));
    } catch (...) {
        Release();
        throw;
    }
}

THeifPicture::~THeifPicture()
{
    Release();
}

void THeifPicture::Release()
{
    // The constructor may fail before the primary handle is set, so it is checked before release.
    if (FPrimary)
        heif_image_handle_release(FPrimary);
    FPrimary = nullptr;
    heif_context_free(FContext);
    FContext = nullptr;
}

// The smallest thumbnail that covers `needed`, shaped as the picture is (a thumbnail turned otherwise is not used).
heif_image_handle *THeifPicture::ThumbnailCovering(QSize needed) const
{
    const int count = heif_image_handle_get_number_of_thumbnails(FPrimary);
    if (count <= 0)
        return nullptr;
    std::vector<heif_item_id> ids(static_cast<size_t>(count));
    heif_image_handle_get_list_of_thumbnail_IDs(FPrimary, ids.data(), count);
    THandlePtr best;
    for (heif_item_id id : ids) {
        heif_image_handle *candidate = nullptr;
        // A thumbnail libheif cannot open is skipped rather than failing the decode.
        if (heif_image_handle_get_thumbnail(FPrimary, id, &candidate).code != heif_error_Ok)
            continue;
        // Each candidate is owned at once, so every one not kept as best is released at the end of
        // its pass.
        THandlePtr owned(candidate);
        const QSize size = HandleSize(candidate);
        const bool covers = size.width() >= needed.width() && size.height() >= needed.height();
        // Landscape-or-square is compared with portrait: a 160 x 120 thumbnail of a 4000 x 3000
        // picture qualifies, a 120 x 160 one does not. Among those that qualify, the narrowest
        // wins.
        const bool sameShape = (size.width() >= size.height()) == (FSize.width() >= FSize.height());
        if (covers && sameShape && (!best || size.width() < HandleSize(best.get()).width()))
            best = std::move(owned);
    }
    // The caller takes ownership of the handle; null when no thumbnail qualifies.
    return best.release();
}

QImage THeifPicture::Decode(QSize needed) const
{
    // The thumbnail handle lives, and is released, around the whole decode; FPrimary stays owned
    // by the object.
    const THandlePtr thumbnail(ThumbnailCovering(needed));
    heif_image_handle *handle = thumbnail ? thumbnail.get() : FPrimary;
    // A null result from the swscale path falls through to libheif's conversion, which also serves
    // every picture with alpha.
    if (!heif_image_handle_has_alpha_channel(handle))
        if (QImage opaque = DecodeOpaque(handle, needed); !opaque.isNull())
            return opaque;
    return DecodeThroughLibheif(handle);
}

// The planes as stored go through one pass of swscale that turns them into RGB and shrinks them to the largest
// halving that still covers `needed`: a full-size RGB picture is never made. Null for colours swscale cannot
// convert.
QImage THeifPicture::DecodeOpaque(heif_image_handle *handle, QSize needed) const
{
    // Requesting 4:2:0 has libheif deliver three planes laid out as AV_PIX_FMT_YUV420P expects.
    const TImagePtr image = Decoded(handle, heif_colorspace_YCbCr, heif_chroma_420);
    const QSize size(heif_image_get_width(image.get(), heif_channel_Y),
                     heif_image_get_height(image.get(), heif_channel_Y));
    const uint8_t *planes[4] = {};
    int strides[4] = {};
    const heif_channel channels[3] = {heif_channel_Y, heif_channel_Cb, heif_channel_Cr};
    for (int i = 0; i < 3; ++i)
        planes[i] = heif_image_get_plane_readonly(image.get(), channels[i], &strides[i]);
    if (size.isEmpty() || !planes[0] || !planes[1] || !planes[2])
        throw EImageError(QStringLiteral("libheif gave no pixels."));
    const auto colours = ColourMatrix(image.get(), handle);
    if (!colours)
        return {};
    const QSize reduced = ReducedSize(size, needed);
    QImage result = SwsTargetImage(reduced, QImage::Format_RGB32);
    const TSwsContextPtr converter(sws_getContext(size.width(), size.height(), AV_PIX_FMT_YUV420P, reduced.width(),
                                                  reduced.height(), AV_PIX_FMT_BGRA, SWS_AREA, nullptr, nullptr,
                                                  nullptr));
    if (result.isNull() || !converter)
        throw EImageError(QStringLiteral("there is not enough memory for its pixels."));
    const auto [matrix, fullRange] = *colours;
    // Source coefficients and range come from the file. The target uses swscale's default matrix
    // at full range, brightness 0, and contrast and saturation of 1 << 16, which is 1.0 in 16.16
    // fixed point.
    sws_setColorspaceDetails(converter.get(), sws_getCoefficients(matrix), fullRange ? 1 : 0,
                             sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
    uint8_t *const target[4] = {result.bits(), nullptr, nullptr, nullptr};
    const int targetStride[4] = {int(result.bytesPerLine()), 0, 0, 0};
    // sws_scale returns the number of output rows written; anything short of the reduced height is
    // a failure.
    if (sws_scale(converter.get(), planes, strides, 0, size.height(), target, targetStride) != reduced.height())
        throw EImageError(QStringLiteral("its colours could not be converted."));
    return result;
}

QImage THeifPicture::DecodeThroughLibheif(heif_image_handle *handle) const
{
    const bool alpha = heif_image_handle_has_alpha_channel(handle);
    TImagePtr image =
        Decoded(handle, heif_colorspace_RGB, alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB);
    int stride = 0;
    const uint8_t *pixels = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int width = heif_image_get_primary_width(image.get());
    const int height = heif_image_get_primary_height(image.get());
    if (!pixels || width <= 0 || height <= 0)
        throw EImageError(QStringLiteral("libheif gave no pixels."));
    // The pixels stay libheif's until the one conversion into the kept layout.
    const QImage wrapped(
        pixels, width, height, stride, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888,
        [](void *decoded) { heif_image_release(static_cast<heif_image *>(decoded)); }, image.release());
    // The wrapper's cleanup function now owns the libheif image and releases it when wrapped goes
    // out of scope, after convertToFormat has made the copy that is returned.
    return wrapped.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}
