/*
 * Shows galleries as painted tiles in a list. SetGalleries copies each TGalleryView into item data
 * roles: thumbnail, description, item count, and the first three items' thumbnails with their
 * missing flags. The private delegate paints a tile from those roles alone and fetches pixmaps
 * from the shared TThumbnailCache. OpenButtonRect and DeleteButtonRect place the two small buttons
 * from a tile's rect; paint draws them there and mousePressEvent tests clicks against the same
 * rects, so changing one moves both the drawing and the hit area.
 */
#include "GalleryList.h"

#include "EditorStyle.h"
#include "Thumbnails.h"
#include "ui/BrokenPicture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {
// Roles start after Qt::UserRole so they cannot clash with Qt's own roles; SetGalleries and the
// delegate must agree on them.
enum TGalleryRole { ThumbRole = Qt::UserRole + 1, DescriptionRole, CountRole, ItemThumbsRole, ItemsMissingRole };

// SetGalleries keeps at most this many item thumbnails, and paint always draws exactly this many
// cells, leaving unused ones as dark squares.
constexpr int MaxItemThumbs = 3;
const QSize GalleryThumbSize(128, 96);
const QSize ItemThumbSize(44, 33);

class TGalleryTileDelegate : public QStyledItemDelegate
{
public:
    TGalleryTileDelegate(TThumbnailCache &thumbnails, QObject *parent)
        : QStyledItemDelegate(parent), FThumbnails(thumbnails)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return TGalleryList::TileSize; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // A 1 px inset keeps the border, 2 px wide when selected, inside the cell.
        const QRect tile = option.rect.adjusted(1, 1, -1, -1);
        const bool selected = option.state & QStyle::State_Selected;
        painter->setPen(QPen(selected ? EditorStyle::Accent : QColor(80, 80, 80), selected ? 2 : 1));
        painter->setBrush(EditorStyle::Tile);
        painter->drawRoundedRect(tile, 6, 6);

        // With the tile's rect at x 0, the inset tile starts at 1, the thumbnail spans 11..138,
        // and the text column starts at 138 + 14 = 152.
        const QRect thumb(tile.left() + 10, tile.top() + 10, GalleryThumbSize.width(), GalleryThumbSize.height());
        DrawCentred(painter, FThumbnails.Pixmap(index.data(ThumbRole).toString(), GalleryThumbSize), thumb);

        const QStringList itemThumbs = index.data(ItemThumbsRole).toStringList();
        const QList<QVariant> missing = index.data(ItemsMissingRole).toList();
        for (int place = 0; place < MaxItemThumbs; ++place) {
            // Cells are 44 px wide with 2 px gaps, at +0, +46 and +92 from the thumbnail's left,
            // so the third cell ends 8 px past the 128 px thumbnail.
            const QRect cell(thumb.left() + place * (ItemThumbSize.width() + 2), thumb.bottom() + 6,
                             ItemThumbSize.width(), ItemThumbSize.height());
            painter->fillRect(cell, QColor(36, 36, 36));
            // The missing flag wins over a thumbnail path; a place beyond both lists stays an
            // empty dark cell.
            if (place < missing.size() && missing[place].toBool())
                DrawBrokenPicture(*painter, cell.adjusted(8, 6, -8, -6), EditorStyle::Muted, EditorStyle::Missing);
            else if (place < itemThumbs.size())
                DrawCentred(painter, FThumbnails.Pixmap(itemThumbs[place], ItemThumbSize), cell);
        }

