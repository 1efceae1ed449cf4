/*
 * Tests the Flash publish run end to end through the fixture's Publish. Publish takes an export
 * type with a preview flag, the run's events (Progress, Message) and hooks, and returns the
 * failure text, or "" on success. The tests check the published tree and its XML values, the
 * format and size of each picture for each photo quality, template variants for the stage size,
 * items and galleries that are left out, rollback of cancelled or failed runs, the preview into
 * the working folder, packaging per export type and the refusal of output folders that would
 * overwrite sources or working files. Out, Work, Source and Install name the fixture's output,
 * working, source and installation folders.
 */
#include "HeifTestFiles.h"
#include "PublishFixture.h"
#include "media/ItemFiles.h"
#include "model/GalleryXML.h"
#include "publish/PublishItemFiles.h"
#include "publish/TemplateVariants.h"

#include <QDirIterator>
#include <QImageReader>
#include <QMap>
#include <QRegularExpression>
#include <map>

namespace {
// Lists the paths of all files below the folder, relative to it and sorted, so two lists compare
// regardless of the order the folders are walked in.
QStringList FilesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The browser player's files are checked by their own tests.
QStringList FilesUnderWithoutBrowserPlayer(const QString &folder)
{
    QStringList files = FilesUnder(folder);
    // Leaves out index.html and everything under res/player, so these lists match for any player
    // file set.
    files.removeIf([](const QString &file) { return file == "index.html" || file.startsWith("res/player/"); });
    return files;
}

QSize ImageSize(const QString &file)
{
    return QImage(file).size();
}

// Counts each Progress call whatever value it passes. The counter is captured by reference, so it
// must outlive the run that uses these events.
TExportEvents CountSteps(int &steps)
{
    TExportEvents events;
    events.Progress = [&steps](int) { ++steps; };
    return events;
}

using ExportFlash = PublishFixture;
} // namespace

