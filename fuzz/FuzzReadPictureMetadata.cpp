#include "media/PictureMetadata.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// Any bytes read as a tagged picture give fields or nothing, never an exception or a crash; a date that comes
// out has the one form the item list sorts by.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const TPictureMetadata metadata = ReadPictureMetadata(bytes);
    if (!metadata.DateTaken.isEmpty() && metadata.DateTaken.size() != 19)
        __builtin_trap();
    const QString date = CaptureDateText(QString::fromUtf8(bytes));
    if (!date.isEmpty() && date.size() != 19)
        __builtin_trap();
    return 0;
}
