// Drawing of the gallery player: what it asks the picture cache for, and how the stage is painted.
#include "BackgroundPainter.h"
#include "GalleryPlayerWidget.h"
#include "ImageCache.h"
#include "ItemPainter.h"
#include "PreloaderPainter.h"
#include "SlotPainter.h"
#include "StageGeometry.h"
#include "VideoBar.h"
#include "VideoPlayback.h"

#include <QPainter>
#include <algorithm>
#include <numeric>

namespace {
// Rounds rect to whole pixels with at least 1x1, so the cache is never asked for an empty box.
QSize BoxSize(const QRectF &rect)
{
    return rect.size().toSize().expandedTo(QSize(1, 1));
}

TScaleMode SlotScaleMode(const TLayoutSlot &slot)
{
    return slot.Cover ? TScaleMode::Cover : TScaleMode::Fit;
}
} // namespace

// When the engine scales items and the slot is not the main one, every slot asks for the size of
// the largest slot. The request for an item then stays the same while its slot grows and shrinks
// as the layout moves. Main slots and engines that do not scale use their own rect.
QSize TGalleryPlayerWidget::SlotBox(const QList<TLayoutSlot> &places, const TLayoutSlot &slot) const
{
    if (!FEngine->ScalesItems() || slot.Main)
        return BoxSize(slot.Rect);
    QSizeF largest;
    for (const TLayoutSlot &other : places)
        largest = largest.expandedTo(other.Rect.size());
    return BoxSize(QRectF(QPointF(), largest));
}

QImage TGalleryPlayerWidget::SlotPicture(const TLayoutSlot &slot, QSize box)
{
    const TPlayerItem &item = FShow.Galleries[FNavigator.Gallery()].Items[slot.Item];
    return FCache->Get(item.DisplayPicture(), box, SlotScaleMode(slot));
}

// The opened picture is fitted to the whole stage.
QImage TGalleryPlayerWidget::BigPicture() const
{
    const TPlayerItem &item = FShow.Galleries[FNavigator.Gallery()].Items[FNavigator.Item()];
    const QSize box = BoxSize(StageRect());
    const QImage opened = FCache->Get(item.OpenedPicture(), box, TScaleMode::Fit);
    // A web picture still on its way (or not to be had) is stood in for by its thumbnail.
    return opened.isNull() ? FCache->Get(item.DisplayPicture(), box, TScaleMode::Fit) : opened;
}

// Asks the cache for every picture the current view needs and returns how many of them are neither
// ready nor failed. It also sets FLoadPercent. Painting passes paintPass true, so only
// CheckLoaded's calls start the look-ahead decoding of the current item's large picture and the
// next page.
int TGalleryPlayerWidget::RequestPictures(bool paintPass)
{
    int wanted = 0;
    int missing = 0;
    // Empty paths are not counted. A failed picture counts as wanted but not missing, so a failure
    // cannot hold the preloader on screen.
    auto want = [&](const QString &path, QSize box, TScaleMode mode) {
        if (path.isEmpty())
            return;
        ++wanted;
        FCache->Get(path, box, mode);
        if (!FCache->IsReady(path, box, mode) && !FCache->HasFailed(path))
            ++missing;
    };
    const QRectF stage = StageRect();
    want(FShow.Background.FileName, BoxSize(stage), BackgroundScaleMode(FShow.Background.Fill));
    // The logo is requested at its own size: an empty box with Original mode.
    want(FShow.Logo.FileName, QSize(), TScaleMode::Original);
    const int gallery = FNavigator.Gallery();
    if (gallery < FShow.Galleries.size()) {
        const TPlayerGallery &shown = FShow.Galleries[gallery];
        want(shown.Background.FileName, BoxSize(stage), BackgroundScaleMode(shown.Background.Fill));
        const QList<TLayoutSlot> places = ItemSlots();
        for (const TLayoutSlot &slot : places)
            want(shown.Items[slot.Item].DisplayPicture(), SlotBox(places, slot), SlotScaleMode(slot));
        // The opened item's large picture counts towards loading only while it is open.
        if (FBigItemOpen && FNavigator.Item() < shown.Items.size())
            want(shown.Items[FNavigator.Item()].OpenedPicture(), BoxSize(stage), TScaleMode::Fit);
        else if (missing == 0 && !paintPass && FNavigator.Item() < shown.Items.size())
            // The current item opens at once when clicked: its large picture is decoded ahead.
            FCache->Get(shown.Items[FNavigator.Item()].OpenedPicture(), BoxSize(stage), TScaleMode::Fit);
        const QList<QRectF> menu = GalleryMenuRects();
        for (int i = 0; i < menu.size(); ++i)
            want(FShow.Galleries[i].Thumb, BoxSize(MenuThumbRect(menu[i])), TScaleMode::Fit);
        // Look-ahead starts only once nothing on screen is missing, so it never delays the current
        // view.
        if (missing == 0 && !paintPass && !places.isEmpty()) {
            // Ready for the next page before it is asked for.
            TLayoutInput next;
            next.Area = ItemsArea();
            next.ItemCount = FNavigator.ItemCount();
            next.Template = shown.Template;
            // Example: PageSize 4 on item 5 of 10 gives (1 + 1) * 4 = 8. With 7 items it is
            // clamped to the last index, 6.
            next.Current = qMin(next.ItemCount - 1, (FNavigator.Item() / PageSize() + 1) * PageSize());
            next.Scroll = next.Current;
            const QList<TLayoutSlot> ahead = FEngine->Arrange(next);
            for (const TLayoutSlot &slot : ahead)
                FCache->Get(shown.Items[slot.Item].DisplayPicture(), SlotBox(ahead, slot), SlotScaleMode(slot));
        }
    }
    // Example: 8 wanted and 2 missing give 75. With nothing wanted the view counts as fully
    // loaded.
    FLoadPercent = wanted == 0 ? 100 : (wanted - missing) * 100 / wanted;
    return missing;
}

