#include <QDir>
#include <QFile>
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
    QDir().mkpath(dist.path());
    QFile url(dist.filePath(QStringLiteral("URL.cfg")));
    if (!url.open(QIODevice::WriteOnly))
        return 1;
    url.write("[CorvaneURL]\r\nHelpPage=https://pictavo.example.org/help\r\nDownloadPage=https://pictavo.example.org/"
              "download\r\n");
    return 0;
}
