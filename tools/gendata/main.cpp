#include "GenData.h"
#include "support/Exceptions.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

// Draws every installation file into the folder given on the command line.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: pictavo-gendata DIST_DIR\n");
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
    } catch (const Exception &error) {
        std::fprintf(stderr, "pictavo-gendata: %s\n", qPrintable(error.Message()));
        return 1;
    }
    return 0;
}
