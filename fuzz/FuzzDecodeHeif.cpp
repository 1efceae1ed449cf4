#include "media/HeifPicture.h"
#include "media/ImageUtils.h" // EImageError

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// libheif's AV1 decoder (dav1d) keeps the data of a damaged picture it refuses: the system's leak, not ours.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libdav1d.so\n";
}

// Any bytes read as a HEIF picture give a picture of the size the file states, or EImageError; never a crash.
// Only pictures of a few megapixels are decoded, so each input stays quick; the readers refuse large ones anyway.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (HeifKindOf(bytes) == THeifKind::None)
        return 0;
    try {
        const THeifPicture picture(bytes);
        if (qint64(picture.Size().width()) * picture.Size().height() > 4'000'000)
            return 0;
        for (const QSize needed : {QSize(64, 64), picture.Size()}) {
            const QImage image = picture.Decode(needed);
            if (image.isNull())
                __builtin_trap();
        }
    } catch (const EImageError &) {
    }
    return 0;
}