// Empty when there is no show or the logo is hidden. PaintLogo and ClickAt both rely on that
// emptiness.
QRectF TGalleryPlayerWidget::CurrentLogoRect() const
{
    if (!FHasShow || !FShow.Logo.IsShown())
        return {};
    const QImage logo = FCache->Get(FShow.Logo.FileName, QSize(), TScaleMode::Original);
    return LogoRect(StageRect(), QSizeF(logo.size()), FShow.Logo.Corner, FontScale());
}

// Returns an empty geometry unless an item is open and the navigator's indices are in range. The
// picture size comes from the current video frame, shown at the item's AspectRatio, or else from
// the large picture or its thumbnail.
TBigItemGeometry TGalleryPlayerWidget::BigItemGeometry() const
{
    const int gallery = FNavigator.Gallery();
    if (!FBigItemOpen || gallery >= FShow.Galleries.size() ||
        FNavigator.Item() >= FShow.Galleries[gallery].Items.size())
        return {};
    const TPlayerItem &item = FShow.Galleries[gallery].Items[FNavigator.Item()];
    QSizeF picture;
    const QImage frame = VideoFrame();
    if (!frame.isNull())
        picture = ShownAtAspectRatio(QSizeF(frame.size()), item.AspectRatio);
    else
        picture = BigPicture().size();
    return ArrangeBigItem(StageRect(), picture, item, FontScale(), FShow.Settings.Buttons.NextItemBig);
}

// A null image means there is no frame to show, and callers then draw the item's picture.
QImage TGalleryPlayerWidget::VideoFrame() const
{
    return FVideo->IsActive() || FVideo->HasEnded() ? FVideo->Frame() : QImage();
}

// With an item open the video sits in its picture area. Otherwise it sits in the layout's main
// slot, if there is one.
QRectF TGalleryPlayerWidget::VideoRect() const
{
    if (FBigItemOpen)
        return BigItemGeometry().Picture;
    for (const TLayoutSlot &slot : ItemSlots())
        if (slot.Main)
            return slot.Rect;
    return {};
}

void TGalleryPlayerWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The widget is marked opaque-painting, so it fills every pixel itself. The black shows around
    // a stage whose aspect does not match the widget.
    painter.fillRect(rect(), Qt::black);
    const QRectF stage = StageRect();
    if (!FHasShow) {
        // Before the first show exists, only the preloader or the load error is drawn.
        if (FLoading)
            PaintPreloader(painter, stage, FShow.Preloader,
                           FCache->Get(FShow.Preloader.Picture, BoxSize(stage), TScaleMode::Fit), FLoadPercent,
                           FPreloaderPhase);
        else if (!FError.isEmpty())
            PaintMessage(painter, FError);
        return;
    }
    // Painting also issues the requests for what is on screen, but without look-ahead.
    RequestPictures(true);
    painter.setClipRect(stage);
    PaintStage(painter);
    // While the gallery's pictures load, the preloader covers the stage drawn underneath.
    if (FLoading) {
        PaintPreloader(painter, stage, FShow.Preloader,
                       FCache->Get(FShow.Preloader.Picture, BoxSize(stage), TScaleMode::Fit), FLoadPercent,
                       FPreloaderPhase);
    }
}

// Layers are drawn back to front: show background, gallery background, gallery menu, items, logo,
// then the opened item with its video bar.
void TGalleryPlayerWidget::PaintStage(QPainter &painter)
{
    const QRectF stage = StageRect();
    PaintBackground(painter, stage, FShow.Background,
                    FCache->Get(FShow.Background.FileName, BoxSize(stage), BackgroundScaleMode(FShow.Background.Fill)));
    const int gallery = FNavigator.Gallery();
    if (gallery < FShow.Galleries.size()) {
        const TShowBackground &background = FShow.Galleries[gallery].Background;
        PaintBackground(painter, stage, background,
                        FCache->Get(background.FileName, BoxSize(stage), BackgroundScaleMode(background.Fill)));
        if (FShow.Galleries[gallery].Items.isEmpty())
            PaintMessage(painter, tr("This gallery has no items."));
    }
    PaintMenu(painter);
    PaintItems(painter);
    // The opened item lies over the logo, so the logo in its corner never hides the item's close button.
    PaintLogo(painter);
    if (FBigItemOpen) {
        const TPlayerItem &item = FShow.Galleries[gallery].Items[FNavigator.Item()];
        const QImage frame = VideoFrame();
        const QImage picture = frame.isNull() ? BigPicture() : frame;
        const TBigItemGeometry geometry = BigItemGeometry();
        const bool failed = FCache->HasFailed(item.OpenedPicture());
        PaintBigItem(painter, stage, geometry, item, picture, failed, FontScale(), !FVideo->IsActive());
        // An ended video offers to play again.
        PaintVideoBar(painter, geometry.VideoBar, FVideo->IsPaused() || !FVideo->IsActive(), FVideo->PositionMs(),
                      FVideo->DurationMs());
    }
}

