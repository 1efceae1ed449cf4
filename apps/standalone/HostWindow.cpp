/*
 * Embeds the player widget into a foreign X11 window given by its id. The constructor checks for
 * an X11 display and a live window, subscribes to that window's structure events through XCB,
 * reparents the player's native window under it and sizes the player to fill it. The native event
 * filter then answers each configure notify of that window by resizing the player; the destructor
 * removes the filter again.
 */
#include "HostWindow.h"

#include "support/Exceptions.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <xcb/xcb.h>

THostWindow::THostWindow(quint64 windowId, QWidget &player) : FId(windowId), FPlayer(player)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        throw Exception(QStringLiteral("A window id can only be used on an X11 display."));
    FConnection = x11->connection();
    // Size returns an empty size when the geometry request fails, which is how a wrong id is
    // detected.
    const QSize size = Size();
    if (size.isEmpty())
        throw Exception(QStringLiteral("There is no window 0x%1 to draw into.").arg(windowId, 0, 16));
    // Its size changes reach this program as configure events of the window.
    const uint32_t events[] = {XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_change_window_attributes(FConnection, xcb_window_t(FId), XCB_CW_EVENT_MASK, events);
    xcb_flush(FConnection);
    qGuiApp->installNativeEventFilter(this);

    QWindow *host = QWindow::fromWinId(WId(FId));
    // winId forces the player to create its native window, so windowHandle is non-null before it
    // is reparented.
    FPlayer.winId();
    FPlayer.windowHandle()->setParent(host);
    FPlayer.setGeometry(QRect(QPoint(0, 0), size));
}

THostWindow::~THostWindow()
{
    qGuiApp->removeNativeEventFilter(this);
}

QSize THostWindow::Size() const
{
    xcb_get_geometry_reply_t *reply =
        xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, xcb_drawable_t(FId)), nullptr);
    if (!reply)
        return {};
    const QSize size(reply->width, reply->height);
    std::free(reply);
    return size;
}

bool THostWindow::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit of response_type marks events sent by another client; masking it treats those
    // configure notifies the same way.
    if ((event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY)
        return false;
    const auto *configure = static_cast<const xcb_configure_notify_event_t *>(message);
    if (configure->window == xcb_window_t(FId))
        FPlayer.setGeometry(0, 0, configure->width, configure->height);
    // Always returns false, so Qt still handles every event itself.
    return false;
}
