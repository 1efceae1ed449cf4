#pragma once

#include <QString>

// The folder beside a project file that keeps copies of its thumbnails: the file's path without its extension
// (Trip.kp has Trip beside it). Empty for a file name without a base name or without an extension, whose
// "folder" would be its own folder or the file itself.
QString CompanionFolder(const QString &projectFile);

// A gallery's folder inside the companion folder, with a trailing separator. A name that would lead out of
// it raises EInOutError.
QString CompanionGalleryFolder(const QString &companionFolder, const QString &galleryName);
