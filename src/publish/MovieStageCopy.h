#pragma once

#include <QString>

// Copies the movie in `source`, which must begin with a movie signature, to `target` with its stage set to
// width x height pixels, compressed or not as the source was. The tags stream through a chunk at a time
// (inflated and deflated again for a compressed movie), so memory does not grow with the movie; the target
// is replaced only once whole. Raises EReadError, EDecompressionError, EConvertError or EInOutError.
void StreamMovieWithStageSize(const QString &source, const QString &target, int width, int height);
