/*
 * Provides ItemEditFiles, a test fixture. Its source files are made once by SetUpTestSuite in a
 * shared temporary folder: the photo, the clip made through FFmpeg, two thumbnails and the movie
 * file. For each test, SetUp fails early if FFmpeg failed. It then copies and scales images into
 * the per-test working folder and fills FProject with one gallery of three items. Gallery creates
 * the first gallery on demand, and Item indexes into that gallery's contents.
 */
#pragma once

#include "FFmpegTool.h"
#include "TestFiles.h"
#include "model/KPProject.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A gallery of a photo, a 640 x 480 video with sound and a Flash movie, with their working files, made once
// per test program.
class ItemEditFiles : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Created here and deleted in TearDownTestSuite, so the shared files last for every test
        // of the suite.
        FFiles = new QTemporaryDir;
        QImage photo(1200, 800, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        for (int x = 0; x < 300; ++x)
            for (int y = 0; y < 100; ++y)
                photo.setPixel(x, y, qRgb(255, 0, 0)); // a red band at the top left shows the turn
        photo.save(File("photo.jpg"));
        // Three seconds of a 640 x 480 test pattern at 25 fps with a 440 Hz tone. -shortest ends
        // the file with the shorter input. The error is kept rather than asserted so SetUp can
        // report it in each test.
        FFFmpegError = RunFFmpeg({"-f", "lavfi", "-i", "testsrc=s=640x480:r=25:d=3", "-f", "lavfi", "-i",
                                  "sine=f=440:d=3", "-pix_fmt", "yuv420p", "-shortest", File("clip.mp4")});
        QImage thumb(160, 120, QImage::Format_RGB32);
        thumb.fill(Qt::blue);
        thumb.save(File("clip_thumb.png"));
        thumb.save(File("movie_thumb.png"));
        QFile movie(File("movie.swf"));
        movie.open(QIODevice::WriteOnly);
        // FWS, version 8, length, RECT 550 x 400 (5-bit field size 15), 24 fps, one frame
        movie.write(QByteArray::fromHex("46575308170000007800055f00000fa000001801000000"));
    }
    static void TearDownTestSuite()
    {
        delete FFiles;
        FFiles = nullptr;
    }
    static QString File(const QString &name) { return FFiles->filePath(name); }

    void SetUp() override
    {
        ASSERT_TRUE(FFFmpegError.isEmpty()) << FFFmpegError.toStdString();
        // Copies go into the per-test folder, so tests that rewrite thumbnails leave the shared
        // originals unchanged.
        for (const QString name : {"photo.jpg", "clip_thumb.png", "movie_thumb.png"})
            QFile::copy(File(name), Work(name));
        // Scaling the 1200 x 800 photo to 800 x 533 and 160 x 107 keeps its 3:2 shape, with the
        // heights rounded.
        QImage(File("photo.jpg")).scaled(800, 533).save(Work("photo_work.jpg"));
        QImage(File("photo.jpg")).scaled(160, 107).save(Work("photo_thumb.jpg"));
        FProject.ProjectFileName = Work("Temp.kp");
        Gallery().Name = "g";
        TContentProj &photo = *Gallery().Contents->Add();
        photo.FileName = File("photo.jpg");
        photo.ModifiedFile = Work("photo_work.jpg");
        photo.Thumb = Work("photo_thumb.jpg");
        photo.FileType = "picture";
        TContentProj &video = *Gallery().Contents->Add();
        video.FileName = File("clip.mp4");
        video.Thumb = Work("clip_thumb.png");
        video.FileType = "video";
        video.Width = 640;
        video.Height = 480;
        TContentProj &movie = *Gallery().Contents->Add();
        movie.FileName = File("movie.swf");
        movie.Thumb = Work("movie_thumb.png");
        movie.FileType = "swf";
    }

    QString Work(const QString &name) const { return FWork.filePath(name); }
    QString WorkingFolder() const { return FWork.path() + "/"; }
    // Adds the first gallery on first use; FProject is mutable so that this const method can do
    // so.
    TGalleryProj &Gallery() const
    {
        if (FProject.Galleries->Count() == 0)
            FProject.Galleries->Add();
        return *FProject.Galleries->Items(0);
    }
    TContentProj &Item(int index) const { return *Gallery().Contents->Items(index); }

    QTemporaryDir FWork;
    mutable TKPProject FProject;

private:
    static inline QTemporaryDir *FFiles = nullptr;
    static inline QString FFFmpegError;
};
