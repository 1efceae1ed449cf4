/*
 * Lays out a band's three skin pieces by hand on each resize: each edge keeps its bitmap's width
 * and the middle covers what is left.
 */
#include "SkinBand.h"

#include "SkinPiece.h"

TSkinBand::TSkinBand(const QString &name, const TBandPieces &pieces, TMiddle middle, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    FLeft = new TSkinPiece(pieces.LeftName, pieces.Left, this);
    if (middle == TMiddle::DragsWindow)
        FMiddle = new TTitleDragPiece(pieces.MiddleName, pieces.Middle, this);
    else
        FMiddle = new TSkinPiece(pieces.MiddleName, pieces.Middle, this);
    FRight = new TSkinPiece(pieces.RightName, pieces.Right, this);
}

TTitleDragPiece *TSkinBand::DragPiece() const
{
    return qobject_cast<TTitleDragPiece *>(FMiddle);
}

void TSkinBand::resizeEvent(QResizeEvent *)
{
    const int leftWidth = FLeft->Pixmap().width();
    const int rightWidth = FRight->Pixmap().width();
    FLeft->setGeometry(0, 0, leftWidth, height());
    FRight->setGeometry(width() - rightWidth, 0, rightWidth, height());
    // For a 100-wide band with edges 8 and 10 wide, the middle starts at x 8 and is 82 wide. A
    // band narrower than both edges together gives the middle width 0 and makes the edges overlap.
    FMiddle->setGeometry(leftWidth, 0, qMax(0, width() - leftWidth - rightWidth), height());
}