// Two galleries with a photo, a video and a web picture, every decoration and music: the whole tree and
// every published value.
TEST_F(ExportFlash, ExampleTreeWithTwoGalleries)
{
    AddExampleTree();

    int steps = 0;
    ASSERT_EQ(Publish({}, CountSteps(steps)), "");
    // Nine Progress calls in all for this tree.
    EXPECT_EQ(steps, 1 + 1 + 1 + (1 + 1 + 3) + 1);

    // Items and thumbnails are numbered by their position in the gallery. The web picture (item 3)
    // gets a thumbnail but no item file. Only the large photo also gets a double-size "_2x" copy.
    // Templates and music are gathered under res, and gallery music carries its gallery's prefix.
    EXPECT_EQ(FilesUnderWithoutBrowserPlayer(Out()), QStringList({"My_Gallery.swf",
                                                                  "gallery.xml",
                                                                  "gallery_1/gallery_thumb.png",
                                                                  "gallery_1/items.xml",
                                                                  "gallery_1/res/item_1.jpg",
                                                                  "gallery_1/res/item_1_2x.jpg",
                                                                  "gallery_1/res/item_2.flv",
                                                                  "gallery_1/res/thumb_1.jpg",
                                                                  "gallery_1/res/thumb_2.jpg",
                                                                  "gallery_1/res/thumb_3.jpg",
                                                                  "gallery_1/res/tile_1.jpg",
                                                                  "gallery_1/template.xml",
                                                                  "gallery_2/gallery_thumb.png",
                                                                  "gallery_2/items.xml",
                                                                  "gallery_2/res/item_1.png",
                                                                  "gallery_2/res/thumb_1.png",
                                                                  "gallery_2/template.xml",
                                                                  "res/backgroundfile.jpg",
                                                                  "res/gallery_1_backgroundfile.jpg",
                                                                  "res/loading.swf",
                                                                  "res/loading.xml",
                                                                  "res/logo.png",
                                                                  "res/music/gallery_1_1.mp3",
                                                                  "res/music/swf_music_1.mp3",
                                                                  "res/template/Carousel.swf",
                                                                  "res/template/Grid.swf"}));

    const QString gallery = Out("gallery.xml");
    EXPECT_EQ(XmlText(gallery, "/corvane/background/fileName"), "res/backgroundfile.jpg");
    EXPECT_EQ(XmlText(gallery, "/corvane/logo/fileName"), "res/logo.png");
    // Music paths are written with backslashes, while every other published path here uses forward
    // slashes.
    EXPECT_EQ(XmlText(gallery, "/corvane/musics/music/fileName"), "res\\music\\swf_music_1.mp3");
    EXPECT_EQ(XmlText(gallery, "/corvane/galleries/gallery[1]/thumb"), "gallery_1/gallery_thumb.png");
    EXPECT_EQ(XmlText(gallery, "/corvane/galleries/gallery[1]/templateXML"), "gallery_1/template.xml");
    EXPECT_EQ(XmlText(gallery, "/corvane/galleries/gallery[1]/itemXML"), "gallery_1/items.xml");
    EXPECT_EQ(XmlText(gallery, "/corvane/galleries/gallery[1]/musics/music/fileName"), "res\\music\\gallery_1_1.mp3");
    EXPECT_EQ(XmlText(gallery, "/corvane/galleries/gallery[1]/background/fileName"),
              "res/gallery_1_backgroundfile.jpg");
    // A gallery without its own background publishes an empty file name.
    EXPECT_EQ(XmlText(gallery, "/corvane/galleries/gallery[2]/background/fileName"), "");
    const QString items = Out("gallery_1/items.xml");
    EXPECT_EQ(XmlText(items, "/items/item[1]/source"), "gallery_1/res/item_1.jpg");
    EXPECT_EQ(XmlText(items, "/items/item[1]/thumb"), "gallery_1/res/thumb_1.jpg");
    EXPECT_EQ(XmlText(items, "/items/item[2]/source"), "gallery_1/res/item_2.flv");
    EXPECT_EQ(XmlText(items, "/items/item[2]/thumb"), "gallery_1/res/thumb_2.jpg");
    // The web picture keeps its address as its source.
    EXPECT_EQ(XmlText(items, "/items/item[3]/source"), "http://example.org/pics/web.jpg");
    EXPECT_EQ(XmlText(Out("gallery_1/template.xml"), "/template/fileName"), "res/template/Carousel.swf");
    EXPECT_EQ(XmlText(Out("gallery_2/items.xml"), "/items/item[1]/source"), "gallery_2/res/item_1.png");

    EXPECT_EQ(ReadTestFile(Out("res/music/swf_music_1.mp3")), "ID3-theme");
    EXPECT_EQ(ReadTestFile(Out("gallery_1/res/item_2.flv")), PlayableClip());
    EXPECT_EQ(ImageSize(Out("gallery_1/res/item_1.jpg")), QSize(800, 600));
    EXPECT_EQ(ImageSize(Out("gallery_1/res/thumb_1.jpg")), QSize(160, 120));
    EXPECT_EQ(ImageSize(Out("gallery_1/res/thumb_3.jpg")), QSize(160, 120));
    EXPECT_EQ(ImageSize(Out("res/backgroundfile.jpg")), QSize(1024, 768));
    EXPECT_EQ(ReadTestFile(Out("res/loading.swf")), "FWS-preloader");
    EXPECT_EQ(XmlText(Out("res/loading.xml"), "//fileName"), "res/loading.swf");
    // The working folder keeps absolute paths for the next run.
    EXPECT_EQ(XmlText(Work("gallery.xml"), "/corvane/background/fileName"), Work("res/backgroundfile.jpg"));
}

// The thumbnails of a video and a movie are PNG files made by the import, published under ".jpg" names.
TEST_F(ExportFlash, EveryPublishedPictureHoldsTheFormatItsNameSays)
{
    AddExampleTree();
    // Adds a movie with a PNG thumbnail as gallery_2's second item, so thumb_2 in both galleries
    // comes from a PNG.
    TGalleryProj &second = *Project.Galleries->Items(1);
    TContentProj &movie = *second.Contents->Add();
    movie.FileName = Source("intro.swf");
    WriteMovie(movie.FileName, 8);
    movie.FileType = "swf";
    movie.Thumb = Photo(Work("gallery_2/res/intro.png"), 160, 120);
    ASSERT_EQ(Publish(), "");

    const QMap<QString, QByteArray> formats = {{"jpg", "jpeg"}, {"png", "png"}, {"gif", "gif"}, {"bmp", "bmp"}};
    QStringList checked;
    for (const QString &file : FilesUnder(Out())) {
        const QString extension = QFileInfo(file).suffix().toLower();
        if (!formats.contains(extension))
            continue;
        QImageReader reader(Out(file));
        // Decides the format from the bytes, not the extension. Files with other extensions
        // (music, movies, XML) are skipped above.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), formats[extension]) << file.toStdString();
        checked << file;
    }
    // Makes sure the loop really reached both PNG-born thumbnails, so an empty check cannot pass.
    EXPECT_TRUE(checked.contains("gallery_1/res/thumb_2.jpg")) << checked.join(", ").toStdString();
    EXPECT_TRUE(checked.contains("gallery_2/res/thumb_2.jpg")) << checked.join(", ").toStdString();
}

