#pragma once

#include <QFile>
#include <QString>

// Opens a file of the published folder for reading, never through a symbolic link and only when it is a
// regular file, so a link put in its place after the folder was read hands out nothing. The file owns the
// descriptor. Raises EInOutError naming the file.
void OpenPublishedFile(QFile &file, const QString &path);
