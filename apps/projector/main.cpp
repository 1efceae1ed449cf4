// "FlashPlayer.exe": shows the facts of the movie appended to its own file in a window of the stage size.
#include "publish/LayoutError.h"
#include "publish/TrailingLayout.h"
#include "publish/uSWFStreamReader.h"
#include "standalone/StandaloneOptions.h"
#include "support/ErrorText.h"
#include "support/WholeFile.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <cstdio>

namespace {
// Opens this program's own executable and reads the movie span that ReadProjectorLayout finds in
// it; a missing layout raises ELayoutError, which Run reports, while an unreadable file raises
// EInOutError and reaches main's catch-all.
QByteArray AppendedMovie()
{
    QFile self(QCoreApplication::applicationFilePath());
    if (!self.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot read \"%1\": %2").arg(self.fileName(), self.errorString()));
    return ReadSpan(self, ReadProjectorLayout(self, WholeDevice(self)).Movie);
}

// FrameRate is divided by 256 because the SWF header stores it as 8.8 fixed point: 6144 gives 24
// frames per second.
QString Facts(const TSWFStreamReader &movie, QSize stage)
{
    return QStringLiteral("Flash movie, version %1\nStage %2 x %3 pixels\n%4 frames per second, %5 frames\n\n"
                          "The gallery itself plays in the stand-alone player.")
        .arg(movie.Version())
        .arg(stage.width())
        .arg(stage.height())
        .arg(movie.FrameRate() / 256.0)
        .arg(movie.FrameCount());
}

int Run(QApplication &app)
{
    const TStandaloneOptions options = ParseStandaloneOptions(app.arguments().mid(1));
    QByteArray data;
    try {
        data = AppendedMovie();
    } catch (const ELayoutError &error) {
        std::fprintf(stderr, "This program carries no movie: %s\n", qPrintable(error.Message()));
        return 1;
    }
    // Extraction writes the raw bytes as movie.swf without first checking that they form a SWF
    // header.
    if (!options.ExtractFolder.isEmpty()) {
        QDir().mkpath(options.ExtractFolder);
        WriteWholeFile(QDir(options.ExtractFolder).filePath(QStringLiteral("movie.swf")), data);
        return 0;
    }
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    TSWFStreamReader movie;
    movie.ReadMovieHeader(buffer);
    if (!movie.Valid())
        throw Exception(QStringLiteral("The appended movie is not a SWF file."));
    const TSwfRect &frame = movie.FrameSize();
    // SWF bounds are in twips, 20 per pixel: a frame from 0 to 16000 by 0 to 12000 gives an 800 x
    // 600 stage.
    const QSize stage((frame.Right - frame.Left) / 20, (frame.Bottom - frame.Top) / 20);
    QLabel window(Facts(movie, stage));
    window.setAlignment(Qt::AlignCenter);
    window.setTextFormat(Qt::PlainText);
    // The window is at least 200 x 120 so the text fits, and at most 4096 on each side however
    // large the stage is.
    window.resize(stage.expandedTo(QSize(200, 120)).boundedTo(QSize(4096, 4096)));
    // With --snapshot the label is rendered without being shown and saved; the exit code is 0 only
    // when the save succeeds, and no event loop runs.
    if (!options.SnapshotFile.isEmpty())
        return window.grab().save(options.SnapshotFile) ? 0 : 1;
    window.show();
    return app.exec();
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    try {
        return Run(app);
    } catch (...) {
        // Any exception that escapes Run, including the invalid-SWF one, is printed through
        // CurrentErrorText and gives exit code 1.
        std::fprintf(stderr, "%s\n", qPrintable(CurrentErrorText()));
        return 1;
    }
}
