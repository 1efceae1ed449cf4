/*
 * Builds, under one temporary folder, the installation files, working folders, user media and
 * output folder that a publish reads and writes, and runs whole publishes over the shared
 * `Project`. SetUp writes the installation files and the two kpw movies, points the project's
 * export file and preloader into that tree, and prepares the working folders. The Add helpers put
 * galleries and items into `Project` and write their files as the import leaves them. A gallery
 * must come from AddGallery before items are added to it. Publish runs TExportFlash and turns its
 * Exception into text, XmlText reads the XML it wrote, and UnfinishedRuns supplies two runs that
 * do not complete.
 */
#pragma once

#include "FFmpegTool.h"
#include "SwfTestMovies.h"
#include "TestFiles.h"
#include "media/ImageUtils.h"
#include "media/ItemFiles.h"
#include "model/KPProject.h"
#include "model/WorkingFolder.h"
#include "platform/IUtils.h"
#include "platform/InstallationFiles.h"
#include "publish/ExportFlash.h"
#include "support/Exceptions.h"

#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <string>
#include <vector>

// A publish that does not complete: cancelled at the fifth item (`whenCancelled` runs as it stops), or
// failing once its folder is written. `steps` counts the progress reports.
struct TUnfinishedRun
{
    const char *Name;
    TExportEvents Events;
    TPublishHooks Hooks;
    std::string Failure;
};

// The returned events capture `steps` by reference, so it must outlive every publish that uses
// them; `whenCancelled` is captured by copy.
inline std::vector<TUnfinishedRun> UnfinishedRuns(int &steps, std::function<void()> whenCancelled = {})
{
    TExportEvents cancelAtItemFive;
    cancelAtItemFive.Progress = [&steps](int) { ++steps; };
    // The stop answer turns true once four progress reports have arrived; `whenCancelled` runs
    // before that answer on each query made while `steps` is 4.
    cancelAtItemFive.StopRequested = [&steps, whenCancelled] {
        if (steps == 4 && whenCancelled)
            whenCancelled();
        return steps == 4;
    };
    TPublishHooks failAtTheEnd;
    // The thrown message is the same text as the run's `Failure`, which is what Publish returns
    // for it.
    failAtTheEnd.FolderWritten = [](const TPublishedFolder &) { throw EInOutError("No space left on device"); };
    return {{"cancel", cancelAtItemFive, {}, "Operation was cancelled."},
            {"failure", {}, failAtTheEnd, "No space left on device"}};
}

