#include "GenData.h"
#include "support/Exceptions.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

// Draws every installation file into the installation folder, and the desktop icons into the
// "share" folder of an install when one is given.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "Usage: pictavo-gendata DIST_DIR [SHARE_DIR]\n");
        return 1;
    }
    const QDir dist(QString::fromLocal8Bit(argv[1]));
    try {
        WritePlayerArchive(dist);
        WritePreloaders(dist);
        WritePlaceholders(dist);
        WriteTemplates(dist);
        WriteDialogSkin(dist);
        WriteMainSkin(dist);
        WriteBrowserPlayer(dist);
        WriteTrackbarPictures(dist);
        WritePresetPictures(dist);
        if (argc == 3)
            WriteDesktopIcons(QDir(QString::fromLocal8Bit(argv[2])));
    } catch (const Exception &error) {
        std::fprintf(stderr, "pictavo-gendata: %s\n", qPrintable(error.Message()));
        return 1;
    }
    return 0;
}
