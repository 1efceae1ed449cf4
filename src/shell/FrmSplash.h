#pragma once

#include "platform/AppPaths.h"

#include <QWidget>

class QLabel;

// The borderless start-up picture with the program version; it takes no input.
class TSplashForm : public QWidget
{
    Q_OBJECT
public:
    explicit TSplashForm(const TAppPaths &paths);

    // Shows the window at the desktop centre and paints it at once.
    void ShowNow();
    QLabel *VersionLabel() const { return FVersion; }

private:
    QLabel *FVersion;
};
