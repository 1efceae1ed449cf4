#pragma once

#include <QListWidget>

// A tile list whose tiles are reordered by dragging them within the list. The drop is reported as
// the dragged rows and the gap they were dropped into; the owner carries it out.
class TReorderList : public QListWidget
{
    Q_OBJECT
public:
    explicit TReorderList(QWidget *parent = nullptr);

    bool IsDragging() const { return FDragging; }
    // The gap (0..count) in front of which a drop at `pos` (viewport coordinates) lands.
    int DropPlaceAt(const QPoint &pos) const;

signals:
    void reorderDropped(const QList<int> &rows, int dropPlace);
    // A click on the free space between or after the tiles.
    void emptySpaceClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QList<int> SelectedRows() const;

    QPoint FPressPos;
    bool FPressedOnTile = false;
    bool FSelectOnRelease = false;
    bool FDragging = false;
    int FDropPlace = -1;
};
