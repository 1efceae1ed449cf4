#pragma once

#include <QAbstractButton>
#include <QPixmap>

// The bitmaps of one skinned button; a missing disabled state shows the normal one dimmed.
struct TButtonSkin
{
    QPixmap Up, Down, Hot, Disabled;
};

// Loads "<folder>/<base>_up.bmp", "_down.bmp", "_hot.bmp" (and "_dis.bmp" when asked) with the
// key colour made transparent; a missing file raises ESkinLoadError.
TButtonSkin LoadButtonSkin(const QString &folder, const QString &base, const QColor &key, bool withDisabled = false);

// A bitmap button with normal, pressed, hover and disabled looks and an optional caption drawn
// over the bitmap. It never draws a focus rectangle.
class TSkinButton : public QAbstractButton
{
    Q_OBJECT
public:
    TSkinButton(const QString &name, const TButtonSkin &skin, QWidget *parent);

    // The bitmap shown in the current state.
    const QPixmap &CurrentPixmap() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    TButtonSkin FSkin;
};
