/*
 * Classifies a file's leading bytes with libheif's file-type check, then tells AVIF from
 * HEVC-coded HEIF by the main brand or a compatible "avif" brand.
 */
#include "HeifKind.h"

#include <QFile>
#include <algorithm>
#include <libheif/heif.h>

THeifKind HeifKindOf(const QByteArray &head)
{
    const auto *bytes = reinterpret_cast<const uint8_t *>(head.constData());
    // Only the first 64 bytes are passed, and fewer than 12 count as not HEIF.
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
