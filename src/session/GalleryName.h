#pragma once

#include <QString>

// Gallery names become folder names in the working folder and in the published output.
// Empty when `name` is a single safe folder name; otherwise a message telling the user why not:
// empty, leading or trailing spaces, "/" or "\", "." or "..", control characters, too long, or a name
// the working folder uses for the program's own files (letter case ignored).
QString GalleryNameProblem(const QString &name);

// "The name "<name>" already exists, please use another one."
QString DuplicateGalleryNameMessage(const QString &name);
