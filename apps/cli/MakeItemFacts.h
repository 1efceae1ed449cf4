#pragma once

#include <QDateTime>
#include <QString>

// What make reads from a picture itself. Each is the one place that decides it, so richer sources (the date
// a photo was taken, the caption in its metadata) replace them here alone.

// When the picture was taken, for sorting by date: for now the file's modification time.
QDateTime ItemTakenTime(const QString &file);

// The caption the picture carries (for now a PNG's description or title); empty when none.
QString PictureCaption(const QString &file);