// Items kept while their files cannot be read (a web picture without its download, a photo whose file and working
// copy are gone) are left out; the rest publishes as it would without them.
// Links to one item name it by its id, so the published items carry it whatever their order.
TEST_F(ExportFlash, PublishedItemsCarryTheirIds)
{
    AddExampleTree();
    TContentsProj &items = *Project.Galleries->Items(0)->Contents;
    // Only the first and third items get an id. The empty guid of item 2 shows that an item
    // without one publishes no value.
    items.Items(0)->GUID = QStringLiteral("{0F8A2C4E-1B3D-4E5F-8A9B-0C1D2E3F4A5B}");
    items.Items(2)->GUID = QStringLiteral("{9E8D7C6B-5A49-4382-B1A0-F9E8D7C6B5A4}");
    ASSERT_EQ(Publish(), "");
    const QString published = Out("gallery_1/items.xml");
    EXPECT_EQ(XmlText(published, "/items/item[1]/guid"), items.Items(0)->GUID);
    EXPECT_EQ(XmlText(published, "/items/item[2]/guid"), "");
    EXPECT_EQ(XmlText(published, "/items/item[3]/guid"), items.Items(2)->GUID);
}

TEST_F(ExportFlash, MissingItemsAreLeftOut)
{
    AddExampleTree();
    TContentsProj &items = *Project.Galleries->Items(0)->Contents;
    // Appended after the three example items, so a published item 4 would be one of these two.
    items.Add()->FileName = "http://example.org/pics/unread.jpg";
    items.Add()->FileName = Source("gone.jpg");
    ASSERT_EQ(Publish(), "");
    const QString published = Out("gallery_1/items.xml");
    EXPECT_EQ(XmlText(published, "/items/item[3]/source"), "http://example.org/pics/web.jpg");
    // Item 4 is empty, so neither the undownloaded web picture nor the vanished photo was
    // published.
    EXPECT_EQ(XmlText(published, "/items/item[4]/source"), "");
    EXPECT_EQ(items.Count(), 5); // the project keeps them
}

TEST_F(ExportFlash, EmptyProjectTakesNoStepAndStillWritesThePlayerFiles)
{
    int steps = 0;
    // Built directly to read TotalSteps before the run. An empty project has no steps, so Progress
    // never fires, yet the player, gallery.xml and the loading files are still written.
    TExportFlash publisher(Project, Folders(), {});
    EXPECT_EQ(publisher.TotalSteps(), 0);
    publisher.Run(CountSteps(steps));
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(FilesUnderWithoutBrowserPlayer(Out()),
              QStringList({"My_Gallery.swf", "gallery.xml", "res/loading.swf", "res/loading.xml"}));
    EXPECT_TRUE(XmlText(Out("gallery.xml"), "/corvane/galleries").isEmpty());
}

TEST_F(ExportFlash, UseNetworkChoosesThePlayerAndTheStageIsSet)
{
    for (const bool network : {false, true}) {
        SCOPED_TRACE(network);
        Project.Setting->UseNetwork = network;
        Project.Setting->SWFWd = 640;
        Project.Setting->SWFHt = 480;
        ASSERT_EQ(Publish(), "");
        const QByteArray movie = ReadTestFile(Out("My_Gallery.swf"));
        ASSERT_GT(movie.size(), 8);
        // Byte 3 of a SWF header is its version: the network setting picks a player of version 9,
        // otherwise version 7.
        EXPECT_EQ(int(movie[3]), network ? 9 : 7);
    }
}

TEST_F(ExportFlash, MissingPlayerIsToldAndTheRunGoesOn)
{
    // Without the player in the working folder, the run reports the path through Message and goes
    // on. Only the movie is missing from the output.
    QFile::remove(Work("kpw/kpwn.swf"));
    QStringList messages;
    TExportEvents events;
    events.Message = [&](const QString &text) { messages << text; };
    ASSERT_EQ(Publish({}, events), "");
    EXPECT_EQ(messages, QStringList({Work("kpw/kpwn.swf") + " do not exists."}));
    EXPECT_FALSE(QFile::exists(Out("My_Gallery.swf")));
    EXPECT_TRUE(QFile::exists(Out("gallery.xml")));
}

