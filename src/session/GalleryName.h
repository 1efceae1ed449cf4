#pragma once

#include <QString>

// Gallery names become folder names in the working folder and in the published output.
// Empty when `name` is a single safe folder name; otherwise a message telling the user why not:
// empty, leading or trailing spaces, "/" or "\", "." or "..", control characters, too long.
QString GalleryNameProblem(const QString &name);

// "The name "<name>" already exists, please use another one."
QString DuplicateGalleryNameMessage(const QString &name);
