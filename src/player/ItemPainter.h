#pragma once

#include "PlayerShow.h"

#include <QImage>
#include <QPainter>

// How one item is drawn in a layout.
struct TItemLook
{
    TItemKind Kind = TItemKind::Picture;
    qreal Opacity = 1;
    bool Current = false;
    bool Hovered = false;
    bool Failed = false; // the picture cannot be read: a quiet placeholder instead
    bool PhotoFrame = false;
    QColor FrameColor = Qt::white;
    bool LightEffect = false;
    bool Reflection = false;
};

// The picture's place inside its box: as large as fits, keeping its proportions, centred.
QRectF FitPictureRect(const QRectF &box, QSizeF picture);
// Width of the photo frame drawn round a picture of that box.
qreal PhotoFrameWidth(const QRectF &picture);

void PaintItem(QPainter &painter, const QRectF &box, const QImage &picture, const TItemLook &look);
// The grey box with a crossed picture mark shown for a file that cannot be read.
void PaintPlaceholder(QPainter &painter, const QRectF &rect);
// Height of the reflection under a picture, as a share of the picture height.
qreal ReflectionHeightShare();
// The mark on video and Flash items.
void PaintKindMark(QPainter &painter, const QRectF &picture, TItemKind kind);
