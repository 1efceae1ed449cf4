#pragma once

#include <QObject>
#include <QPoint>
#include <optional>

class QApplication;

// Ends the application at the first key press, click or mouse move, as a screensaver does. The first
// position the pointer reports is only remembered: showing the window full screen reports one.
class TScreensaverEnd : public QObject
{
public:
    explicit TScreensaverEnd(QApplication &app);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QApplication &FApp;
    std::optional<QPoint> FFirstPosition;
};
