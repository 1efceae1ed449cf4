#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TContentProj;

// What the item files of a publish depend on besides the item.
struct TItemFileSettings
{
    QString WorkingFolder; // holds URLRES, with a trailing separator
    int ThumbnailWidth = 160;
    int PhotoQuality = 800; // 0 = the user's file unchanged
    // Outputs played in a browser also get, beside a picture's item file, a double-size picture where the
    // source has the pixels and a picture near the size tiles are drawn at, for screens to choose from.
    bool BrowserPictures = false;
    int TilePictureBox = 320;
    // Raises when a file must not be written there.
    std::function<void(const QString &target)> CheckTarget;
};

// ".jpg", unless the file's extension is one the thumbnails keep (".jpg", ".png", ".tiff", ".gif").
QString ThumbExt(const QString &fileName);
// The item's published names inside its gallery's "res" folder; n counts from 1.
QString ItemThumbName(const TContentProj &item, int number);
QString ItemMediaName(const TContentProj &item, int number);

// One published picture of an item: its name inside the gallery's "res" folder and its pixel size.
struct TPublishedPicture
{
    QString Name;
    QSize Size;
    QSize Box; // what it is fitted into; 0 x 0 for the source's own size
};

// The pictures a browser chooses among for a picture item: the item file, and the extra pictures where
// they are written. Sizes come from the source's header; nothing is decoded.
struct TItemPictures
{
    TPublishedPicture Media;
    std::optional<TPublishedPicture> Sharp;
    std::optional<TPublishedPicture> Tile;
};

// Empty for items that are not local pictures, whose source cannot be read, or without browser pictures.
std::optional<TItemPictures> ItemPictures(const TContentProj &item, int number, const TItemFileSettings &settings);

// Writes item n's thumbnail and (not for a web resource) its media file into `resFolder` (with a trailing
// separator) and returns the files written. A picture is decoded once for all its outputs. Safe to run for several
// items at once; raises with a message naming the file on failure.
QStringList WriteItemFiles(const TContentProj &item, int number, const QString &resFolder,
                           const TItemFileSettings &settings);