TEST_F(ExportFlash, TemplateVariantsForPublish)
{
    AddPhoto(AddGallery("g"), Photo(Source("a.jpg"), 400, 300));
    struct Case
    {
        int Width, Height;
        QByteArray Movie;
    };
    for (const Case &c :
         {Case{800, 600, "FWS-carousel"}, Case{900, 600, "FWS-carousel-mini"}, Case{600, 800, "FWS-carousel"}}) {
        SCOPED_TRACE(c.Width);
        Project.Setting->SWFWd = c.Width;
        Project.Setting->SWFHt = c.Height;
        ASSERT_EQ(Publish(), "");
        EXPECT_EQ(ReadTestFile(Out("res/template/Carousel.swf")), c.Movie);
        EXPECT_EQ(XmlText(Out("g/template.xml"), "/template/fileName"), "res/template/Carousel.swf");
    }
}

TEST(TemplateVariants, PreviewMidpointRule)
{
    struct Case
    {
        int Width, Height, A, B;
        bool Reduced;
    };
    // 4:3 template: midpoint 4/3, reduced at or below; 16:9: midpoint (48+36)/54 = 1.5556, reduced at or above.
    const Case cases[] = {{800, 600, 4, 3, true},   {801, 600, 4, 3, false}, {640, 600, 4, 3, true},
                          {933, 600, 16, 9, false}, {934, 600, 16, 9, true}, {1400, 600, 16, 9, true},
                          {700, 600, 1, 1, true},   {0, 600, 4, 3, false}};
    // 700x600 against a 1:1 template is reduced. A zero width is never reduced.
    for (const Case &c : cases)
        EXPECT_EQ(PreviewsReducedTemplate(c.Width, c.Height, c.A, c.B), c.Reduced)
            << c.Width << "x" << c.Height << " " << c.A << ":" << c.B;
    // The publish decision looks at the stage size alone: 800x600 is not reduced and 900x600 is.
    EXPECT_FALSE(PublishesReducedTemplate(800, 600));
    EXPECT_TRUE(PublishesReducedTemplate(900, 600));
}

TEST_F(ExportFlash, PhotoQualityOnALargePhoto)
{
    TGalleryProj &gallery = AddGallery("g");
    const QString original = Photo(Source("big.jpg"), 2400, 1800);
    // A working copy of another colour shows which file an item file was made from.
    QImage working(800, 600, QImage::Format_RGB32);
    working.fill(Qt::red);
    const QString copy = AddPhoto(gallery, original).ModifiedFile;
    // The working copy is 800x600, smaller than the 2400x1800 original, and red inside.
    SaveImageByExtension(working, copy);
    // The double-size working copy is published as it is where it has the double size's pixels.
    SaveImageByExtension(working.scaled(1600, 1200), SharpWorkingCopy(copy));
    struct Case
    {
        int Quality;
        QSize Size;
        bool FromWorkingCopy;
    };
    // At quality 800 the 800x600 working copy and its 1600x1200 sharp copy serve both item files.
    // At 1200 they are too small, so both item files come from the original, scaled to 1200x900.
    // At 0 the original is published at 2400x1800. The thumbnail is 160x120 in every case.
    for (const Case &c : {Case{800, {800, 600}, true}, Case{1200, {1200, 900}, false}, Case{0, {2400, 1800}, false}}) {
        SCOPED_TRACE(c.Quality);
        Project.Setting->PhotoQuality = c.Quality;
        ASSERT_EQ(Publish(), "");
        const QImage item(Out("g/res/item_1.jpg"));
        EXPECT_EQ(item.size(), c.Size);
        // A strong red pixel means the file was made from the red working copy rather than from
        // the original.
        EXPECT_EQ(item.pixelColor(10, 10).red() > 200, c.FromWorkingCopy);
        EXPECT_EQ(QImage(Out("g/res/item_1_2x.jpg")).pixelColor(10, 10).red() > 200, c.FromWorkingCopy);
        EXPECT_EQ(ImageSize(Out("g/res/thumb_1.jpg")), QSize(160, 120));
    }
    // "Original size" is the user's file byte for byte.
    EXPECT_EQ(ReadTestFile(Out("g/res/item_1.jpg")), ReadTestFile(original));
}

