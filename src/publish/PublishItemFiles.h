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
    // Raises when a file must not be written there.
    std::function<void(const QString &target)> CheckTarget;
    // The output is opened in web browsers: a picture also gets a double-size picture where the source has
    // the pixels and a tile-size one, for screens to choose from; a video browsers cannot play is written
    // converted, with a poster; a HEIC picture at "Original size" becomes a JPEG.
    bool ForBrowsers = false;
    // Pictures near the size tiles are drawn at, for outputs opened in web browsers.
    int TilePictureBox = 320;
    // Polled during a long item file (a conversion); true ends it with EAbort.
    std::function<bool()> Stopped = {};
    // The share of the item done, 0 to 1, during a long item file; called from the thread that writes it.
    std::function<void(double done)> Progress = {};
    // The threads of each video conversion's encoder; 0 lets it take every core.
    int EncoderThreads = 0;
};

// ".jpg", unless the file's extension is one the thumbnails keep (".jpg", ".png", ".tiff", ".gif", ".webp").
QString ThumbExt(const QString &fileName);
// The item's published names inside its gallery's "res" folder; n counts from 1.
QString ItemThumbName(const TContentProj &item, int number);
// True for a local video that the output converts because browsers cannot play it.
bool ConvertsForBrowsers(const TContentProj &item, const TItemFileSettings &settings);
// The media name says what the file holds in that output: "item_<n>.mp4" for a converted video; at
// "Original size" in a browser output, a HEIC picture becomes a JPEG and an AVIF picture goes out as it is.
QString ItemMediaName(const TContentProj &item, int number, const TItemFileSettings &settings);
// The first picture of a converted video, which browsers show until it plays.
QString ItemPosterName(int number);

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
// separator) and returns the files written; a converted video adds its poster. A picture is decoded once for
// all its outputs. Safe to run for several items at once; raises with a message naming the file on failure.
QStringList WriteItemFiles(const TContentProj &item, int number, const QString &resFolder,
                           const TItemFileSettings &settings);
