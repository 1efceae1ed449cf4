/*
 * Turns the words and numbers of the published files into the player's own types. Each parser
 * falls back to a default on a word it does not know, and a template's layout is picked from its
 * file name. The file also holds the small rules of show items: whether a link is worth offering,
 * and which file stands for a picture. Nothing here reads files or keeps state beyond constant
 * lookup tables.
 */
#include "PlayerShow.h"

#include <QFileInfo>
#include <utility>

QColor ColorFromRgbValue(quint32 rgb)
{
    // Only the low 24 bits count, and alpha is forced to opaque, so 0x12FF8000 gives 0xFFFF8000.
    return QColor::fromRgb(QRgb(0xFF000000u | (rgb & 0xFFFFFFu)));
}

TFillType ParseFillType(const QString &text)
{
    const QString word = text.trimmed().toLower();
    if (word == QLatin1String("tile"))
        return TFillType::Tile;
    if (word == QLatin1String("stretch"))
        return TFillType::Stretch;
    if (word == QLatin1String("center"))
        return TFillType::Center;
    // Any other word, the empty one included, means fill-max.
    return TFillType::FillMax;
}

TCorner ParseCorner(const QString &text)
{
    const QString word = text.trimmed().toLower();
    if (word == QLatin1String("top-left"))
        return TCorner::TopLeft;
    if (word == QLatin1String("top-right"))
        return TCorner::TopRight;
    if (word == QLatin1String("bottom-right"))
        return TCorner::BottomRight;
    if (word == QLatin1String("center"))
        return TCorner::Center;
    // An unknown position gives bottom-left, the same as the logo's default corner.
    return TCorner::BottomLeft;
}

TItemKind ParseItemKind(const QString &fileType)
{
    const QString word = fileType.trimmed().toLower();
    if (word == QLatin1String("video"))
        return TItemKind::Video;
    if (word == QLatin1String("swf"))
        return TItemKind::Flash;
    // Type words are matched without case or surrounding spaces; anything but video or swf is a
    // picture.
    return TItemKind::Picture;
}

TItemKind ItemKindOf(const QString &fileType, const QString &source)
{
    const TItemKind kind = ParseItemKind(fileType);
    if (kind != TItemKind::Picture)
        return kind;
    // Every container the import takes as video plays as video, whatever type word came with it.
    static const QStringList videoSuffixes = {"flv", "f4v", "mov", "mp4", "m4v", "ts", "mpg", "mpeg"};
    // Backslashes become slashes and any query is cut off first, so clips\a.MP4?x=1 yields the
    // suffix mp4 and plays as video.
    const QString name = QString(source).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('?'), 0, 0);
    return videoSuffixes.contains(QFileInfo(name).suffix().toLower()) ? TItemKind::Video : kind;
}

QSizeF ShownAtAspectRatio(QSizeF frame, const QString &aspectRatio)
{
    const QStringList parts = aspectRatio.trimmed().split(QLatin1Char(':'));
    // Anything but exactly two colon-separated parts, or an empty frame, keeps the frame as it is;
    // non-numeric or non-positive parts do the same below.
    if (parts.size() != 2 || frame.isEmpty())
        return frame;
    bool wideOk = false, highOk = false;
    const double wide = parts[0].trimmed().toDouble(&wideOk);
    const double high = parts[1].trimmed().toDouble(&highOk);
    if (!wideOk || !highOk || wide <= 0 || high <= 0)
        return frame;
    // The height is kept and the width is derived from it: a 640x480 frame at "16:9" becomes about
    // 853.3x480.
    return QSizeF(frame.height() * wide / high, frame.height());
}

TLoopType ParseLoopType(int value)
{
    switch (value) {
    case 1:
        return TLoopType::CurrentGallery;
    case 2:
        return TLoopType::AllGalleries;
    default:
        // The numbers match TLoopType's values; any other number means no loop.
        return TLoopType::None;
    }
}

TMoveType ParseMoveType(int value)
{
    switch (value) {
    case 1:
        return TMoveType::MouseMove;
    case 2:
        return TMoveType::Auto;
    default:
        // Any number other than 1 or 2 means dragging.
        return TMoveType::Drag;
    }
}

