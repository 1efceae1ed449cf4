#pragma once

#include <QAbstractNativeEventFilter>
#include <QSize>

class QWidget;
struct xcb_connection_t;

// A window another program gives the screensaver to draw into (XScreenSaver's, by its X11 id): the
// player becomes its child, fills it and follows its size, so the stage is fitted into it, never cut.
class THostWindow : public QAbstractNativeEventFilter
{
public:
    // Raises Exception when the display is not X11 or there is no such window.
    THostWindow(quint64 windowId, QWidget &player);
    ~THostWindow() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QSize Size() const;

    quint64 FId;
    QWidget &FPlayer;
    xcb_connection_t *FConnection = nullptr;
};
