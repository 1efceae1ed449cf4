#pragma once

#include "PlayerShow.h"

#include <QImage>
#include <QPainter>

// Where the parts of the opened ("big") item go on the stage.
struct TBigItemGeometry
{
    QRectF Picture; // the picture or video frame
    QRectF Caption; // text background with title and description; empty without text
    QRectF Title;
    QRectF Description;
    QRectF Link; // the text link, when the item has one of that kind
    QRectF Close;
    QRectF Previous; // empty unless the big-item arrows are shown
    QRectF Next;
    QRectF VideoBar; // under the picture of a video item: play/pause, seek bar and times
};

// `fontScale` turns the item's text sizes (stage pixels) into widget pixels.
TBigItemGeometry ArrangeBigItem(const QRectF &stage, QSizeF picture, const TPlayerItem &item, qreal fontScale,
                                bool arrows);
QFont TitleFont(const TPlayerItem &item, qreal fontScale);
QFont DescriptionFont(const TPlayerItem &item, qreal fontScale);
// The words of the text link: the title when there is one, else the address.
QString LinkText(const TPlayerItem &item);

// Dims the stage and draws the big item: picture (or placeholder), its kind mark where `kindMark` asks for
// it, caption on its text background in the item's colours and sizes, link, close button and arrows.
void PaintBigItem(QPainter &painter, const QRectF &stage, const TBigItemGeometry &geometry, const TPlayerItem &item,
                  const QImage &picture, bool failed, qreal fontScale, bool kindMark);