        const int textLeft = thumb.right() + 14;
        // The name's width leaves 64 px at the right of the tile, so the name ends 6 px before the
        // open button.
        const QRect nameRect(textLeft, tile.top() + 10, tile.right() - textLeft - 64, 24);
        QFont font = option.font;
        // A 25% larger bold font for the name; for example, 10 pt becomes 12.5 pt.
        font.setPointSizeF(font.pointSizeF() * 1.25);
        font.setBold(true);
        painter->setFont(font);
        painter->setPen(EditorStyle::Text);
        painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                          painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                            nameRect.width()));
        painter->setFont(option.font);
        painter->setPen(EditorStyle::Muted);
        const QRect descriptionRect(textLeft, nameRect.bottom() + 6, tile.right() - textLeft - 10, 60);
        painter->drawText(descriptionRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                          index.data(DescriptionRole).toString().trimmed());
        const int count = index.data(CountRole).toInt();
        painter->setPen(EditorStyle::Text);
        painter->drawText(QRect(textLeft, tile.bottom() - 28, 180, 20), Qt::AlignLeft | Qt::AlignVCenter,
                          count == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(count));

        // Both buttons are placed from option.rect, not from the inset tile, which matches the
        // visualRect that mousePressEvent tests against.
        DrawButton(painter, TGalleryList::OpenButtonRect(option.rect), QStringLiteral("▶"));
        DrawButton(painter, TGalleryList::DeleteButtonRect(option.rect), QStringLiteral("✕"));
        painter->restore();
    }

private:
    static void DrawCentred(QPainter *painter, const QPixmap &pixmap, const QRect &cell)
    {
        painter->drawPixmap(cell.center() - QPoint(pixmap.width() / 2, pixmap.height() / 2), pixmap);
    }

    static void DrawButton(QPainter *painter, const QRect &rect, const QString &symbol)
    {
        painter->setPen(QColor(90, 90, 90));
        painter->setBrush(QColor(52, 52, 52));
        painter->drawRoundedRect(rect, 4, 4);
        painter->setPen(EditorStyle::Text);
        painter->drawText(rect, Qt::AlignCenter, symbol);
    }

    TThumbnailCache &FThumbnails;
};
} // namespace

TGalleryList::TGalleryList(TThumbnailCache &thumbnails, QWidget *parent) : TReorderList(parent)
{
    setObjectName("pvGallery");
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new TGalleryTileDelegate(thumbnails, this));
    // The grid is 12 px larger than a tile in each direction, leaving gaps between the tiles.
    setGridSize(TileSize + QSize(12, 12));
}

void TGalleryList::SetGalleries(const QList<TGalleryView> &galleries)
{
    // Blocks the list's signals while clear() and the new items run, so listeners get no selection
    // or current-item changes during the rebuild.
    const QSignalBlocker blocker(this);
    clear();
    for (const TGalleryView &gallery : galleries) {
        auto *tile = new QListWidgetItem(gallery.Name, this);
        tile->setData(ThumbRole, gallery.Thumb);
        tile->setData(DescriptionRole, gallery.Description);
        // The count is the gallery's full number of items, while only the first MaxItemThumbs
        // items give thumbnails.
        tile->setData(CountRole, int(gallery.Items.size()));
        QStringList itemThumbs;
        QList<QVariant> missing;
        // mid(0, 3) also works on shorter lists: a gallery with one item stores one thumbnail, and
        // paint leaves the other two cells empty.
        for (const TItemView &item : gallery.Items.mid(0, MaxItemThumbs)) {
            itemThumbs << item.Thumb;
            missing << item.Missing;
        }
        tile->setData(ItemThumbsRole, itemThumbs);
        tile->setData(ItemsMissingRole, missing);
        tile->setSizeHint(TileSize);
    }
}

QRect TGalleryList::OpenButtonRect(const QRect &tile)
{
    // For a 340 px tile at x 0 (right edge 339), the open button spans x 279..302 and the delete
    // button spans 307..330, with a 4 px gap between them.
    return QRect(tile.right() - 60, tile.top() + 10, 24, 24);
}

QRect TGalleryList::DeleteButtonRect(const QRect &tile)
{
    return QRect(tile.right() - 32, tile.top() + 10, 24, 24);
}

void TGalleryList::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    if (index.isValid() && event->button() == Qt::LeftButton) {
        const QRect tile = visualRect(index);
        // A click on either button emits its signal and returns, so TReorderList::mousePressEvent
        // never sees it.
        if (OpenButtonRect(tile).contains(pos))
            return emit openClicked(index.row());
        if (DeleteButtonRect(tile).contains(pos))
            return emit deleteClicked(index.row());
    }
    TReorderList::mousePressEvent(event);
}
