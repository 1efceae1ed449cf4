#pragma once

#include "PlayerShow.h"

#include <QList>
#include <QRectF>
#include <memory>

// One place a layout gives an item of the gallery.
struct TLayoutSlot
{
    int Item = -1;        // index into the gallery's items; repeated items appear more than once
    QRectF Rect;          // where the item's picture goes, in widget coordinates
    qreal Depth = 0;      // drawing order: higher is drawn later (in front)
    qreal Opacity = 1;    // fades of carousel sides and slideshow changes
    bool Current = false; // the item the player is on
    bool Main = false;    // the large view of a film strip or slideshow
};

// What every layout is given.
struct TLayoutInput
{
    QRectF Area; // the part of the stage the items may use
    int ItemCount = 0;
    int Current = 0;  // current item index
    qreal Scroll = 0; // current position, fractional while a carousel or strip moves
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
};

std::unique_ptr<TLayoutEngine> CreateLayoutEngine(TLayoutKind kind);

// Room left for a reflection under each item when the template shows one (share of the slot height).
constexpr qreal ReflectionShare = 0.22;
