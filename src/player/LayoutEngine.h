#pragma once

#include "PlayerShow.h"

#include <QList>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>
#include <memory>

// How a slot's picture is mounted: bare, on a white photo card, or on a postcard with its writing side.
enum class TSlotMount { Bare, Card, Postcard };

// One place a layout gives an item of the gallery.
struct TLayoutSlot
{
    int Item = -1;        // index into the gallery's items; repeated items appear more than once
    QRectF Rect;          // where the item's picture goes, in widget coordinates
    qreal Depth = 0;      // drawing order: higher is drawn later (in front)
    qreal Opacity = 1;    // fades of carousel sides and slideshow changes
    bool Current = false; // the item the player is on
    bool Main = false;    // the large view of a film strip, slideshow or showcase
    qreal Angle = 0;      // turn in degrees about the centre of Rect (piles and scattered cards)
    QPolygonF Quad;       // when set, Rect is drawn onto these four corners (perspective walls and flows)
    TSlotMount Mount = TSlotMount::Bare;
    bool Cover = false;      // the picture fills Rect and is cropped (mosaic tiles of any shape)
    bool Reflection = false; // a reflection is drawn under the picture: the layout left room for it
};

// What every layout is given.
struct TLayoutInput
{
    QRectF Area; // the part of the stage the items may use
    int ItemCount = 0;
    int Current = 0;          // current item index
    qreal Scroll = 0;         // current position, fractional while a carousel or strip moves
    qreal ThumbnailWidth = 0; // wanted width of strip thumbnails in widget pixels; 0: the layout's own
    TPlayerTemplate Template;
};

// Places the items of one gallery; one engine per layout, chosen by the gallery's template.
class TLayoutEngine
{
public:
    virtual ~TLayoutEngine() = default;
    virtual TLayoutKind Kind() const = 0;
    virtual QList<TLayoutSlot> Arrange(const TLayoutInput &input) const = 0;
    // Items one "page" holds: what next/previous page steps over.
    virtual int PageSize(const TPlayerTemplate &tmpl, int itemCount) const = 0;
    // Whether the engine's picture size changes while it moves (pictures then decode at the largest size).
    virtual bool ScalesItems() const { return false; }
    // Pixels a drag must cover to move one item; 0: the layout is not dragged (a swipe steps instead).
    virtual qreal DragPixelsPerItem(const TLayoutInput &) const { return 0; }
    // What the layout draws under its items (the pages of an album, the band of a film strip).
    virtual void PaintBackdrop(QPainter &, const TLayoutInput &) const {}
};

std::unique_ptr<TLayoutEngine> CreateLayoutEngine(TLayoutKind kind);

// Room left for a reflection under each item when the template shows one (share of the slot height).
constexpr qreal ReflectionShare = 0.22;