// At "Original size" a browser output gets a JPEG for a HEIC photo, which browsers cannot show, and the
// user's file for AVIF and WebP; the native players take the user's HEIC as it is.
TEST_F(ExportFlash, PhonePicturesAtOriginalSize)
{
    TGalleryProj &gallery = AddGallery("g");
    QDir().mkpath(Source(""));
    // The stored picture is 320x240. The phone HEIC marks it as turned, so the published JPEG
    // stands upright at 240x320, red at the top and blue at the bottom.
    const QImage stored = HeifTest::RedLeftBlueRight({320, 240});
    HeifTest::WritePhoneHeic(Source("portrait.heic"), stored);
    ASSERT_TRUE(stored.save(Source("plain.png")));
    HeifTest::HeifEnc(Source("plain.png"), Source("photo.avif"));
    ASSERT_TRUE(stored.save(Source("photo.webp"), "webp"));
    for (const char *name : {"portrait.heic", "photo.avif", "photo.webp"})
        AddPhoto(gallery, Source(name));
    Project.Setting->PhotoQuality = 0;
    ASSERT_EQ(Publish(), "");

    EXPECT_EQ(QImageReader(Out("g/res/item_1.jpg")).format(), "jpeg");
    const QImage upright(Out("g/res/item_1.jpg"));
    ASSERT_EQ(upright.size(), QSize(240, 320));
    EXPECT_GT(upright.pixelColor(120, 20).red(), 200);
    EXPECT_GT(upright.pixelColor(120, 300).blue(), 200);
    EXPECT_EQ(ImageSize(Out("g/res/thumb_1.jpg")), QSize(120, 160));
    // AVIF and WebP items keep the user's bytes and extensions. The WebP thumbnail stays WebP.
    EXPECT_EQ(ReadTestFile(Out("g/res/item_2.avif")), ReadTestFile(Source("photo.avif")));
    EXPECT_EQ(ReadTestFile(Out("g/res/item_3.webp")), ReadTestFile(Source("photo.webp")));
    EXPECT_EQ(ImageSize(Out("g/res/thumb_3.webp")), QSize(160, 120));
    TItems items;
    items.LoadFromFile(Out("g/items.xml"));
    ASSERT_EQ(items.Count(), 3);
    EXPECT_EQ(items.Items(0)->source, "g/res/item_1.jpg");
    EXPECT_EQ(items.Items(1)->source, "g/res/item_2.avif");
    EXPECT_EQ(items.Items(2)->source, "g/res/item_3.webp");

    // Without a working copy, as the native outputs pack it: the user's HEIC under its own name.
    TContentProj &native = *gallery.Contents->Items(0);
    // With no working copy, WriteItemFiles works from the user's file. Native settings copy the
    // HEIC under its own extension, and ForBrowsers turns it into a JPEG. The thumbnail is a JPEG
    // either way.
    native.ModifiedFile.clear();
    QDir().mkpath(Source("native"));
    QDir().mkpath(Source("browser"));
    TItemFileSettings settings{Work(), 160, 0, {}};
    EXPECT_EQ(WriteItemFiles(native, 1, Source("native/"), settings),
              QStringList({Source("native/item_1.heic"), Source("native/thumb_1.jpg")}));
    EXPECT_EQ(ReadTestFile(Source("native/item_1.heic")), ReadTestFile(Source("portrait.heic")));
    settings.ForBrowsers = true;
    EXPECT_EQ(WriteItemFiles(native, 1, Source("browser/"), settings),
              QStringList({Source("browser/item_1.jpg"), Source("browser/thumb_1.jpg")}));
}

TEST_F(ExportFlash, ATurnedPhotoIsPublishedTurnedAtEveryQuality)
{
    TGalleryProj &gallery = AddGallery("g");
    const QString original = Photo(Source("big.jpg"), 2400, 1800);
    TContentProj &item = AddPhoto(gallery, original);
    // A 90-degree turn swaps the sizes: 2400x1800 is published as 1800x2400.
    item.Rotation = 90;
    // The working copy is made turned, as the item editor and the project load make it.
    QImage working(600, 800, QImage::Format_RGB32);
    working.fill(Qt::red);
    SaveImageByExtension(working, item.ModifiedFile);
    SaveImageByExtension(working.scaled(1200, 1600), SharpWorkingCopy(item.ModifiedFile));
    struct Case
    {
        int Quality;
        QSize Size;
        bool FromWorkingCopy;
    };
    // The same choice as for an unturned photo: the turned working copy serves quality 800, and
    // the original, turned, serves quality 1200 and 0. The thumbnail stays 120x160.
    for (const Case &c : {Case{800, {600, 800}, true}, Case{1200, {900, 1200}, false}, Case{0, {1800, 2400}, false}}) {
        SCOPED_TRACE(c.Quality);
        Project.Setting->PhotoQuality = c.Quality;
        ASSERT_EQ(Publish(), "");
        const QImage published(Out("g/res/item_1.jpg"));
        EXPECT_EQ(published.size(), c.Size);
        EXPECT_EQ(published.pixelColor(10, 10).red() > 200, c.FromWorkingCopy);
        EXPECT_EQ(ImageSize(Out("g/res/thumb_1.jpg")), QSize(120, 160));
    }
}

