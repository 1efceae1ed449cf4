// The archiver: "a [switches] ARCHIVE FOLDER [switches]" packs FOLDER, as its top-level folder, into the
// ZIP archive ARCHIVE. Switches ("-y", "-o+", ...) are accepted and change nothing.
#include "ZipFolder.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList names;
    const QStringList args = app.arguments().mid(1);
    for (const QString &arg : args)
        if (!arg.startsWith(QLatin1Char('-')))
            names << arg;
    if (names.size() != 3 || names[0] != QLatin1String("a")) {
        std::fprintf(stderr, "Usage: %s a [switches] ARCHIVE.zip FOLDER [switches]\n", argv[0]);
        return 2;
    }
    try {
        ZipFolder(names[2], names[1]);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