// An installation folder, a working folder as the import leaves it, the user's media and an output folder,
// all under one temporary folder.
class PublishFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteTestFile(Install("mini/mini.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Corvane>"
                                                "<Carousel size=\"800x600\" aspectRatio=\"4:3\" recommend=\"4:3\"/>"
                                                "</Corvane>");
        WriteTestFile(Install("template/Carousel.swf"), "FWS-carousel");
        WriteTestFile(Install("mini/Carousel_mini.swf"), "FWS-carousel-mini");
        WriteTestFile(Install("template/Grid.swf"), "FWS-grid");
        WriteTestFile(Install("res/preloader/Cirle.swf"), "FWS-preloader");
        for (const QString &name : InstallationFiles::BrowserPlayerFiles())
            WriteTestFile(Install(InstallationFiles::BrowserPlayerFolder + name), "/* " + name.toUtf8() + " */");
        WriteTestFile(Install(InstallationFiles::HtmlPage), "<title>Pictavo-Title</title>");
        // The two movies differ only in SWF version, 7 and 9; the stage is given in twips, 20 per
        // pixel, so 200 * 20 is 200 pixels wide and 100 * 20 is 100 high.
        WriteMovie(Work("kpw/kpwl.swf"), 7);
        WriteMovie(Work("kpw/kpwn.swf"), 9);
        Project.ExportFile = Out("My_Gallery.swf");
        Project.Preloader->fileName = Install("res/preloader/Cirle.swf");
        // Runs after the export file and preloader are set on the project.
        PrepareWorkingFolders(Work());
    }

    static void WriteMovie(const QString &file, uint8_t version)
    {
        swftest::TMovieSpec spec;
        spec.Version = version;
        spec.Rect = swftest::Rect(15, 0, 200 * 20, 0, 100 * 20);
        WriteTestFile(file, swftest::MovieBytes(spec));
    }

    // `filePath("install/")` ends in a slash, so a relative path is simply appended:
    // Install("mini/mini.xml") gives <root>/install/mini/mini.xml, and an empty one gives the
    // folder itself.
    QString Install(const QString &relative = {}) const { return FRoot.filePath("install/") + relative; }
    QString Work(const QString &relative = {}) const { return FRoot.filePath("work/") + relative; }
    QString Out(const QString &relative = {}) const { return FRoot.filePath("out/") + relative; }
    QString Source(const QString &relative) const { return FRoot.filePath("src/") + relative; }
    QString State(const QString &relative = {}) const { return FRoot.filePath("state/") + relative; }
    // Only install, work and state are passed; the output location comes from
    // `Project.ExportFile`.
    TPublishFolders Folders() const { return {Install(), Work(), State()}; }

    static QString Photo(const QString &file, int width, int height)
    {
        // The parent folder is created first, because nothing else makes the folders under src/ or
        // res/.
        QDir().mkpath(QFileInfo(file).path());
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        SaveImageByExtension(image, file);
        return file;
    }

    TGalleryProj &AddGallery(const QString &name, const QString &templateName = QStringLiteral("Carousel.swf"))
    {
        TGalleryProj &gallery = *Project.Galleries->Add();
        gallery.Name = name;
        gallery.Template->FileName = Install("template/" + templateName);
        // Runs after the new gallery is named, once per added gallery.
        PrepareProjectWorkingFolder(Project, Work());
        gallery.Thumb = Photo(Work(name + "/gallery_thumb.png"), 160, 120);
        return gallery;
    }

    // As the import leaves a photo: an 800 x 600 working copy and a 160 x 120 thumbnail.
    TContentProj &AddPhoto(TGalleryProj &gallery, const QString &file)
    {
        TContentProj &item = *gallery.Contents->Add();
        item.FileName = file;
        item.FileType = "picture";
        // The count is taken after the item was added, so the first item of a gallery gets _1:
        // beach.jpg as first item becomes work/gallery_1/res/beach_1 plus the working extension,
        // and its thumbnail beach_1_thumb plus that extension.
        const QString base = Work(gallery.Name + "/res/" + QFileInfo(file).completeBaseName() +
                                  QString("_%1").arg(gallery.Contents->Count()));
        item.ModifiedFile = base + WorkingPictureExt(file);
        item.Thumb = base + "_thumb" + WorkingPictureExt(file);
        ScaleImageToFit(file, item.ModifiedFile, 800, 600);
        ScaleImageToFit(file, item.Thumb, 160, 120);
        return item;
    }

    // A short clip that browsers play (H.264 in MP4, whatever the name says), so every output copies it as it is.
    static QByteArray PlayableClip()
    {
        // Encoded once per test process: a red 64 x 48 picture at 10 frames a second for 0.3
        // seconds, so 3 frames. The temporary folder goes away when the lambda returns, but the
        // bytes stay cached.
        static const QByteArray bytes = [] {
            QTemporaryDir dir;
            const QString clip = dir.filePath("clip.mp4");
            const QString error = RunFFmpeg({"-f", "lavfi", "-i", "color=c=red:s=64x48:r=10:d=0.3", "-c:v", "libx264",
                                             "-pix_fmt", "yuv420p", clip});
            EXPECT_EQ(error, "");
            return ReadTestFile(clip);
        }();
        return bytes;
    }

    TContentProj &AddVideo(TGalleryProj &gallery, const QString &file, const QString &ratio)
    {
        // The bytes are always MP4, even under a name such as clip.flv.
        WriteTestFile(file, PlayableClip());
        TContentProj &item = *gallery.Contents->Add();
        item.FileName = file;
        item.FileType = "video";
        item.AspectRatio = ratio;
        item.Thumb = Photo(Work(gallery.Name + "/res/" + QFileInfo(file).completeBaseName() + ".png"), 160, 120);
        return item;
    }

    TContentProj &AddWebPhoto(TGalleryProj &gallery, const QString &address)
    {
        TContentProj &item = *gallery.Contents->Add();
        item.FileName = address;
        item.FileType = "picture";
        item.Thumb = Photo(Work(gallery.Name + "/res/web_thumb.jpg"), 160, 120);
        // the import's working copy of the download
        item.ModifiedFile = Photo(Work(gallery.Name + "/res/web_copy.jpg"), 320, 240);
        Photo(Work("URLRES/" + address.section('/', -1)), 640, 480);
        return item;
    }

    // Two galleries with a photo, a video and a web picture, every decoration and music.
    void AddExampleTree()
    {
        Project.Background->UseFile = true;
        Project.Background->FileName = Photo(Source("sky.jpg"), 1024, 768);
        Project.Logo->UseLogo = true;
        Project.Logo->FileName = Photo(Source("brand.png"), 100, 40);
        WriteTestFile(Source("theme.mp3"), "ID3-theme");
        Project.Musics->Add()->FileName = Source("theme.mp3");
        TGalleryProj &first = AddGallery("gallery_1");
        first.Background->UseFile = true;
        first.Background->FileName = Photo(Source("wall.jpg"), 640, 480);
        WriteTestFile(Source("song.mp3"), "ID3-song");
        first.Musics->Add()->FileName = Source("song.mp3");
        // Sources of different sizes and formats: 1600 x 1200 jpg here, 300 x 200 png in the
        // second gallery, which uses the Grid template.
        AddPhoto(first, Photo(Source("beach.jpg"), 1600, 1200));
        AddVideo(first, Source("clip.flv"), "4:3");
        AddWebPhoto(first, "http://example.org/pics/web.jpg");
        TGalleryProj &second = AddGallery("gallery_2", "Grid.swf");
        AddPhoto(second, Photo(Source("hill.png"), 300, 200));
    }

    // Runs a whole publish; the failure text, empty on success.
    std::string Publish(TExportFlag flag = {}, TExportEvents events = {}, TPublishHooks hooks = {})
    {
        try {
            // Built inside the try, so a failure in the constructor also comes back as text;
            // exceptions not derived from Exception propagate to the test.
            TExportFlash publisher(Project, Folders(), flag, std::move(hooks));
            publisher.Run(std::move(events));
        } catch (const Exception &error) {
            return error.Message().toStdString();
        }
        return {};
    }

    static QString XmlText(const QString &file, const char *xpath)
    {
        pugi::xml_document doc;
        // A missing or unparsable file gives a marker, while a missing node gives an empty string.
        if (!doc.load_file(QFile::encodeName(file).constData()))
            return QStringLiteral("<unreadable>");
        return QString::fromUtf8(doc.select_node(xpath).node().text().get());
    }

    TKPProject Project;

private:
    // Each test gets a fresh root, removed when the fixture is destroyed.
    QTemporaryDir FRoot;
};
