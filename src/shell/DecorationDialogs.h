#pragma once

#include <QString>

// The modal dialogs of the template and decoration tabs. Each knows the main window and the project;
// the gallery dialogs also get the gallery they work on.
enum class TDecorationDialog {
    GallerySettings,
    TemplateSettings,
    GalleryBackground,
    MovieBackground,
    GalleryMusic,
    MovieMusic,
};

// "gallery settings", "template settings"... as log lines name them.
QString DecorationDialogName(TDecorationDialog dialog);

class IDecorationDialogs
{
public:
    virtual ~IDecorationDialogs() = default;
    // False while the program has no such dialog.
    virtual bool Available(TDecorationDialog dialog) const = 0;
    // Shows the dialog and returns when it is closed; true when it was closed with OK.
    virtual bool Show(TDecorationDialog dialog, int galleryIndex) = 0;
};
