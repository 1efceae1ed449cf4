#pragma once

#include <QPixmap>
#include <QWidget>

class TSkinPiece;
class TTitleDragPiece;

// Names and bitmaps of a band's three pieces: fixed-width edges and a stretched middle.
struct TBandPieces
{
    QString LeftName, MiddleName, RightName;
    QPixmap Left, Middle, Right;
};

// A horizontal strip made of a left edge, a stretched middle and a right edge; the edges keep
// their bitmap's width. Controls placed on the band by its owner lie over the pieces.
class TSkinBand : public QWidget
{
    Q_OBJECT
public:
    enum class TMiddle { Plain, DragsWindow };

    TSkinBand(const QString &name, const TBandPieces &pieces, TMiddle middle, QWidget *parent);

    TSkinPiece *Middle() const { return FMiddle; }
    // The middle piece as the window's drag handle; null for a plain band.
    TTitleDragPiece *DragPiece() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TSkinPiece *FLeft;
    TSkinPiece *FMiddle;
    TSkinPiece *FRight;
};
