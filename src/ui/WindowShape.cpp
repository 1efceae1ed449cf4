/*
 * Helpers for borderless top-level windows: a rounded outline used as a mask region, the skin's
 * dark palette and font, and placement over an anchor window or a screen.
 */
#include "WindowShape.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

QRegion RoundedWindowRegion(const QSize &size, int ellipse)
{
    // An empty size gives an empty region instead of a zero-sized bitmap.
    if (size.isEmpty())
        return {};
    QBitmap bits(size);
    bits.fill(Qt::color0);
    QPainter painter(&bits);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    // The ellipse is a diameter while the rounded rectangle takes radii, so 10 becomes 5 on each
    // axis.
    const qreal radius = ellipse / 2.0;
    painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
    painter.end();
    return QRegion(bits);
}

void ApplySkinPalette(QWidget *widget)
{
    QPalette palette = widget->palette();
    const QColor background(44, 44, 44);
    const QColor text(225, 225, 225);
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    widget->setFont(font);
}

void CentreWindow(QWidget *window, const QWidget *anchor)
{
    QRect area;
    // Only a visible anchor window is used; otherwise the window's own screen, or failing that the
    // primary screen, gives the area.
    if (anchor && anchor->window()->isVisible())
        area = anchor->window()->frameGeometry();
    else if (QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // With no area found the window stays where it is.
    if (area.isValid())
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}
