/*
 * Gives import tests a shared fixture. Each test gets its own temporary folder holding an
 * installation with a video and a flash placeholder picture, a sources folder for the files to
 * import, and a working folder prepared for a project with one gallery, "Trip". Helpers build
 * source pictures, raw files and video clips, and run a TItemImport on that project's first
 * gallery. They also read back the size and the content format of whatever the import wrote. SetUp
 * must run before any helper, because the folders and the gallery exist only after it.
 */
#pragma once

#include "model/KPProject.h"
#include "model/WorkingFolder.h"
#include "session/ItemImport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

// gtest uses this overload when it prints a QString in a failure message, so values appear as
// quoted text.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// An installation folder with its two placeholders, a working folder prepared as the program does, and a
// project with one gallery "Trip".
class ImportFixture : public ::testing::Test
{
protected:
    // Sizes of the placeholders, unlike any box, so a thumbnail shows which one it came from.
    static constexpr QSize VideoPlaceholderSize{64, 48};
    static constexpr QSize FlashPlaceholderSize{50, 50};

    // No format is passed to save, so each placeholder is written as PNG because of its .png name.
    // The gallery is added before the working folder is prepared, so the preparation sees it.
    void SetUp() override
    {
        QDir(FDir.path()).mkpath(QStringLiteral("install/res"));
        ASSERT_TRUE(Picture(VideoPlaceholderSize).save(Install("res/video.png")));
        ASSERT_TRUE(Picture(FlashPlaceholderSize).save(Install("res/flash.png")));
        QDir(FDir.path()).mkpath(QStringLiteral("sources"));
        FProject.Galleries->Add()->Name = QStringLiteral("Trip");
        PrepareProjectWorkingFolder(FProject, Working());
    }

    // Install and Working append their argument to a folder name that ends in a slash, so an empty
    // argument gives the folder itself with a trailing separator.
    QString Install(const QString &relative) const { return FDir.filePath(QStringLiteral("install/") + relative); }
    QString Working(const QString &relative = {}) const { return FDir.filePath(QStringLiteral("Temp/") + relative); }
    QString Source(const QString &name) const { return FDir.filePath(QStringLiteral("sources/") + name); }
    QString GalleryRes() const { return Working(QStringLiteral("Trip/res/")); }
    // The installation folder first and the working folder second, both ending in a slash.
    TImportFolders Folders() const { return {Install(QString()), Working()}; }
    // The fixture's single gallery, at index 0, which is also the gallery Import fills.
    TGalleryProj &Gallery() const { return *FProject.Galleries->Items(0); }
    // Only plain files, sorted by name; tests count them to check that each item left exactly the
    // files expected of it.
    QStringList ResFiles() const { return QDir(GalleryRes()).entryList(QDir::Files, QDir::Name); }

    // A uniform picture; the colour only has to be the same everywhere.
    static QImage Picture(QSize size, QColor colour = QColor(40, 120, 200))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }

    // Writes a picture under `name` in the sources folder, in the format given (by content, not by name).
    QString MakePicture(const QString &name, QSize size, const char *format)
    {
        const QString file = Source(name);
        EXPECT_TRUE(Picture(size).save(file, format)) << name.toStdString();
        return file;
    }

    // Lets a file carry a picture or video extension with any content. The full path is returned
    // even when the open fails, and the QFile is closed on return, which flushes the bytes before
    // the test uses them.
    QString MakeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(Source(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // A 640 x 360 clip of 2.5 s whose first frame is red and the rest green.
    QString MakeClip(const QString &name)
    {
        // Needs ffmpeg on the path. Two lavfi colour sources at 20 frames per second, 0.05 s and
        // 2.45 s long, give one red frame followed by 49 green ones, which concat joins into one
        // stream.
        const QString file = Source(name);
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"), {"-y",
                                                "-loglevel",
                                                "error",
                                                "-f",
                                                "lavfi",
                                                "-i",
                                                "color=c=red:s=640x360:r=20:d=0.05",
                                                "-f",
                                                "lavfi",
                                                "-i",
                                                "color=c=green:s=640x360:r=20:d=2.45",
                                                "-filter_complex",
                                                "[0:v][1:v]concat=n=2:v=1[v]",
                                                "-map",
                                                "[v]",
                                                "-pix_fmt",
                                                "yuv420p",
                                                "-f",
                                                "mp4",
                                                file});
        // Waits at most 60 s; on failure the test reports ffmpeg's error output, but the path is
        // still returned.
        EXPECT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0)
            << ffmpeg.readAllStandardError().toStdString();
        return file;
    }

    // By default two entries are prepared in parallel; the count is passed through unchanged, and
    // each run builds a new TItemImport for gallery 0.
    TImportResult Import(const QStringList &entries, const TImportEvents &events = {}, int parallel = 2)
    {
        TItemImport import(FProject, 0, entries, Folders(), parallel);
        return import.Run(events);
    }

    // Runs the import on its own thread while this thread serves events (a local web server, sent messages).
    TImportResult ImportServingEvents(const QStringList &entries, const TImportEvents &events = {})
    {
        // The worker alone writes result, and the test reads it only after wait, so no lock is
        // needed. The loop processes events with a 10 ms limit per pass until the thread ends, and
        // wait makes sure the thread has fully stopped before the unique_ptr deletes it.
        TImportResult result;
        std::unique_ptr<QThread> worker(QThread::create([&] { result = Import(entries, events); }));
        worker->start();
        while (!worker->isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        worker->wait();
        return result;
    }

    // Reads the size from the header only. A missing or unreadable file gives an invalid QSize,
    // which compares equal to a default-constructed one.
    static QSize SizeOf(const QString &file) { return QImageReader(file).size(); }
    // The format is decided by content, so a misleading extension can't hide how a file was
    // written; an unreadable file gives an empty result.
    static QByteArray FormatOf(const QString &file)
    {
        QImageReader reader(file);
        reader.setDecideFormatFromContent(true);
        return reader.format();
    }

    // Removed with all of its contents when the fixture is destroyed at the end of each test.
    QTemporaryDir FDir;
    TKPProject FProject;
};
