#pragma once

#include <QString>
#include <QStringList>

// Why `name` cannot name an output folder under the chosen path (empty, a path separator, "." or ".."),
// or an empty text when it can.
QString OutputNameError(const QString &name);
// The output folder for the name under `path`, with a trailing separator.
QString OutputFolderPath(const QString &path, const QString &name);
// The movie of a publish into `outputFolder`: the name with the extension ".swf" (a.b becomes a.swf).
QString OutputExportFile(const QString &outputFolder, const QString &name);
// False when emptying `folder` would delete a filesystem root, the home folder itself, or a folder that
// holds (or is) one of `kept`; symbolic links are followed before comparing.
bool MayEmptyFolder(const QString &folder, const QStringList &kept, const QString &homeFolder);
