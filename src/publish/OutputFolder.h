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
// The project file's name without its extension; empty for the untitled project ("Temp.kp") or a blank name.
QString ProjectName(const QString &projectFileName);
// Proposed output name: the project's name, "My_Gallery" for the untitled project or a blank name.
QString ProposedOutputName(const QString &projectFileName);

// What an output folder must keep clear of: the project's own files and the program's folders.
struct TProtectedFolders
{
    QString ProjectFile;
    QStringList ProgramFolders; // the working folders and the installation folder
    QString HomeFolder;
};
// Why `folder` must not be emptied for a publish (a filesystem root; a folder holding the home folder, the
// project file or one of the program's folders; the companion folder or a folder holding or inside it), or
// an empty text when it may. Symbolic links are followed before comparing.
QString EmptyingRefusal(const QString &folder, const TProtectedFolders &protectedFolders);
