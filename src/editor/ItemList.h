#pragma once

#include "KPDocument.h"
#include "ReorderList.h"

class TThumbnailCache;

// The edit page's item list `pvPhoto`: one tile per item with its thumbnail and name, a film mark on
// videos, a broken picture and the file name on missing items; multiple selection and reordering by drag;
// Replace File… in a tile's context menu. Each tile remembers its item's document index.
class TItemList : public TReorderList
{
    Q_OBJECT
public:
    static constexpr QSize TileSize{150, 140};

    explicit TItemList(TThumbnailCache &thumbnails, QWidget *parent = nullptr);

    // Tiles for every item with a file name; the name shown is the file name without folder and extension.
    void SetItems(const QList<TItemView> &items);
    int ItemIndex(int row) const;
    QString ItemThumb(int row) const;
    bool IsVideo(int row) const;
    // Drawn as missing: a broken picture and the file's name.
    bool IsMissing(int row) const;
    // The document indices of the selected tiles, in list order.
    QList<int> SelectedItemIndices() const;
    void SelectItemIndices(const QList<int> &indices);
    // Redraws one item's tile after its thumbnail file changed.
    void RefreshItem(int itemIndex, const TItemView &item);

    static QRect DeleteButtonRect(const QRect &tile);

signals:
    void itemDoubleClicked(int itemIndex);
    // The small delete button of the tile in `row`.
    void deleteClicked(int row);
    // Replace File… of a tile's context menu.
    void replaceFileRequested(int itemIndex);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    TThumbnailCache &FThumbnails;
};
