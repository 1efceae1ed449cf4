#pragma once

#include "platform/Prompt.h"

#include <QString>

inline const QString MovieMissingText = QStringLiteral(" do not exists.");
inline const QString NotAMovieText = QStringLiteral(" is not a SWF File.");

// Copies a movie to target with a new stage size in pixels, compressed or not as the source was.
// A missing source or one without the ".swf" extension is shown through the prompt and nothing is
// written; the result tells the caller whether the target was written.
bool CopyMovieWithStageSize(const QString &source, const QString &target, int width, int height, IPrompt &prompt);
