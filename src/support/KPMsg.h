#pragma once

#include <QEvent>
#include <QObject>
#include <QString>

// Messages between workers, dialogs and the main window. They keep their historic numbers in the
// user range (WM_USER = 0x400) and travel as Qt events of the same type number.
namespace KPMsg {
inline constexpr int WM_USER = 0x400;

inline constexpr int LoadMovieMusic = WM_USER + 2101;
inline constexpr int LoadGallery = WM_USER + 2102;
inline constexpr int LoadFile = WM_USER + 2104;
inline constexpr int LoadFinished = WM_USER + 2105; // wParam 0 finished, 1 stopped at a lost file
inline constexpr int LoadProgress = WM_USER + 2106;
inline constexpr int LoadFailed = WM_USER + 2107; // the error's text
inline constexpr int LoadGalleryMusic = WM_USER + 2108;
inline constexpr int GalleryBackgroundChanged = WM_USER + 2001;
inline constexpr int MovieBackgroundChanged = WM_USER + 2002;
inline constexpr int MusicProcessDone = WM_USER + 2006;
inline constexpr int ItemThumbChanged = WM_USER + 2003;
inline constexpr int TemplateSettingsChanged = WM_USER + 2200;
inline constexpr int StatusText = WM_USER + 2300;
inline constexpr int ImportProgress = WM_USER + 2301;
inline constexpr int ImportStatusText = WM_USER + 2302;
inline constexpr int ItemsAdded = WM_USER + 2303;
inline constexpr int GalleryThumbChanged = WM_USER + 2304;
inline constexpr int ImportFinished = WM_USER + 2305;
inline constexpr int PublishFinished = WM_USER + 3100;
inline constexpr int PublishFailed = WM_USER + 3101;
inline constexpr int PublishProgress = WM_USER + 3102;
inline constexpr int CopyData = 0x4A;
} // namespace KPMsg

// One message: the two numbers and, for messages sent with a text, a copy of that text.
class TKPMessage : public QEvent
{
public:
    TKPMessage(int id, qintptr wParam, qintptr lParam, QString text = {}, bool hasText = false)
        : QEvent(static_cast<QEvent::Type>(id)), WParam(wParam), LParam(lParam), Text(std::move(text)), HasText(hasText)
    {
    }
    int Id() const { return static_cast<int>(type()); }

    const qintptr WParam;
    const qintptr LParam;
    const QString Text;
    const bool HasText;
};

// Messages are only ever posted: a worker never waits for the receiver's thread.
// Queued delivery; returns at once. Messages posted from one thread arrive in order.
void PostKPMessage(QObject *target, int id, qintptr wParam = 0, qintptr lParam = 0);
// Queued delivery with a copy of the text; returns at once.
void PostKPMessage(QObject *target, int id, const QString &text, qintptr wParam = 0);
