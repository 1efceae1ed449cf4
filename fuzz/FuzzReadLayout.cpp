#include "publish/LayoutError.h"
#include "publish/TrailingLayout.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>

namespace {
// Every span a reader hands out lies inside the span it was given.
void CheckInside(TFileSpan part, TFileSpan within)
{
    if (part.Offset < within.Offset || part.Size < 0 || part.End() > within.End())
        __builtin_trap();
}

void ReadMerged(QBuffer &file, TFileSpan within)
{
    const TMergedLayout layout = ReadMergedLayout(file, within);
    for (const TFileSpan &part : {layout.Player, layout.ProjectorTail, layout.GalleryXml, layout.ProjectText})
        CheckInside(part, within);
    ReadSpan(file, layout.ProjectText);
    const TProjectorLayout tail = ReadProjectorLayout(file, layout.ProjectorTail);
    CheckInside(tail.Movie, layout.ProjectorTail);
    ReadSpan(file, tail.Movie);
}
} // namespace

// Any bytes read as a merged EXE, a screensaver or a projector tail either give parts inside the file or
// raise ELayoutError.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    const TFileSpan whole = WholeDevice(file);
    try {
        ReadMerged(file, whole);
    } catch (const ELayoutError &) {
    }
    try {
        const TScreensaverLayout saver = ReadScreensaverLayout(file, whole);
        CheckInside(saver.Host, whole);
        CheckInside(saver.Exe, whole);
        ReadMerged(file, saver.Exe);
    } catch (const ELayoutError &) {
    }
    try {
        CheckInside(ReadProjectorLayout(file, whole).Movie, whole);
    } catch (const ELayoutError &) {
    }
    return 0;
}
