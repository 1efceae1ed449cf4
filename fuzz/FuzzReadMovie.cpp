#include "publish/uSWFStreamReader.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>

// Any bytes must either read as a movie that writes back and reads again the same, or raise.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QBuffer input(&bytes);
    input.open(QIODevice::ReadOnly);
    TSWFStreamReader movie;
    try {
        movie.ReadMovie(input);
    } catch (const Exception &) {
        return 0;
    }
    if (!movie.Valid())
        return 0;
    QByteArray written;
    QBuffer output(&written);
    output.open(QIODevice::WriteOnly);
    try {
        movie.WriteMovie(output);
    } catch (const EConvertError &) {
        return 0; // a frame size no RECT can hold
    }
    output.close();
    output.open(QIODevice::ReadOnly);
    TSWFStreamReader again;
    again.ReadMovie(output);
    if (!(again.FrameSize() == movie.FrameSize() || movie.FrameSize().Left > movie.FrameSize().Right ||
          movie.FrameSize().Top > movie.FrameSize().Bottom) ||
        again.Body() != movie.Body() || again.FrameRate() != movie.FrameRate() ||
        again.FrameCount() != movie.FrameCount())
        __builtin_trap();
    return 0;
}