TEST_F(ExportFlash, BackgroundsKeepOrConvertTheirFormat)
{
    struct Case
    {
        const char *Source;
        const char *Published;
    };
    // A BMP background is published as a JPEG. A PNG stays a PNG but is written anew.
    for (const Case &c : {Case{"back.bmp", "res/backgroundfile.jpg"}, Case{"back.png", "res/backgroundfile.png"}}) {
        SCOPED_TRACE(c.Source);
        // Clears the output so the other case's background file cannot satisfy the checks.
        QDir(Out()).removeRecursively();
        Project.Background->UseFile = true;
        Project.Background->FileName = Photo(Source(c.Source), 120, 80);
        ASSERT_EQ(Publish(), "");
        EXPECT_EQ(QImage(Out(c.Published)).size(), QSize(120, 80));
        EXPECT_EQ(XmlText(Out("gallery.xml"), "/corvane/background/fileName"), c.Published);
        // Re-encoded, whatever the source's format.
        EXPECT_EQ(QImageReader(Out(c.Published)).format(), QFileInfo(c.Published).suffix() == "jpg" ? "jpeg" : "png");
    }
}

TEST_F(ExportFlash, LogoRules)
{
    struct Case
    {
        const char *Source;
        const char *Published;
        bool Copied;
    };
    // BMP and ".jpeg" logos become "logo.jpg" written anew. PNG, GIF and ".jpg" logos are copied
    // byte for byte.
    for (const Case &c : {Case{"logo.bmp", "res/logo.jpg", false}, Case{"logo.jpeg", "res/logo.jpg", false},
                          Case{"logo.png", "res/logo.png", true}, Case{"logo.gif", "res/logo.gif", true},
                          Case{"logo.jpg", "res/logo.jpg", true}}) {
        SCOPED_TRACE(c.Source);
        QDir(Out()).removeRecursively();
        Project.Logo->UseLogo = true;
        Project.Logo->FileName = Photo(Source(c.Source), 90, 30);
        ASSERT_EQ(Publish(), "");
        EXPECT_EQ(QImage(Out(c.Published)).size(), QSize(90, 30));
        if (c.Copied) {
            EXPECT_EQ(ReadTestFile(Out(c.Published)), ReadTestFile(Project.Logo->FileName));
        }
        EXPECT_EQ(XmlText(Out("gallery.xml"), "/corvane/logo/fileName"), c.Published);
    }
}

