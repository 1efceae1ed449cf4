#pragma once

#include "PublishFolders.h"

#include <QString>

class TKPProject;
class TMiniTemplate;
class TPreloaderProj;

// What the working folder's player files are built for. The live preview names the decorations by their
// working copies and keeps a copy "gallery_full.xml"; a preview run and a publish name them by the copies
// the output will hold. A publish names its music by the output's names and its own template movies;
// both kinds of preview play the editor's template variant and the music files themselves.
enum class TGalleryXmlUse {
    LivePreview,
    Preview,
    Publish,
};

// Writes the working folder's player files: the preloader movie and "res/loading.xml", each gallery's
// "items.xml" and "template.xml", and "gallery.xml". Every gallery folder is checked before anything is
// written, and "gallery.xml" is replaced last, so a failed build leaves the previous files in place.
// A missing mini template list (null) plays every template itself. Returns the path of "gallery.xml".
QString SaveProject2PublishXML(const TKPProject &project, const TPublishFolders &folders,
                               const TMiniTemplate *miniTemplates, TGalleryXmlUse use);

// Writes the preloader's "loading.xml", naming the movie by its place "res/loading.swf".
void WriteLoadingXml(const TPreloaderProj &preloader, const QString &fileName);
