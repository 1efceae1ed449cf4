#pragma once

#include "KPDocument.h"
#include "ReorderList.h"

class TThumbnailCache;

// The gallery page's list `pvGallery`: one tile per gallery with its thumbnail, up to three item
// thumbnails, name, description, item count and two small buttons (open, delete).
class TGalleryList : public TReorderList
{
    Q_OBJECT
public:
    static constexpr QSize TileSize{340, 150};

    explicit TGalleryList(TThumbnailCache &thumbnails, QWidget *parent = nullptr);

    void SetGalleries(const QList<TGalleryView> &galleries);
    // Tile geometry shared by painting and clicks.
    static QRect OpenButtonRect(const QRect &tile);
    static QRect DeleteButtonRect(const QRect &tile);

signals:
    void openClicked(int row);
    void deleteClicked(int row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
