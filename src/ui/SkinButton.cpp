/*
 * Loads a button's state bitmaps from the skin folder and paints the one matching the button's
 * state, with an optional centred caption on top. CurrentPixmap picks the bitmap, event repaints
 * when the pointer enters or leaves, and paintEvent draws the bitmap at half opacity when no
 * disabled bitmap was loaded.
 */
#include "SkinButton.h"

#include "SkinFiles.h"

#include <QDir>
#include <QEvent>
#include <QPainter>

TButtonSkin LoadButtonSkin(const QString &folder, const QString &base, const QColor &key, bool withDisabled)
{
    const QDir dir(folder);
    auto load = [&](const char *state) {
        return LoadKeyedSkinBitmap(dir.filePath(base + QLatin1String(state) + QStringLiteral(".bmp")), key);
    };
    // Each load raises ESkinLoadError for a missing or unreadable file, so no skin is returned
    // when any of the three files is absent.
    TButtonSkin skin{load("_up"), load("_down"), load("_hot"), {}};
    if (withDisabled)
        skin.Disabled = load("_dis");
    return skin;
}

TSkinButton::TSkinButton(const QString &name, const TButtonSkin &skin, QWidget *parent)
    : QAbstractButton(parent), FSkin(skin)
{
    setObjectName(name);
    // Without this attribute the widget gets no hover events, and the hot bitmap would never show.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    resize(FSkin.Up.size());
}

QSize TSkinButton::sizeHint() const
{
    return FSkin.Up.size();
}

const QPixmap &TSkinButton::CurrentPixmap() const
{
    // States are checked in this order: disabled first, then pressed, then under the mouse.
    if (!isEnabled())
        return FSkin.Disabled.isNull() ? FSkin.Up : FSkin.Disabled;
    if (isDown())
        return FSkin.Down;
    if (underMouse())
        return FSkin.Hot;
    return FSkin.Up;
}

bool TSkinButton::event(QEvent *event)
{
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)
        update();
    return QAbstractButton::event(event);
}

void TSkinButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool dimmed = !isEnabled() && FSkin.Disabled.isNull();
    if (dimmed)
        painter.setOpacity(0.5);
    painter.drawPixmap(rect(), CurrentPixmap());
    if (text().isEmpty())
        return;
    painter.setOpacity(1.0);
    painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText)
                               : palette().color(QPalette::Disabled, QPalette::ButtonText));
    painter.setFont(font());
    // The caption moves one pixel right and down while the button is pressed.
    painter.drawText(rect().translated(isDown() ? 1 : 0, isDown() ? 1 : 0), Qt::AlignCenter, text());
}