// A run that does not complete takes back every file and folder it added; what the user had there stays,
// also where the run had already replaced it.
TEST_F(ExportFlash, CancelOrFailureRemovesWhatTheRunAddedAndKeepsWhatWasThere)
{
    TGalleryProj &gallery = AddGallery("g");
    for (int i = 1; i <= 10; ++i)
        AddPhoto(gallery, Photo(Source(QString("p%1.jpg").arg(i)), 400, 300));
    // Two of these files, g/res/item_1.jpg and gallery.xml, lie where the run writes its own, so
    // the run replaces them before it is stopped.
    const std::map<QString, QByteArray> mine = {
        {"notes.txt", "notes"}, {"old/keep.txt", "keep"}, {"g/res/item_1.jpg", "older item"}, {"gallery.xml", "older"}};
    int steps = 0;
    // Each run stops the publish in its own way and names the failure text it expects. The steps
    // counter is reset before each one.
    const std::vector<TUnfinishedRun> runs = UnfinishedRuns(steps);
    for (const auto &run : runs) {
        SCOPED_TRACE(run.Name);
        steps = 0;
        QDir(Out()).removeRecursively();
        for (const auto &[file, data] : mine)
            WriteTestFile(Out(file), data);
        const QStringList before = FilesUnder(Out());
        EXPECT_EQ(Publish({}, run.Events, run.Hooks), run.Failure);
        // The same file list as before the run, and g holds nothing but res, so no item of the ten
        // photos is left behind.
        EXPECT_EQ(FilesUnder(Out()), before);
        EXPECT_EQ(QDir(Out()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  (QStringList{"g", "gallery.xml", "notes.txt", "old"}));
        EXPECT_EQ(QDir(Out("g")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"res"});
        EXPECT_EQ(ReadTestFile(Out("notes.txt")), "notes");
        EXPECT_EQ(ReadTestFile(Out("old/keep.txt")), "keep");
    }

    // An output folder the run made goes with the folders above it that the run made.
    Project.ExportFile = Out("new/deeper/My_Gallery.swf");
    QDir(Out()).removeRecursively();
    QDir().mkpath(Out());
    steps = 0;
    // The first run cancels after four Progress steps. Afterwards new and deeper are gone, and the
    // output folder is empty again.
    EXPECT_EQ(Publish({}, runs[0].Events), "Operation was cancelled.");
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(QDir(Out()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// Neither player offers a gallery with nothing in it; the editor's preview still shows every gallery.
TEST_F(ExportFlash, GalleriesWithoutItemsAreLeftOutOfThePublish)
{
    AddGallery("Empty first");
    AddPhoto(AddGallery("Summer"), Photo(Source("a.jpg"), 400, 300));
    AddGallery("Empty last");
    // Collects the itemXML text of each gallery in file order, so the name list shows which
    // galleries were published.
    const auto galleries = [](const QString &file) {
        pugi::xml_document doc;
        doc.load_file(QFile::encodeName(file).constData());
        QStringList names;
        for (const pugi::xpath_node &node : doc.select_nodes("/corvane/galleries/gallery/itemXML"))
            names << QString::fromUtf8(node.node().text().get());
        return names;
    };
    ASSERT_EQ(Publish(), "");
    // Only the gallery with a photo is published, and its folder takes the gallery's name. Both
    // empty galleries get no folder, and the project still holds all three.
    EXPECT_EQ(galleries(Out("gallery.xml")), QStringList{"Summer/items.xml"});
    EXPECT_FALSE(QFileInfo::exists(Out("Empty first")));
    EXPECT_FALSE(QFileInfo::exists(Out("Empty last")));
    EXPECT_EQ(Project.Galleries->Count(), 3);

    // The preview run writes gallery.xml into the working folder with all three galleries.
    ASSERT_EQ(Publish({ExportTypeSWF, true}), "");
    EXPECT_EQ(galleries(Work("gallery.xml")).size(), 3);
}

TEST_F(ExportFlash, PreviewKeepsAbsolutePathsAndCopiesNoMusic)
{
    WriteTestFile(Source("theme.mp3"), "ID3-theme");
    Project.Musics->Add()->FileName = Source("theme.mp3");
    TGalleryProj &gallery = AddGallery("g");
    AddPhoto(gallery, Photo(Source("a.jpg"), 400, 300));
    // A preview writes preview.swf into the working folder and never creates the output folder.
    ASSERT_EQ(Publish({ExportTypeSWF, true}), "");
    EXPECT_TRUE(QFile::exists(Work("preview.swf")));
    EXPECT_FALSE(QDir(Out()).exists());
    // Music is not copied: gallery.xml refers to the source file by its absolute path, and the
    // item XML is referred to the same way.
    EXPECT_TRUE(QDir(Work("res/music")).isEmpty());
    EXPECT_EQ(XmlText(Work("gallery.xml"), "/corvane/musics/music/fileName"), Source("theme.mp3"));
    EXPECT_EQ(XmlText(Work("gallery.xml"), "/corvane/galleries/gallery/itemXML"), Work("g/items.xml"));
    EXPECT_TRUE(QFile::exists(Work("g/res/item_1.jpg")));
    // The preview plays the editor's variant of a listed template on a 4:3 stage.
    EXPECT_EQ(XmlText(Work("g/template.xml"), "/template/fileName"), Install("mini/Carousel_mini.swf"));
}

TEST_F(ExportFlash, WebMusicKeepsItsAddress)
{
    // A web address for music is published as it is, without a copy.
    Project.Musics->Add()->FileName = "https://example.org/theme.mp3";
    ASSERT_EQ(Publish(), "");
    EXPECT_EQ(XmlText(Out("gallery.xml"), "/corvane/musics/music/fileName"), "https://example.org/theme.mp3");
}

TEST_F(ExportFlash, TypesWithoutTheirStepFailBeforeWritingAnything)
{
    // Skips the first name. Without a packaging hook, each other type fails with this text before
    // the output folder exists.
    for (const QString &type : ExportTypeNames.mid(1)) {
        SCOPED_TRACE(type.toStdString());
        EXPECT_EQ(Publish({type, false}),
                  QString("Publishing as \"%1\" is not available yet.").arg(type).toStdString());
        EXPECT_FALSE(QDir(Out()).exists());
    }
    TPublishHooks hooks;
    QStringList calls;
    hooks.FolderWritten = [&](const TPublishedFolder &folder) {
        calls << "folder " + QDir(folder.PackageFolder).relativeFilePath(folder.ExportFile);
    };
    // The hook only records whether the written folder has gallery.xml when packaging starts.
    hooks.Packaging["ExportType_ZIP"] = [&](const TPublishedFolder &folder) {
        calls << "zip " + QString::number(QFile::exists(folder.OutputFolder + "gallery.xml"));
    };
    ASSERT_EQ(Publish({"ExportType_ZIP", false}, {}, hooks), "");
    // the folder to pack is the run's own, named as the output folder, inside a scratch folder that goes
    ASSERT_EQ(calls.size(), 2);
    // The folder written for packaging sits below a hidden scratch folder named after the movie
    // plus a word-character suffix, inside "out". The output folder is empty once the run ends.
    EXPECT_TRUE(QRegularExpression("^folder \\.My_Gallery-\\w+/out/My_Gallery\\.swf$").match(calls[0]).hasMatch())
        << calls[0].toStdString();
    EXPECT_EQ(calls[1], "zip 1");
    EXPECT_TRUE(QDir(Out()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(ExportFlash, EveryOutputButThePlayerProgramsPlaysInABrowser)
{
    TPublishHooks hooks;
    // A no-op tail, so the projector types can finish without their own step.
    hooks.ProjectorTail = [](const TPublishedFolder &) {};
    QStringList seen;
    for (const QString &type : ExportTypeNames)
        hooks.Packaging[type] = [&](const TPublishedFolder &folder) {
            seen << QString("%1 %2")
                        .arg(QFile::exists(folder.OutputFolder + "index.html"))
                        .arg(QFile::exists(folder.OutputFolder + "res/player/published-xml.js"));
        };
    for (const QString &type : ExportTypeNames) {
        SCOPED_TRACE(type.toStdString());
        QDir(Out()).removeRecursively();
        seen.clear();
        ASSERT_EQ(Publish({type, false}, {}, hooks), "");
        // Only EXE and SCR come without index.html and the XML script. Every other type's folder
        // has both when it is packed.
        const bool inBrowser = type != ExportTypeEXE && type != ExportTypeSCR;
        EXPECT_EQ(seen, QStringList{inBrowser ? "1 1" : "0 0"});
    }
    QDir(Out()).removeRecursively();
    ASSERT_EQ(Publish({ExportTypeSWF, true}), "");
    EXPECT_FALSE(QFile::exists(Work("index.html")));
}

TEST_F(ExportFlash, UnsafeOutputsAreRefused)
{
    TGalleryProj &gallery = AddGallery("g");
    // A photo that lies where a publish into its folder would put an item file.
    const QString photo = Photo(Source("g/res/item_1.jpg"), 400, 300);
    AddPhoto(gallery, photo);
    Project.Setting->PhotoQuality = 0;
    const QByteArray before = ReadTestFile(photo);

    // Both the photo's own path and a movie beside the g folder are refused, naming the photo as
    // the file that would be replaced.
    for (const QString &exportFile : {photo, Source("show.swf")}) {
        Project.ExportFile = exportFile;
        const QString failure = QString::fromStdString(Publish());
        EXPECT_TRUE(failure.contains("would replace the source file \"" + photo)) << failure.toStdString();
    }
    // A gallery named ".." is refused as a folder name, and the output folder "other" is never
    // created.
    gallery.Name = "..";
    Project.ExportFile = Source("other/show.swf");
    EXPECT_NE(Publish().find("is not a folder name"), std::string::npos);
    EXPECT_FALSE(QDir(Source("other")).exists());
    gallery.Name = "g";
    // Into the working folder, or the folder that holds it.
    for (const QString &exportFile : {Work("show.swf"), Work("../show.swf"), Work("g/show.swf")}) {
        Project.ExportFile = exportFile;
        const QString failure = QString::fromStdString(Publish());
        EXPECT_TRUE(failure.contains("holds the program's working files")) << failure.toStdString();
    }
    // Every refusal left the photo's bytes untouched.
    EXPECT_EQ(ReadTestFile(photo), before);
}
