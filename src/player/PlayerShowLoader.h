#pragma once

#include "PlayerFiles.h"
#include "PlayerShow.h"

// Reads a gallery's published files into what the player shows: "gallery.xml", each gallery's
// "items.xml" and "template.xml", and "res/loading.xml" beside "gallery.xml". Paths in the files are
// absolute (the working folder) or relative to the published folder, which is the folder of
// "gallery.xml"; a relative path missing there is looked for beside the file that names it.
// A missing or malformed "gallery.xml" raises; a gallery whose own files are bad is logged and shown
// without items (or with the default template) so the rest of the show still plays.
// The files are read from `files`.
TPlayerShow LoadPlayerShow(const QString &galleryXmlPath, const TPlayerFiles &files = *LoosePlayerFiles());

// The preloader described by "res/loading.xml" beside "gallery.xml"; defaults when it is missing or bad.
TPlayerPreloader LoadPreloaderNear(const QString &galleryXmlPath, const TPlayerFiles &files = *LoosePlayerFiles());

// A path from a gallery file made absolute: web addresses and absolute paths stay; "\" becomes "/";
// a relative path is taken from `rootFolder`, or from `documentFolder` when only there it exists.
QString ResolvePlayerPath(const QString &path, const QString &rootFolder, const QString &documentFolder,
                          const TPlayerFiles &files = *LoosePlayerFiles());
