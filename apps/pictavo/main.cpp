#include "Version.h"
#include "platform/AppPaths.h"
#include "support/ZelLog.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const TAppPaths paths = TAppPaths::FromApplication();
    TZelLog::Start(paths.LogFolder());
    LogInfo(QStringLiteral("[Pictavo]: Start Pictavo"));
    app.setApplicationName(QStringLiteral("Pictavo"));
    app.setApplicationVersion(QString::fromLatin1(PictavoVersionText));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Pictavo"));
    window.setCentralWidget(new QLabel(QStringLiteral("Version: %1").arg(QString::fromLatin1(PictavoVersionText))));
    window.resize(1010, 730);
    window.show();
    return app.exec();
}
