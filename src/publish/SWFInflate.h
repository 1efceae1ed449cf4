#pragma once

#include <QByteArray>
#include <QIODevice>
#include <cstdint>

// Inflates the zlib stream that follows the 8 header bytes of a "CWS" movie and returns exactly
// fileLength - 8 bytes. Memory grows only with what actually inflates, so a header that claims
// more than the data holds costs nothing. Raises EDecompressionError on damaged or short data.
QByteArray InflateMovieData(QIODevice &stream, uint32_t fileLength);
