#pragma once

#include <QByteArray>
#include <QString>

// What the first bytes of a file say about it as a HEIF container: the one test every reader of HEIF files uses.
enum class THeifKind {
    None, // not a HEIF file
    Hevc, // HEIC/HEIF: HEVC-coded, which browsers do not show
    Av1,  // AVIF: AV1-coded, which browsers show
};

// Needs at least the first 12 bytes of the file; more make no difference.
THeifKind HeifKindOf(const QByteArray &head);
// Reads the file's first bytes; None for anything that cannot be read.
THeifKind HeifKindOfFile(const QString &file);
