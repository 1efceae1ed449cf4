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

// The middle title piece: dragging near its top moves the window through the window system,
// a double-click there toggles maximised and normal (the owner decides).
class TTitleDragPiece : public TSkinPiece
{
    Q_OBJECT
public:
    using TSkinPiece::TSkinPiece;

signals:
    void systemMoveRequested();
    void titleDoubleClicked();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
