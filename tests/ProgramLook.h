#pragma once

// The program's own look for a test that looks at widgets as the user sees them, with the test
// program's look put back afterwards. Also the folder the screenshots go into.

#include "ui/ProgramStyle.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QPalette>
#include <QStyle>

class TProgramLook
{
public:
    TProgramLook()
        : FSheet(qApp->styleSheet()), FPalette(QApplication::palette()), FStyle(QApplication::style()->name()),
          FFont(QApplication::font())
    {
        ProgramStyle::Apply(*qApp);
    }
    ~TProgramLook()
    {
        qApp->setStyleSheet(FSheet);
        QApplication::setPalette(FPalette);
        QApplication::setStyle(FStyle);
        QApplication::setFont(FFont);
    }
    TProgramLook(const TProgramLook &) = delete;
    TProgramLook &operator=(const TProgramLook &) = delete;

private:
    QString FSheet;
    QPalette FPalette;
    QString FStyle;
    QFont FFont;
};

// "screenshots" in the build folder, made when missing.
inline QString ScreenshotFolder()
{
    const QString folder = QStringLiteral(PICTAVO_BUILD_DIR) + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    return folder;
}
