/*
 * Draws a catalogue mock-up of a template by running the player's layout engine on 24 placeholder
 * items. DrawTemplateLayout fills a TLayoutInput from the template's layout kind and options,
 * paints the engine's backdrop, and asks the engine to arrange the slots. It then paints each slot
 * from the lowest depth up, with a generated photo sized to the slot's picture box.
 */
#include "TemplateLayouts.h"

#include "Drawing.h"
#include "player/LayoutEngine.h"
#include "player/SlotPainter.h"

#include <algorithm>

namespace {
constexpr int MockItemCount = 24;

// Flows and piles show items on both sides of the current one; the rest start at the first page.
int MockCurrent(TLayoutKind layout)
{
    // A cover flow starts at item 12, so items show on both sides of it; every other layout starts
    // at item 0.
    return layout == TLayoutKind::CoverFlow ? MockItemCount / 2 : 0;
}

QImage MockPhoto(int item, QSizeF size)
{
    // expandedTo keeps the photo at least 4x3 pixels, even when a slot's picture box is tiny or
    // empty.
    const QSize pixels = size.toSize().expandedTo(QSize(4, 3));
    QImage photo(pixels, QImage::Format_RGB32);
    QPainter painter(&photo);
    DrawPhoto(painter, QRectF(QPointF(0, 0), QSizeF(pixels)), item);
    return photo;
}
} // namespace

void DrawTemplateLayout(QPainter &painter, const QRectF &area, const QString &templateName,
                        const TCatalogueOptions &options)
{
    TLayoutInput input;
    input.Area = area;
    input.ItemCount = MockItemCount;
    // The layout kind is looked up by the template's movie file name, which is its name plus
    // ".swf".
    input.Template.Layout = LayoutForTemplate(templateName + QStringLiteral(".swf"));
    input.Template.HorizontalCount = options.HorizontalItemCount;
    input.Template.VerticalCount = options.VerticalItemCount;
    input.Template.ShowReflection = options.Reflection;
    input.Current = MockCurrent(input.Template.Layout);
    // The scroll position equals the current item, so the mock-up shows the layout at rest on that
    // item.
    input.Scroll = input.Current;
    const auto engine = CreateLayoutEngine(input.Template.Layout);
    engine->PaintBackdrop(painter, input);
    QList<TLayoutSlot> places = engine->Arrange(input);
    // Slots are sorted by ascending depth, so the deepest values are painted last and end up on
    // top. The stable sort keeps the engine's order among equal depths.
    std::stable_sort(places.begin(), places.end(),
                     [](const TLayoutSlot &a, const TLayoutSlot &b) { return a.Depth < b.Depth; });
    for (const TLayoutSlot &slot : places) {
        TItemLook look;
        look.Opacity = slot.Opacity;
        look.Reflection = options.Reflection;
        PaintSlot(painter, slot, MockPhoto(slot.Item, SlotPictureBox(slot).size()), look);
    }
}
