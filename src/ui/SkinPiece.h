#pragma once

#include <QPixmap>
#include <QWidget>

// One bitmap piece of a skinned band, stretched over its rectangle.
class TSkinPiece : public QWidget
{
    Q_OBJECT
public:
    TSkinPiece(const QString &name, const QPixmap &pixmap, QWidget *parent);

    const QPixmap &Pixmap() const { return FPixmap; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap FPixmap;
};

// The middle title piece: a drag that starts near its top hands the move to the window manager once;
// without one, the window follows the pointer by the exact distance it moved. A double-click there
// toggles maximised and normal (the owner decides).
class TTitleDragPiece : public TSkinPiece
{
    Q_OBJECT
public:
    using TSkinPiece::TSkinPiece;

signals:
    void systemMoveRequested();
    void titleDoubleClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    enum class TDrag { None, Pressed, BySystem, ByHand };
    TDrag FDrag = TDrag::None;
    QPoint FPressGlobal;
    QPoint FWindowAtPress;
};
