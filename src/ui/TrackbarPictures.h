#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// The pictures of a track bar, as loaded (transparency colours not yet keyed out).
struct TTrackbarPictures
{
    QPixmap Track;
    QPixmap SegmentStart, SegmentEnd;
    QPixmap TickUp, TickDown, TickHot, TickDisable;
    QPixmap StartCut, EndCut;

    // The built-in pictures of the installation folder; raises ESkinLoadError naming a missing one.
    static TTrackbarPictures Load(const QString &installDir);
};
