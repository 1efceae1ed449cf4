/*
 * Shows one gallery's items as painted tiles. SetItems makes a tile for each item that has a file
 * name and stores that item's position in the document list under IndexRole. Rows and document
 * indices can therefore differ, so ItemIndex, SelectedItemIndices, SelectItemIndices and
 * RefreshItem translate between them. ShowItem fills the text, tooltip and the data roles the
 * delegate paints from. The delete button emits a row, while double-click and Replace File… emit a
 * document index.
 */
#include "ItemList.h"

#include "EditorStyle.h"
#include "Thumbnails.h"
#include "ui/BrokenPicture.h"
#include "ui/ElidedLabel.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {
// SetItems sets IndexRole only once per tile; ShowItem sets the other three and can run again
// through RefreshItem.
enum TItemRole { IndexRole = Qt::UserRole + 1, ThumbRole, VideoRole, MissingRole };

const QSize ThumbSize(132, 99);

class TItemTileDelegate : public QStyledItemDelegate
{
public:
    TItemTileDelegate(TThumbnailCache &thumbnails, QObject *parent)
        : QStyledItemDelegate(parent), FThumbnails(thumbnails)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return TItemList::TileSize; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect tile = option.rect.adjusted(1, 1, -1, -1);
        const bool selected = option.state & QStyle::State_Selected;
        painter->setPen(QPen(selected ? EditorStyle::Accent : QColor(70, 70, 70), selected ? 2 : 1));
        painter->setBrush(selected ? QColor(48, 72, 98) : EditorStyle::Tile);
        painter->drawRoundedRect(tile, 5, 5);

        // Centres the 132 px cell in the tile: a 150 px rect at x 0 gives an inset tile 148 wide
        // from x 1, so the cell starts at 1 + 8 = 9.
        const QRect cell(tile.left() + (tile.width() - ThumbSize.width()) / 2, tile.top() + 8, ThumbSize.width(),
                         ThumbSize.height());
        const bool missing = index.data(MissingRole).toBool();
        if (missing) {
            // The 60 x 48 broken picture is centred 10 px above the cell's centre, leaving room
            // for the "File missing" line near the cell's bottom.
            DrawBrokenPicture(*painter, QRect(cell.center() - QPoint(30, 34), QSize(60, 48)), EditorStyle::Muted,
                              EditorStyle::Missing);
        } else {
            const QPixmap thumb = FThumbnails.Pixmap(index.data(ThumbRole).toString(), ThumbSize);
            painter->drawPixmap(cell.center() - QPoint(thumb.width() / 2, thumb.height() / 2), thumb);
        }
        // Only an item that is present gets the film mark; a missing video shows just the broken
        // picture.
        if (!missing && index.data(VideoRole).toBool())
            DrawFilmMark(painter, QRect(cell.left() + 4, cell.bottom() - 22, 30, 18));

        // The delete button is drawn on every tile, whether or not it is selected.
        const QRect deleteRect = TItemList::DeleteButtonRect(option.rect);
        painter->setPen(QColor(90, 90, 90));
        painter->setBrush(QColor(44, 44, 44, 220));
        painter->drawRoundedRect(deleteRect, 3, 3);
        painter->setPen(EditorStyle::Text);
        painter->drawText(deleteRect, Qt::AlignCenter, QStringLiteral("✕"));

        const QRect nameRect(tile.left() + 6, cell.bottom() + 6, tile.width() - 12, 20);
        if (missing) {
            painter->setPen(EditorStyle::Missing);
            painter->drawText(QRect(cell.left(), cell.bottom() - 18, cell.width(), 16), Qt::AlignCenter,
                              QStringLiteral("File missing"));
            painter->setPen(EditorStyle::Text);
        }
        // ElideMiddle keeps both ends of a long name, so its start and its extension stay visible.
        painter->drawText(nameRect, Qt::AlignCenter,
                          painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideMiddle,
                                                            nameRect.width()));
        painter->restore();
    }

private:
    // A strip of film: dark band with perforations above and below.
    static void DrawFilmMark(QPainter *painter, const QRect &rect)
    {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0, 0, 0, 200));
        painter->drawRoundedRect(rect, 2, 2);
        painter->setBrush(EditorStyle::Text);
        // 3 px holes every 6 px while one still fits: on a 30 px mark at left L, holes sit at L+3,
        // L+9, L+15 and L+21, and L+27 stops because L+30 is not below right L+29.
        for (int x = rect.left() + 3; x + 3 < rect.right(); x += 6) {
            painter->drawRect(x, rect.top() + 2, 3, 3);
            painter->drawRect(x, rect.bottom() - 4, 3, 3);
        }
        QPolygon play;
        play << QPoint(rect.center().x() - 3, rect.top() + 6) << QPoint(rect.center().x() + 4, rect.center().y())
             << QPoint(rect.center().x() - 3, rect.bottom() - 6);
        painter->drawPolygon(play);
    }

    TThumbnailCache &FThumbnails;
};