int TextBgOpacityPercent(int value)
{
    // Values 1 to 10 are tenths and are scaled, so 6 gives 60. Larger values are percents capped
    // at 100, so 11 stays 11 and 250 gives 100.
    if (value <= 0)
        return 0;
    if (value <= 10)
        return value * 10;
    return qMin(value, 100);
}

bool IsRemotePath(const QString &path)
{
    return path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

namespace {
QString TemplateBaseName(const QString &templatePath)
{
    QString name = QFileInfo(QString(templatePath).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();
    // The "_mini" suffix is cut so that a reduced template picks the same layout as its full
    // variant. The base name keeps everything before the last dot.
    if (name.endsWith(QLatin1String("_mini"), Qt::CaseInsensitive))
        name.chop(5);
    return name.toLower();
}
} // namespace

bool IsReducedTemplate(const QString &templatePath)
{
    return QFileInfo(templatePath).completeBaseName().endsWith(QLatin1String("_mini"), Qt::CaseInsensitive);
}

TLayoutKind LayoutForTemplate(const QString &templatePath)
{
    const QString name = TemplateBaseName(templatePath);
    // An empty name gives the carousel, as does any name containing "carousel"; this test comes
    // before the word table.
    if (name.isEmpty() || name.contains(QLatin1String("carousel")))
        return TLayoutKind::Carousel;
    static const std::pair<const char *, TLayoutKind> byWord[] = {
        {"cover", TLayoutKind::CoverFlow}, {"film", TLayoutKind::FilmStrip},     {"strip", TLayoutKind::FilmStrip},
        {"slide", TLayoutKind::Slideshow}, {"wall", TLayoutKind::Wall},          {"mosaic", TLayoutKind::Mosaic},
        {"stack", TLayoutKind::Stack},     {"postcard", TLayoutKind::Postcards}, {"showcase", TLayoutKind::Showcase},
        {"album", TLayoutKind::Album},
    };
    // The first listed word found anywhere in the name wins, so the order of the table matters:
    // "coverstack" is cover flow, not stack.
    for (const auto &[word, layout] : byWord)
        if (name.contains(QLatin1String(word)))
            return layout;
    // Grids and any template we do not know: every item in plain sight.
    return TLayoutKind::Grid;
}

TShowBackground TShowBackground::FromValues(const QString &fileName, quint32 color, const QString &fillType,
                                            int transparency)
{
    TShowBackground result;
    result.FileName = fileName.trimmed();
    result.Color = ColorFromRgbValue(color);
    result.Fill = ParseFillType(fillType);
    // The value is clamped into 0 to 100, so -5 gives 0 and 130 gives 100.
    result.Opacity = qBound(0, transparency, 100);
    return result;
}

TShowLogo TShowLogo::FromValues(const QString &fileName, const QString &position, const QString &url,
                                const QString &target)
{
    TShowLogo result;
    result.FileName = fileName.trimmed();
    result.Corner = ParseCorner(position);
    result.Url = url.trimmed();
    // "New Window" is matched without case, but "_blank" only exactly. Any other target, the empty
    // one included, opens in the current window.
    result.NewWindow = target.trimmed().compare(QLatin1String("New Window"), Qt::CaseInsensitive) == 0 ||
                       target.trimmed() == QLatin1String("_blank");
    return result;
}

bool TPlayerItem::HasLink() const
{
    const QString link = Url.trimmed();
    // A bare scheme prefix with nothing after it is treated as no link, like an empty one.
    return !link.isEmpty() && link.compare(QLatin1String("http://"), Qt::CaseInsensitive) != 0 &&
           link.compare(QLatin1String("https://"), Qt::CaseInsensitive) != 0;
}

QString TPlayerItem::OpenedPicture() const
{
    // Unlike DisplayPicture, a remote picture source counts here. Videos, Flash items and pictures
    // without a source fall back to the thumbnail.
    return Kind == TItemKind::Picture && !Source.isEmpty() ? Source : Thumb;
}

QString TPlayerItem::DisplayPicture() const
{
    // A picture given by a web address is drawn by its thumbnail instead.
    if (Kind == TItemKind::Picture && !Source.isEmpty() && !IsRemotePath(Source))
        return Source;
    return Thumb;
}
