#include "HeifPicture.h"

#include "ImageUtils.h"

#include <QFile>
#include <algorithm>
#include <libheif/heif.h>
#include <memory>
#include <vector>

namespace {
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
} // namespace

THeifKind HeifKindOf(const QByteArray &head)
{
    const auto *bytes = reinterpret_cast<const uint8_t *>(head.constData());
    const int size = int(std::min<qsizetype>(head.size(), 64));
    if (size < 12 || heif_check_filetype(bytes, size) == heif_filetype_no)
        return THeifKind::None;
    const heif_brand2 brand = heif_read_main_brand(bytes, size);
    const bool av1 = brand == heif_fourcc_to_brand("avif") || brand == heif_fourcc_to_brand("avis") ||
                     heif_has_compatible_brand(bytes, size, "avif") == 1;
    return av1 ? THeifKind::Av1 : THeifKind::Hevc;
}

THeifKind HeifKindOfFile(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? HeifKindOf(in.read(64)) : THeifKind::None;
}

THeifPicture::THeifPicture(QByteArray data) : FData(std::move(data)), FContext(heif_context_alloc())
{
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
        if (heif_image_handle_get_thumbnail(FPrimary, id, &candidate).code != heif_error_Ok)
            continue;
        THandlePtr owned(candidate);
        const QSize size = HandleSize(candidate);
        const bool covers = size.width() >= needed.width() && size.height() >= needed.height();
        const bool sameShape = (size.width() >= size.height()) == (FSize.width() >= FSize.height());
        if (covers && sameShape && (!best || size.width() < HandleSize(best.get()).width()))
            best = std::move(owned);
    }
    return best.release();
}

QImage THeifPicture::Decode(QSize needed) const
{
    if (const THandlePtr thumbnail{ThumbnailCovering(needed)})
        return DecodeHandle(thumbnail.get());
    return DecodeHandle(FPrimary);
}

QImage THeifPicture::DecodeHandle(heif_image_handle *handle) const
{
    const bool alpha = heif_image_handle_has_alpha_channel(handle);
    heif_image *image = nullptr;
    Check(heif_decode_image(handle, &image, heif_colorspace_RGB,
                            alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr));
    int stride = 0;
    const uint8_t *pixels = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
    const int width = heif_image_get_primary_width(image);
    const int height = heif_image_get_primary_height(image);
    if (!pixels || width <= 0 || height <= 0) {
        heif_image_release(image);
        throw EImageError(QStringLiteral("libheif gave no pixels."));
    }
    // The pixels stay libheif's until the one conversion into the kept layout.
    const QImage wrapped(
        pixels, width, height, stride, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888,
        [](void *decoded) { heif_image_release(static_cast<heif_image *>(decoded)); }, image);
    return wrapped.convertToFormat(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}