void TGalleryPlayerWidget::PaintMenu(QPainter &painter)
{
    const QList<QRectF> entries = GalleryMenuRects();
    if (entries.isEmpty())
        return;
    painter.save();
    painter.fillRect(GalleryMenuStrip(StageRect()), QColor(0, 0, 0, 120));
    QFont font = painter.font();
    // The label font is 16% of the entry height, kept within 8..16 px. Example: an 80 px entry
    // gives 12 px.
    font.setPixelSize(qBound(8, int(entries.first().height() * 0.16), 16));
    painter.setFont(font);
    for (int i = 0; i < entries.size(); ++i) {
        const QRectF thumbBox = MenuThumbRect(entries[i]);
        const QString thumb = FShow.Galleries[i].Thumb;
        const QImage picture = FCache->Get(thumb, BoxSize(thumbBox), TScaleMode::Fit);
        TItemLook look;
        look.Current = i == FNavigator.Gallery();
        // An entry without a thumbnail, or whose thumbnail failed, is drawn in its failed look.
        look.Failed = thumb.isEmpty() || FCache->HasFailed(thumb);
        PaintItem(painter, thumbBox, picture, look);
        painter.setPen(look.Current ? QColor(255, 200, 80) : QColor(230, 230, 230));
        // The label fills the part of the entry below its thumbnail, and a name too long for it is
        // cut with an ellipsis.
        const QRectF label(entries[i].left(), thumbBox.bottom(), entries[i].width(),
                           entries[i].bottom() - thumbBox.bottom());
        painter.drawText(label, Qt::AlignCenter,
                         painter.fontMetrics().elidedText(FShow.Galleries[i].Name, Qt::ElideRight, int(label.width())));
    }
    painter.restore();
}

void TGalleryPlayerWidget::PaintItems(QPainter &painter)
{
    const int gallery = FNavigator.Gallery();
    if (gallery >= FShow.Galleries.size())
        return;
    const TPlayerGallery &shown = FShow.Galleries[gallery];
    FEngine->PaintBackdrop(painter, LayoutInput());
    QList<TLayoutSlot> places = ItemSlots();
    QList<int> order(places.size());
    std::iota(order.begin(), order.end(), 0);
    // Slots are painted by ascending Depth, so the deepest is painted last and lies on top, as
    // SlotAt assumes. A stable sort keeps the engine's order for equal depths.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return places[a].Depth < places[b].Depth; });
    // With an item open, the video belongs to the opened item, so the slots show pictures.
    const QImage frame = FBigItemOpen ? QImage() : VideoFrame();
    for (int index : order) {
        const TLayoutSlot &slot = places[index];
        const TPlayerItem &item = shown.Items[slot.Item];
        // Only the main slot of the current item shows video frames.
        const bool video = slot.Main && slot.Current && !frame.isNull();
        TItemLook look;
        // A playing video needs no mark saying it is one.
        look.Kind = video && FVideo->IsActive() ? TItemKind::Picture : item.Kind;
        look.Opacity = slot.Opacity;
        look.Current = slot.Current;
        // FHoveredSlot holds an index into places, as SlotAt returns it, so it is compared with
        // index and not with the painting position.
        look.Hovered = index == FHoveredSlot;
        look.Failed = item.DisplayPicture().isEmpty() || FCache->HasFailed(item.DisplayPicture());
        look.PhotoFrame = shown.Template.UsePhotoFrame;
        look.FrameColor = shown.Template.PhotoFrameColor;
        look.LightEffect = shown.Template.UseLightEffect;
        look.Reflection = slot.Reflection;
        PaintSlot(painter, slot, video ? frame : SlotPicture(slot, SlotBox(places, slot)), look);
    }
}

void TGalleryPlayerWidget::PaintLogo(QPainter &painter)
{
    const QRectF rect = CurrentLogoRect();
    if (rect.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect, FCache->Get(FShow.Logo.FileName, QSize(), TScaleMode::Original));
    painter.restore();
}

void TGalleryPlayerWidget::PaintMessage(QPainter &painter, const QString &text)
{
    painter.save();
    painter.setPen(QColor(200, 200, 200));
    QFont font = painter.font();
    // The message font is 4% of the stage height, within 10..22 px. Example: a 400 px stage gives
    // 16 px.
    font.setPixelSize(qBound(10, int(StageRect().height() * 0.04), 22));
    painter.setFont(font);
    painter.drawText(StageRect(), Qt::AlignCenter | Qt::TextWordWrap, text);
    painter.restore();
}