// Files of the same name from different folders differ by their titles and their paths.
// A missing item shows its file's whole name, which is what finding it again needs.
void ShowItem(QListWidgetItem &tile, const TItemView &item)
{
    const QString title = item.Title.trimmed();
    const QFileInfo file(item.FileName);
    // A missing item shows its full file name with extension. Otherwise the trimmed title shows,
    // or, when it is blank, the name without its last suffix; for example, "photo.tar.jpg" shows
    // as "photo.tar".
    tile.setText(item.Missing ? file.fileName() : title.isEmpty() ? file.completeBaseName() : title);
    tile.setToolTip(PlainToolTip(item.Missing ? QStringLiteral("File missing: %1").arg(item.FileName) : item.FileName));
    tile.setData(ThumbRole, item.Thumb);
    // The film mark appears only when FileType is exactly "video".
    tile.setData(VideoRole, item.FileType == QLatin1String("video"));
    tile.setData(MissingRole, item.Missing);
}
} // namespace

TItemList::TItemList(TThumbnailCache &thumbnails, QWidget *parent) : TReorderList(parent), FThumbnails(thumbnails)
{
    setObjectName("pvPhoto");
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setItemDelegate(new TItemTileDelegate(thumbnails, this));
    setGridSize(TileSize + QSize(10, 10));
    // Turns the base class's double-click on a tile into this class's signal carrying the tile's
    // document index.
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *tile) { emit itemDoubleClicked(tile->data(IndexRole).toInt()); });
}

void TItemList::SetItems(const QList<TItemView> &items)
{
    const QSignalBlocker blocker(this);
    clear();
    for (int index = 0; index < items.size(); ++index) {
        const TItemView &item = items[index];
        // Items without a file name get no tile, yet the index keeps counting: items [a, "", c]
        // give rows 0 and 1 with indices 0 and 2.
        if (item.FileName.isEmpty())
            continue;
        auto *tile = new QListWidgetItem(this);
        tile->setData(IndexRole, index);
        tile->setSizeHint(TileSize);
        ShowItem(*tile, item);
    }
}

int TItemList::ItemIndex(int row) const
{
    // Returns -1 for a row with no tile; ItemThumb returns an empty string and IsMissing and
    // IsVideo return false in the same case.
    return item(row) ? item(row)->data(IndexRole).toInt() : -1;
}

QString TItemList::ItemThumb(int row) const
{
    return item(row) ? item(row)->data(ThumbRole).toString() : QString();
}

bool TItemList::IsMissing(int row) const
{
    return item(row) && item(row)->data(MissingRole).toBool();
}

bool TItemList::IsVideo(int row) const
{
    return item(row) && item(row)->data(VideoRole).toBool();
}

QList<int> TItemList::SelectedItemIndices() const
{
    QList<int> rows;
    // Sorts the rows so the result follows list order, whatever order the selection model reports;
    // after a drag, this can differ from document order.
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    QList<int> indices;
    for (int row : rows)
        indices << ItemIndex(row);
    return indices;
}

void TItemList::SelectItemIndices(const QList<int> &indices)
{
    // Document indices that have no tile are ignored.
    clearSelection();
    for (int row = 0; row < count(); ++row)
        if (indices.contains(ItemIndex(row)))
            item(row)->setSelected(true);
}

void TItemList::RefreshItem(int itemIndex, const TItemView &item)
{
    // Asks the cache to forget the thumbnail path before the redraw, since the file behind that
    // path has changed.
    FThumbnails.Forget(item.Thumb);
    for (int row = 0; row < count(); ++row)
        if (ItemIndex(row) == itemIndex)
            ShowItem(*this->item(row), item);
    viewport()->update();
}

QRect TItemList::DeleteButtonRect(const QRect &tile)
{
    // A 20 x 20 button at the top right: for a 150 px rect at x 0, it spans x 125..144 and y
    // 4..23.
    return QRect(tile.right() - 24, tile.top() + 4, 20, 20);
}

void TItemList::contextMenuEvent(QContextMenuEvent *event)
{
    QListWidgetItem *tile = itemAt(event->pos());
    if (!tile)
        return;
    // The action emits the document index, not the row; the lambda captures it by value while the
    // menu runs modally on the stack.
    const int itemIndex = tile->data(IndexRole).toInt();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("pmItem"));
    connect(menu.addAction(QStringLiteral("Replace File…")), &QAction::triggered, this,
            [this, itemIndex] { emit replaceFileRequested(itemIndex); });
    menu.exec(event->globalPos());
}

void TItemList::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    // Only a left-button press on the delete button is consumed; any other press goes on to
    // TReorderList.
    if (index.isValid() && event->button() == Qt::LeftButton && DeleteButtonRect(visualRect(index)).contains(pos))
        return emit deleteClicked(index.row());
    TReorderList::mousePressEvent(event);
}
