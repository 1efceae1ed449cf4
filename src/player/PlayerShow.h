#pragma once

#include <QColor>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

// What the player shows, read from a gallery's published files: every path is absolute (or a web
// address), every colour parsed, every option turned into its own type.

enum class TFillType { Tile, Stretch, FillMax, Center };
enum class TCorner { TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class TItemKind { Picture, Video, Flash };
enum class TLayoutKind {
    Carousel,
    Grid,
    FilmStrip,
    Slideshow,
    CoverFlow,
    Wall,
    Mosaic,
    Stack,
    Postcards,
    Showcase,
    Album
};
enum class TMoveType { Drag = 0, MouseMove = 1, Auto = 2 };
enum class TLoopType { None = 0, CurrentGallery = 1, AllGalleries = 2 };

struct TShowBackground
{
    QString FileName;
    QColor Color = Qt::black;
    TFillType Fill = TFillType::FillMax;
    int Opacity = 100; // percent, 100 = opaque

    // From the values the files and the editor hold: 0xRRGGBB colour, fill type word, opacity percent.
    static TShowBackground FromValues(const QString &fileName, quint32 color, const QString &fillType,
                                      int transparency);
};

struct TShowLogo
{
    QString FileName;
    TCorner Corner = TCorner::BottomLeft;
    QString Url;
    bool NewWindow = false;

    bool IsShown() const { return !FileName.isEmpty(); }
    // From the values the files and the editor hold: position word, link, "Current Window"/"New Window".
    static TShowLogo FromValues(const QString &fileName, const QString &position, const QString &url,
                                const QString &target);
};

struct TPlayerItem
{
    int Id = 0;
    QString Source;
    QString Thumb;
    QString Title;
    QString Description;
    QColor TitleColor = QColor(0xFC, 0x66, 0x00);
    QColor DescriptionColor = Qt::white;
    int TitleSize = 25;
    int DescriptionSize = 20;
    QColor TextBgColor = Qt::black;
    int TextBgOpacity = 60; // percent
    QString Url;
    bool UrlInNewWindow = true;
    bool TextLink = true; // "textLink": the link is offered in the big item; "fileLink": the item itself links
    QStringList Musics;
    int DurationMs = 3000;
    TItemKind Kind = TItemKind::Picture;
    QString AspectRatio;

    bool HasLink() const;
    // The picture drawn for the item: its own file for local pictures, else its thumbnail.
    QString DisplayPicture() const;
    // The picture of the opened item: a picture's own file or web address, else its thumbnail.
    QString OpenedPicture() const;
};

struct TPlayerTemplate
{
    QString FileName;
    TLayoutKind Layout = TLayoutKind::Carousel;
    bool Reduced = false;
    int HorizontalCount = 0;
    int VerticalCount = 0;
    bool UseLightEffect = false;
    bool UsePhotoFrame = false;
    QColor PhotoFrameColor = Qt::white;
    TMoveType Move = TMoveType::Drag;
    bool AutoCycleItem = true;
    bool ShowReflection = false;
    bool ShowBigItem = true;
};

struct TPlayerGallery
{
    int Id = 0;
    QString Name;
    QString Description;
    QString Thumb;
    TShowBackground Background;
    QStringList Musics;
    TPlayerTemplate Template;
    QList<TPlayerItem> Items;
};

struct TPlayerButtons
{
    bool Gallery = true;
    bool Play = true;
    bool NextItem = true;
    bool NextPage = true;
    bool FullScreen = true;
    bool Volume = true;
    bool NextItemBig = true;
    bool ShowToolTip = true;
};

struct TPlayerSettings
{
    int StageWidth = 800;
    int StageHeight = 600;
    bool AutoPlay = false;
    TLoopType Loop = TLoopType::None;
    bool OpenInFullScreen = false;
    bool UseMovieMusic = true;
    bool LoopMovieMusic = true;
    bool UseGalleryMusic = true;
    bool LoopGalleryMusic = true;
    int ThumbnailWidth = 160;
    bool AllowKeyboard = true;
    bool StopMusicWhenVideo = true;
    TPlayerButtons Buttons;
};

struct TPlayerPreloader
{
    QString Picture; // a picture standing for the preloader movie; empty: the built-in indicator
    QColor BackgroundColor = Qt::black;
    int Opacity = 100;
    bool ShowText = true;
};

struct TPlayerShow
{
    QString SourceFile; // the gallery.xml it was read from
    QList<TPlayerGallery> Galleries;
    QStringList Musics;
    TShowBackground Background;
    TShowLogo Logo;
    TPlayerSettings Settings;
    TPlayerPreloader Preloader;
};

// Parsing of the value words of the files; unknown words give the documented defaults.
QColor ColorFromRgbValue(quint32 rgb);
TFillType ParseFillType(const QString &text);
TCorner ParseCorner(const QString &text);
TItemKind ParseItemKind(const QString &fileType);
// The kind of an item by its type word and, where that says picture, by the extension of its file.
TItemKind ItemKindOf(const QString &fileType, const QString &source);
TLoopType ParseLoopType(int value);
TMoveType ParseMoveType(int value);
// A video frame's size shown at the item's aspect ratio ("16:9", "4:3"...); other words keep the frame's own.
QSizeF ShownAtAspectRatio(QSizeF frame, const QString &aspectRatio);
// Opacity in percent of an item's text background: the files hold 0..10 (tenths, default 6) or a percent.
int TextBgOpacityPercent(int value);
// The layout a template movie is drawn with, chosen by its base name ("Carousel", "Grid", "Wall",
// "CoverFlow", "Album"...); its reduced variant ("<Name>_mini") lays out the same way.
TLayoutKind LayoutForTemplate(const QString &templatePath);
bool IsReducedTemplate(const QString &templatePath);
// A web address ("http://", "https://", any letter case) rather than a file.
bool IsRemotePath(const QString &path);
