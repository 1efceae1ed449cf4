/*
 * Runs TItemImport through the fixture on local files and on web addresses served by a local HTTP
 * server. The tests check the items added to the gallery, the files left in the gallery's res
 * folder and in URLRES, and the order and text of the reported events. TEventLog records events
 * under a lock because one log may be called from several threads during a run. Whenever a web
 * server must answer while the import runs, the tests use ImportServingEvents so that the server
 * keeps being served.
 */
#include "../TaggedPictures.h"
#include "../TestFiles.h"
#include "HeifTestFiles.h"
#include "ImportTestSupport.h"
#include "media/ItemFiles.h"
#include "platform/LocalHttpServer.h"
#include "support/ZelLog.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <atomic>
#include <mutex>

namespace {
// Braced, upper-case hexadecimal in groups of 8-4-4-4-12; the same GUID is also part of every file
// name the item gets.
const QRegularExpression
    GuidForm(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));

// Local time to the second, the form that item.DataModified is compared with.
QString ModifiedText(const QString &file)
{
    return QFileInfo(file).lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Every event of a run, in order, as short texts.
struct TEventLog
{
    QStringList Seen;
    std::mutex Lock;

    // Every callback captures this, so the log must outlive any import it is handed to.
    // StopRequested is left unset, so a run fed only these events is never asked to stop.
    TImportEvents Events()
    {
        TImportEvents events;
        events.Progress = [this](int percent) { Add(QStringLiteral("progress %1").arg(percent)); };
        events.StatusText = [this](const QString &text) { Add(QStringLiteral("status ") + text); };
        events.ItemsAdded = [this] { Add(QStringLiteral("items added")); };
        events.ItemsCounted = [this](const QString &text) { Add(QStringLiteral("counted ") + text); };
        events.GalleryThumbChanged = [this](const QString &file) { Add(QStringLiteral("gallery thumb ") + file); };
        return events;
    }
    void Add(const QString &text)
    {
        std::lock_guard lock(Lock);
        Seen << text;
    }
};

class ItemImport : public ImportFixture
{
protected:
    // A picture as a web server sends it.
    static QByteArray Encoded(QSize size, const char *format)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        Picture(size).save(&buffer, format);
        return bytes;
    }
};
} // namespace

TEST_F(ItemImport, PicturesGetAWorkingCopyAndAThumbnailInTheirPublishedFormat)
{
    // Working copies fit within 800 x 600 and thumbnails within 160 x 120, enlarged as well as
    // reduced. For example, 400 x 300 becomes 800 x 600 and 1000 x 3000 becomes 200 x 600. A BMP
    // comes out as JPEG, and a .JPEG name becomes .jpg.
    struct Case
    {
        const char *Name;
        QSize Size;
        const char *Format;
        const char *Extension;
        QByteArray OutputFormat;
        QSize Working;
        QSize Thumb;
        QSize Sharp; // the double-size working copy, never enlarged; none where the working copy has every pixel
    } cases[] = {
        {"small.jpg", {400, 300}, "JPEG", ".jpg", "jpeg", {800, 600}, {160, 120}, {}},
        {"wide.png", {3000, 1000}, "PNG", ".png", "png", {800, 267}, {160, 53}, {1600, 533}},
        {"paint.bmp", {400, 300}, "BMP", ".jpg", "jpeg", {800, 600}, {160, 120}, {}},
        {"camera.JPEG", {1200, 900}, "JPEG", ".jpg", "jpeg", {800, 600}, {160, 120}, {1200, 900}},
        {"scan.tif", {1000, 3000}, "TIFF", ".tif", "tiff", {200, 600}, {40, 120}, {533, 1600}},
    };
    QStringList entries;
    for (const Case &c : cases)
        entries << MakePicture(c.Name, c.Size, c.Format);

    const TImportResult result = Import(entries);
    ASSERT_FALSE(result.Failed()) << result.Failures[0].Error.toStdString();
    EXPECT_EQ(result.Added, 5);
    ASSERT_EQ(Gallery().Contents->Count(), 5);
    for (int i = 0; i < 5; ++i) {
        const Case &c = cases[i];
        const TContentProj &item = *Gallery().Contents->Items(i);
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(item.FileName, entries[i]);
        EXPECT_TRUE(GuidForm.match(item.GUID).hasMatch()) << item.GUID.toStdString();
        // Output names are the source's name up to its last dot, an underscore and the GUID,
        // inside the gallery's res folder.
        const QString base = GalleryRes() + QFileInfo(c.Name).completeBaseName() + "_" + item.GUID;
        EXPECT_EQ(item.ModifiedFile, base + c.Extension);
        EXPECT_EQ(item.Thumb, base + "_thumb" + c.Extension);
        EXPECT_EQ(item.FileType, "picture");
        EXPECT_EQ(item.LinkType, "textLink");
        EXPECT_EQ(item.FileSize, QFileInfo(entries[i]).size());
        EXPECT_EQ(item.DataModified, ModifiedText(entries[i]));
        // Every picture gets 3000 ms and the original aspect ratio.
        EXPECT_EQ(item.Duration, 3000);
        EXPECT_EQ(item.AspectRatio, "original");
        EXPECT_EQ(SizeOf(item.ModifiedFile), c.Working);
        EXPECT_EQ(SizeOf(item.Thumb), c.Thumb);
        EXPECT_EQ(FormatOf(item.ModifiedFile), c.OutputFormat);
        EXPECT_EQ(FormatOf(item.Thumb), c.OutputFormat);
        // For wide.png, 1600 x 533 is double the 800 x 267 working copy. Doubling camera.JPEG
        // gives 1600 x 1200, which is capped at the source's 1200 x 900. For small.jpg no sharp
        // copy exists, so SizeOf returns an empty size.
        EXPECT_EQ(SizeOf(SharpWorkingCopy(item.ModifiedFile)), c.Sharp);
    }
    // Five working copies, five thumbnails, and three sharp copies (wide, camera and scan).
    EXPECT_EQ(ResFiles().size(), 13);
}

// Phone pictures: a portrait HEIC turned by the file (and again in its EXIF block), an AVIF and a WebP with
// transparency. Each comes upright at its own shape; HEIF working copies are JPEGs, a WebP's stay WebP.
TEST_F(ItemImport, PhonePicturesComeUprightInFormatsThePlayersShow)
{
    // The stored picture is red on the left and blue on the right. Turned as the phone file says,
    // the red ends up at the top, which the Red fraction of portrait.heic checks.
    const QImage stored = HeifTest::RedLeftBlueRight({320, 240});
    HeifTest::WritePhoneHeic(Source("portrait.heic"), stored);
    ASSERT_TRUE(stored.save(Source("plain.png")));
    HeifTest::HeifEnc(Source("plain.png"), Source("photo.avif"));
    // The left half is opaque red and the right half fully transparent, so the output can show
    // whether transparency is kept.
    QImage clear(200, 100, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            clear.setPixelColor(x, y, Qt::red);
    ASSERT_TRUE(clear.save(Source("clear.webp"), "webp", 100));
    struct Case
    {
        const char *Name;
        const char *Extension;
        QByteArray Format;
        QSize Working;
        QSize Thumb;
        QPointF Red; // where the red part is, as a fraction of the size
    } cases[] = {
        {"portrait.heic", ".jpg", "jpeg", {450, 600}, {90, 120}, {0.5, 0.1}},
        {"photo.avif", ".jpg", "jpeg", {800, 600}, {160, 120}, {0.1, 0.5}},
        {"clear.webp", ".webp", "webp", {800, 400}, {160, 80}, {0.1, 0.5}},
    };
    QStringList entries;
    for (const Case &c : cases)
        entries << Source(c.Name);

    const TImportResult result = Import(entries);
    ASSERT_FALSE(result.Failed()) << result.Failures[0].Error.toStdString();
    ASSERT_EQ(Gallery().Contents->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const Case &c = cases[i];
        const TContentProj &item = *Gallery().Contents->Items(i);
        SCOPED_TRACE(c.Name);
        const QString base = GalleryRes() + QFileInfo(c.Name).completeBaseName() + "_" + item.GUID;
        EXPECT_EQ(item.ModifiedFile, base + c.Extension);
        EXPECT_EQ(item.Thumb, base + "_thumb" + c.Extension);
        for (const auto &[file, size] : {std::pair(item.ModifiedFile, c.Working), std::pair(item.Thumb, c.Thumb)}) {
            EXPECT_EQ(FormatOf(file), c.Format);
            const QImage picture(file);
            ASSERT_EQ(picture.size(), size);
            // The sample point is a fraction of the actual size, so one point serves both the
            // working copy and the thumbnail.
            const QColor red = picture.pixelColor(int(c.Red.x() * size.width()), int(c.Red.y() * size.height()));
            EXPECT_GT(red.red(), 200);
            EXPECT_LT(red.blue(), 60);
        }
    }
    // The WebP keeps its transparency.
    EXPECT_EQ(QImage(Gallery().Contents->Items(2)->ModifiedFile).pixelColor(700, 200).alpha(), 0);
}

TEST_F(ItemImport, LocalItemsLinkToTheFileWhenZoomInModeIsOff)
{
    // With zoom-in mode off, local items link to the file instead of using textLink.
    FProject.Setting->UseZoomInMode = false;
    ASSERT_FALSE(Import({MakePicture("a.png", {40, 30}, "PNG")}).Failed());
    EXPECT_EQ(Gallery().Contents->Items(0)->LinkType, "fileLink");
}

TEST_F(ItemImport, ReportsInEntryOrderAndTheFirstImportSetsTheGalleryThumbnail)
{
    const QStringList entries = {MakePicture("a.jpg", {400, 300}, "JPEG"), MakePicture("b.png", {300, 300}, "PNG"),
                                 MakePicture("c.jpg", {200, 100}, "JPEG")};
    TEventLog first;
    ASSERT_FALSE(Import(entries, first.Events()).Failed());
    const QString galleryThumb = Working("Trip/gallery_thumb.png");
    // Each entry gets a status line and then its progress, which is the share of entries done,
    // rounded down (1 of 3 gives 33, 2 of 3 gives 66). The gallery thumbnail event comes once,
    // right after the first entry's status, and two summary events close the run.
    EXPECT_EQ(first.Seen,
              QStringList({"status Loading " + entries[0] + ", please wait...", "gallery thumb " + galleryThumb,
                           "progress 33", "status Loading " + entries[1] + ", please wait...", "progress 66",
                           "status Loading " + entries[2] + ", please wait...", "progress 100", "items added",
                           "counted 3 files added"}));
    EXPECT_EQ(Gallery().Thumb, galleryThumb);
    // Made from the first entry: 400 x 300 fitted to 160 x 120 and saved as PNG, whatever the
    // source format.
    EXPECT_EQ(SizeOf(galleryThumb), QSize(160, 120));
    EXPECT_EQ(FormatOf(galleryThumb), "png");

    // A gallery that already has items keeps its thumbnail.
    QFile::remove(galleryThumb);
    TEventLog second;
    ASSERT_FALSE(Import({MakePicture("d.png", {10, 10}, "PNG")}, second.Events()).Failed());
    EXPECT_FALSE(second.Seen.join('\n').contains("gallery thumb"));
    EXPECT_FALSE(QFile::exists(galleryThumb));
    // The count is the gallery's total, not this run's share.
    EXPECT_EQ(second.Seen.last(), "counted 4 files added");
}

TEST_F(ItemImport, AnEmptyListOnlyReportsTheCurrentCount)
{
    ASSERT_FALSE(Import({MakePicture("a.png", {40, 30}, "PNG")}).Failed());
    TEventLog log;
    const TImportResult result = Import({}, log.Events());
    EXPECT_FALSE(result.Failed());
    EXPECT_EQ(result.Added, 0);
    // With nothing to import, only the count is reported, using the singular "file" for one item.
    EXPECT_EQ(log.Seen, QStringList({"counted 1 file added"}));
}

TEST_F(ItemImport, VideosAndMoviesGetFrameOrPlaceholderThumbnails)
{
    // Placeholder thumbnails follow this width: 64 x 48 becomes 100 x 75 and 50 x 50 becomes 100 x
    // 100. Grabbed frames still come out at 160 x 90.
    FProject.Setting->ThumbnailWidth = 100;
    const QString clip = MakeClip("clip.mp4");
    const QString mov = MakeClip("clip.mov"); // a QuickTime file of its own
    // Bytes that are not a video: the item is still added as a video, with the placeholder's 4:3
    // shape and a duration of zero.
    const QString text = MakeFile("notes.flv", "not a video");
    // A .swf name makes the item an swf with no size and the 3000 ms duration.
    const QString movie = MakeFile("intro.swf", "FWS not really a movie");

    ASSERT_FALSE(Import({clip, mov, text, movie}).Failed());
    ASSERT_EQ(Gallery().Contents->Count(), 4);
    struct Expected
    {
        const char *Base;
        const char *FileType;
        QSize Size;
        const char *Ratio;
        int Duration;
        QSize Thumb;
    } expected[] = {
        {"clip", "video", {640, 360}, "640:360", 2500, {160, 90}}, // a grabbed frame
        {"clip", "video", {640, 360}, "640:360", 2500, {160, 90}}, // a grabbed frame
        {"notes", "video", {4, 3}, "4:3", 0, {100, 75}},
        {"intro", "swf", {0, 0}, "original", 3000, {100, 100}},
    };
    for (int i = 0; i < 4; ++i) {
        const Expected &e = expected[i];
        const TContentProj &item = *Gallery().Contents->Items(i);
        SCOPED_TRACE(item.FileName.toStdString());
        EXPECT_EQ(item.FileType, e.FileType);
        // Videos and movies get no working copy, only a PNG thumbnail whose name has no _thumb
        // part.
        EXPECT_EQ(item.ModifiedFile, "");
        EXPECT_EQ(item.Thumb, GalleryRes() + e.Base + "_" + item.GUID + ".png");
        EXPECT_EQ(SizeOf(item.Thumb), e.Thumb);
        EXPECT_EQ(FormatOf(item.Thumb), "png");
        EXPECT_EQ(QSize(int(item.Width), int(item.Height)), e.Size);
        EXPECT_EQ(item.AspectRatio, e.Ratio);
        EXPECT_EQ(item.Duration, e.Duration);
        EXPECT_EQ(item.FileSize, QFileInfo(item.FileName).size());
        EXPECT_EQ(item.DataModified, ModifiedText(item.FileName));
        EXPECT_EQ(item.LinkType, "textLink");
    }
    // No frame skipped: the thumbnail shows the red first frame.
    for (int i : {0, 1}) {
        const QColor frame = QImage(Gallery().Contents->Items(i)->Thumb).pixelColor(80, 45);
        EXPECT_GT(frame.red(), 200) << i;
        EXPECT_LT(frame.green(), 60) << i;
    }
    EXPECT_TRUE(QDir(GalleryRes()).entryList({"*.bmp"}).isEmpty()) << "the grabbed frame is deleted";
}

TEST_F(ItemImport, WebResourcesAreDownloadedOrReferenced)
{
    FProject.Setting->UseZoomInMode = false; // web items keep the default link type anyway
    TLocalHttpServer server;
    const QByteArray png = Encoded({320, 240}, "PNG");
    server.Serve("/photos/beach.png", TLocalHttpServer::Ok(png));
    // Only the picture is served. The video and movie addresses are still added, with placeholder
    // thumbnails, because only the picture is downloaded.
    const QStringList entries = {server.Url("/photos/beach.png"), server.Url("/clips/missing.mp4"),
                                 server.Url("/movies/intro.swf")};
    TEventLog log;
    const TImportResult result = ImportServingEvents(entries, log.Events());
    ASSERT_FALSE(result.Failed()) << result.Failures[0].Error.toStdString();
    ASSERT_EQ(Gallery().Contents->Count(), 3);

    // A download keeps the path's file name under URLRES, and the item's size and date come from
    // that copy.
    const QString download = Working("URLRES/beach.png");
    EXPECT_EQ(QFile(download).size(), png.size());
    const TContentProj &picture = *Gallery().Contents->Items(0);
    EXPECT_EQ(picture.FileName, entries[0]);
    EXPECT_EQ(picture.FileType, "picture");
    EXPECT_EQ(picture.ModifiedFile, GalleryRes() + "beach_" + picture.GUID + ".png");
    EXPECT_EQ(SizeOf(picture.ModifiedFile), QSize(800, 600));
    EXPECT_EQ(SizeOf(picture.Thumb), QSize(160, 120));
    EXPECT_EQ(picture.FileSize, png.size());
    EXPECT_EQ(picture.DataModified, ModifiedText(download));

    const TContentProj &video = *Gallery().Contents->Items(1);
    EXPECT_EQ(video.FileType, "video");
    EXPECT_EQ(video.Thumb, GalleryRes() + "missing_" + video.GUID + ".png");
    // The 64 x 48 video placeholder becomes 160 x 120, and the 50 x 50 flash placeholder becomes
    // 160 x 160. Placeholders are therefore scaled to the thumbnail width, not fitted into the 160
    // x 120 box.
    EXPECT_EQ(SizeOf(video.Thumb), QSize(160, 120)) << "video placeholder";
    EXPECT_EQ(video.AspectRatio, "4:3");
    const TContentProj &movie = *Gallery().Contents->Items(2);
    EXPECT_EQ(movie.FileType, "swf");
    EXPECT_EQ(SizeOf(movie.Thumb), QSize(160, 160)) << "flash placeholder";
    for (const TContentProj *item : {&picture, &video, &movie})
        EXPECT_EQ(item->LinkType, "textLink");
    for (const TContentProj *item : {&video, &movie}) {
        EXPECT_EQ(item->ModifiedFile, "");
        EXPECT_EQ(item->Duration, 3000);
        EXPECT_EQ(item->FileSize, 0);
        // Web items that are not downloaded get size 0 and the text "0" as their date.
        EXPECT_EQ(item->DataModified, "0");
    }
    // Only the presence of each progress step is checked here, not its place among the other
    // events.
    for (int percent : {33, 66, 100})
        EXPECT_TRUE(log.Seen.contains(QStringLiteral("progress %1").arg(percent)));
}

TEST_F(ItemImport, AFailingEntryIsListedAndTheRunGoesOnWithTheNext)
{
    TLocalHttpServer server;
    struct Case
    {
        QString Entry;
        QString ErrorPart;
    } cases[] = {
        {MakePicture("scan.tiff", {40, 30}, "TIFF"), "\".tiff\""},
        {Source("missing.jpg"), "does not exist"},
        {MakeFile("broken.jpg", "not a picture"), "broken.jpg"},
        {"  " + server.Url("/beach.png"), "does not exist"}, // with leading spaces it is a local path
        {server.Url("/gone.png"), "Please check the validity of URL and try again."},
    };
    const QString before = MakePicture("before.png", {40, 30}, "PNG");
    const QString after = MakePicture("after.png", {40, 30}, "PNG");
    // The gallery keeps growing across cases, because each run adds before.png and after.png.
    int expectedCount = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Entry.toStdString());
        TEventLog log;
        const TImportResult result = ImportServingEvents({before, c.Entry, after}, log.Events());
        expectedCount += 2;
        ASSERT_EQ(result.Failures.size(), 1);
        EXPECT_EQ(result.Failures[0].Entry, c.Entry);
        EXPECT_TRUE(result.Failures[0].Error.contains(c.ErrorPart)) << result.Failures[0].Error.toStdString();
        EXPECT_FALSE(result.Stopped);
        EXPECT_EQ(result.Added, 2);
        ASSERT_EQ(Gallery().Contents->Count(), expectedCount);
        EXPECT_EQ(Gallery().Contents->Items(expectedCount - 2)->FileName, before);
        EXPECT_EQ(Gallery().Contents->Items(expectedCount - 1)->FileName, after);
        // Two files per item, a working copy and a thumbnail; 40 x 30 pictures are enlarged, so
        // they get no sharp copy.
        EXPECT_EQ(ResFiles().size(), 2 * expectedCount) << ResFiles().join(", ").toStdString();
        EXPECT_EQ(
            log.Seen.mid(log.Seen.size() - 3),
            QStringList({"progress 100", "items added", QStringLiteral("counted %1 files added").arg(expectedCount)}));
    }
    // Failed downloads leave nothing behind in URLRES.
    EXPECT_TRUE(QDir(Working("URLRES")).isEmpty());
}

// Thirteen local files and web addresses with bad ones in the middle: every good one is added in order and
// the bad ones are listed in order, each once.
TEST_F(ItemImport, AllGoodEntriesOfAListWithBadOnesInTheMiddleAreAdded)
{
    TLocalHttpServer server;
    const QByteArray png = Encoded({64, 48}, "PNG");
    server.Serve("/web.png", TLocalHttpServer::Ok(png));
    QStringList entries;
    QStringList good;
    QList<TImportFailure> bad;
    // Index 2 is an unreadable local file, index 7 an address that is not served, and index 9 a
    // served picture; all the others are local PNGs.
    for (int i = 0; i < 13; ++i) {
        QString entry;
        if (i == 2)
            bad.append({entry = MakeFile("third.jpg", "not a picture"), "third.jpg"});
        else if (i == 7)
            bad.append({entry = server.Url("/missing.jpg"), "validity of URL"});
        else if (i == 9)
            good << (entry = server.Url("/web.png"));
        else
            good << (entry = MakePicture(QStringLiteral("p%1.png").arg(i), {40, 30}, "PNG"));
        entries << entry;
    }
    const TImportResult result = ImportServingEvents(entries);
    EXPECT_EQ(result.Added, 11);
    EXPECT_FALSE(result.Stopped);
    ASSERT_EQ(result.Failures.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(result.Failures[i].Entry, bad[i].Entry);
        EXPECT_TRUE(result.Failures[i].Error.contains(bad[i].Error)) << result.Failures[i].Error.toStdString();
    }
    QStringList added;
    for (int i = 0; i < Gallery().Contents->Count(); ++i)
        added << Gallery().Contents->Items(i)->FileName;
    EXPECT_EQ(added, good);
    // Eleven items with two files each; the 64 x 48 download is enlarged too, so it gets no sharp
    // copy either.
    EXPECT_EQ(ResFiles().size(), 22);
}

TEST_F(ItemImport, AnEmptyGalleryTakesItsThumbnailFromTheFirstEntryAdded)
{
    TEventLog log;
    const QString good = MakePicture("good.png", {300, 300}, "PNG");
    const TImportResult result = Import({Source("missing.jpg"), good}, log.Events());
    EXPECT_EQ(result.Added, 1);
    EXPECT_EQ(Gallery().Thumb, Working("Trip/gallery_thumb.png"));
    // missing.jpg fails first, so the 300 x 300 good.png makes the thumbnail, fitted to 160 x 120
    // as 120 x 120.
    EXPECT_EQ(SizeOf(Gallery().Thumb), QSize(120, 120));
    EXPECT_TRUE(log.Seen.contains("gallery thumb " + Gallery().Thumb));
}

// The query and the fragment are not part of the file name; each address is still downloaded on its own.
TEST_F(ItemImport, WebAddressesWithAQueryOrFragmentAreNamedByTheirPath)
{
    TLocalHttpServer server;
    server.Serve("/pic.jpg?v=3", TLocalHttpServer::Ok(Encoded({400, 300}, "JPEG")));
    server.Serve("/pic.jpg?v=4", TLocalHttpServer::Ok(Encoded({300, 300}, "JPEG")));
    server.Serve("/pic.jpg", TLocalHttpServer::Ok(Encoded({100, 400}, "JPEG"))); // a fragment is never sent
    const QStringList entries = {server.Url("/pic.jpg?v=3"), server.Url("/pic.jpg?v=4"), server.Url("/pic.jpg#top")};
    const TImportResult result = ImportServingEvents(entries);
    ASSERT_FALSE(result.Failed()) << result.Failures[0].Error.toStdString();
    ASSERT_EQ(Gallery().Contents->Count(), 3);
    // The three downloads, 400 x 300, 300 x 300 and 100 x 400, are fitted to 800 x 600 as 800 x
    // 600, 600 x 600 and 150 x 600.
    const QSize working[] = {{800, 600}, {600, 600}, {150, 600}};
    for (int i = 0; i < 3; ++i) {
        const TContentProj &item = *Gallery().Contents->Items(i);
        SCOPED_TRACE(entries[i].toStdString());
        EXPECT_EQ(item.FileName, entries[i]);
        EXPECT_EQ(item.ModifiedFile, GalleryRes() + "pic_" + item.GUID + ".jpg");
        EXPECT_EQ(SizeOf(item.ModifiedFile), working[i]);
    }
    // All three addresses share the one URLRES name pic.jpg, yet the three working-copy sizes show
    // that each address was fetched separately.
    EXPECT_EQ(QDir(Working("URLRES")).entryList(QDir::Files), QStringList({"pic.jpg"}));
}

TEST_F(ItemImport, StopKeepsTheEntriesStartedAndStartsNoOther)
{
    QStringList entries;
    for (int i = 0; i < 6; ++i)
        entries << MakePicture(QStringLiteral("p%1.png").arg(i), {400, 300}, "PNG");
    std::atomic<bool> stop = false;
    TEventLog log;
    TImportEvents events = log.Events();
    // The first progress event asks for a stop, so every later StopRequested check returns true.
    events.Progress = [&](int percent) {
        log.Add(QStringLiteral("progress %1").arg(percent));
        stop = true;
    };
    events.StopRequested = [&] { return stop.load(); };

    const TImportResult result = Import(entries, events);
    EXPECT_TRUE(result.Stopped);
    EXPECT_FALSE(result.Failed());
    // Two entries are prepared in parallel, so the one finished and the one already under way may
    // both be added. That makes the count one or two.
    const int count = Gallery().Contents->Count();
    EXPECT_EQ(result.Added, count);
    EXPECT_GE(count, 1);
    EXPECT_LE(count, 2) << "only the entries prepared alongside the first";
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(Gallery().Contents->Items(i)->FileName, entries[i]);
    // Entries that were never started leave no files in res.
    EXPECT_EQ(ResFiles().size(), 2 * count) << "nothing left from entries not taken";
    EXPECT_EQ(log.Seen.mid(log.Seen.size() - 2),
              QStringList({"items added", QStringLiteral("counted %1 files added").arg(count)}));
}

// A full disk or a lost log file must not end an import: the entries go to standard error and the
// failure is reported once, on the application's thread.
TEST_F(ItemImport, AnUnwritableLogLeavesTheImportAloneAndIsReportedOnce)
{
    // The log is started under the fixture folder; its file is then removed and a folder put at
    // the same path.
    const QString logFile = TZelLog::Start(FDir.filePath("Log")).FileName();
    QFile::remove(logFile);
    QDir().mkdir(logFile); // cannot be appended to, even by root
    QStringList reports;
    // Collects failure reports in a list instead of showing them.
    TZelLog::SetFailureHandler([&](const QString &message) { reports << message; });
    testing::internal::CaptureStderr();
    const TImportResult added = Import({MakePicture("a.png", {40, 30}, "PNG")});
    const TImportResult failed = Import({Source("missing.jpg")});
    const std::string standardError = testing::internal::GetCapturedStderr();
    // Lets a report that was queued for this thread arrive before the handler is removed.
    QCoreApplication::processEvents();
    TZelLog::SetFailureHandler({});
    TZelLog::Stop();

    EXPECT_FALSE(added.Failed());
    EXPECT_EQ(Gallery().Contents->Count(), 1);
    ASSERT_EQ(failed.Failures.size(), 1);
    EXPECT_TRUE(failed.Failures[0].Error.contains("does not exist")) << failed.Failures[0].Error.toStdString();
    // Both log entries reach standard error even though the log file cannot be written.
    for (const char *entry : {"Succeed to add files.", "Failed to add files"})
        EXPECT_NE(standardError.find(entry), std::string::npos) << entry;
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(logFile)) << reports[0].toStdString();
}

// An entry whose gallery thumbnail cannot be put in place (a folder stands there) is not added at all:
// no item, no files, and the gallery's thumbnail field stays as it was. The next entry is still added.
TEST_F(ItemImport, AnEntryWhoseGalleryThumbnailCannotBeWrittenIsNotAdded)
{
    const QString galleryThumb = Working("Trip/gallery_thumb.png");
    // A folder that is not empty stands at the thumbnail's path, so no file can be put there.
    ASSERT_TRUE(QDir().mkpath(galleryThumb + "/in-the-way"));
    Gallery().Thumb = "old thumb";
    TEventLog log;
    const QString entry = MakePicture("ok.png", {40, 30}, "PNG");
    const QString next = MakePicture("next.png", {40, 30}, "PNG");
    const TImportResult result = Import({entry, next}, log.Events());

    ASSERT_EQ(result.Failures.size(), 1);
    EXPECT_EQ(result.Failures[0].Entry, entry);
    EXPECT_TRUE(result.Failures[0].Error.contains(galleryThumb)) << result.Failures[0].Error.toStdString();
    EXPECT_EQ(result.Added, 1);
    ASSERT_EQ(Gallery().Contents->Count(), 1);
    EXPECT_EQ(Gallery().Contents->Items(0)->FileName, next);
    EXPECT_EQ(Gallery().Thumb, "old thumb");
    // Only next.png's working copy and thumbnail remain; the failed entry's files are gone.
    EXPECT_EQ(ResFiles().size(), 2) << ResFiles().join(", ").toStdString();
    // Trip holds no plain files, because next.png, although it becomes the gallery's first item,
    // writes no gallery thumbnail either.
    EXPECT_EQ(QDir(Working("Trip")).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(log.Seen.join('\n').contains("gallery thumb"));
}

// A symbolic link at the gallery thumbnail is replaced, never written through.
TEST_F(ItemImport, TheGalleryThumbnailReplacesALinkStandingAtItsPlace)
{
    const QString outside = MakeFile("outside.png", "not ours");
    const QString galleryThumb = Working("Trip/gallery_thumb.png");
    // The link points into the sources folder. Afterwards the path must be a plain file, and the
    // file the link pointed to must be unchanged.
    ASSERT_TRUE(QFile::link(outside, galleryThumb));
    ASSERT_FALSE(Import({MakePicture("a.png", {40, 30}, "PNG")}).Failed());
    EXPECT_EQ(Gallery().Thumb, galleryThumb);
    EXPECT_FALSE(QFileInfo(galleryThumb).isSymLink());
    EXPECT_EQ(SizeOf(galleryThumb), QSize(160, 120));
    QFile kept(outside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "not ours");
}

TEST_F(ItemImport, ADownloadIsNotWrittenThroughALinkInTheWorkingFolder)
{
    TLocalHttpServer server;
    QDir().mkpath(Source("elsewhere"));
    // URLRES is replaced with a link to a folder outside the working folder.
    ASSERT_TRUE(QDir().rmdir(Working("URLRES")));
    ASSERT_TRUE(QFile::link(Source("elsewhere"), Working("URLRES")));
    const TImportResult result = ImportServingEvents({server.Url("/beach.png")});
    ASSERT_EQ(result.Failures.size(), 1);
    // The failure names the link, not the address that is not served, and nothing appears in the
    // linked folder.
    EXPECT_TRUE(result.Failures[0].Error.contains("symbolic link")) << result.Failures[0].Error.toStdString();
    EXPECT_TRUE(QDir(Source("elsewhere")).isEmpty());
}

TEST_F(ItemImport, AnAnswerThatIsNoPictureLeavesNothingInURLRES)
{
    TLocalHttpServer server;
    // 300000 copies of one letter, served under a .png name.
    server.Serve("/junk.png", TLocalHttpServer::Ok(QByteArray(300000, 'j')));
    const TImportResult result = ImportServingEvents({server.Url("/junk.png")});
    ASSERT_EQ(result.Failures.size(), 1);
    EXPECT_TRUE(result.Failures[0].Error.contains("not a picture")) << result.Failures[0].Error.toStdString();
    // Hidden files are listed as well, so no partial or temporary download can remain unseen.
    EXPECT_EQ(QDir(Working("URLRES")).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The picture's own tags give the item its capture date, camera and caption, for local and web pictures alike;
// a picture without tags leaves the fields empty.
TEST_F(ItemImport, PicturesBringTheirDateCameraAndCaption)
{
    const QString harbour = Source("harbour.jpg");
    // An empty text from MakeTaggedPicture means the tags were written.
    ASSERT_EQ(MakeTaggedPicture(harbour, {"-XMP-dc:Title=Harbour at dawn", "-IPTC:Caption-Abstract=Boats leaving",
                                          "-EXIF:DateTimeOriginal=2021:06:05 14:03:07", "-EXIF:Make=Canon",
                                          "-EXIF:Model=Canon EOS 5D"}),
              QString());
    const QString web = Source("web.png");
    ASSERT_EQ(MakeTaggedPicture(web, {"-XMP-dc:Description=From the web", "-XMP-xmp:CreateDate=2019-03-04T05:06:07"}),
              QString());
    TLocalHttpServer server;
    server.Serve("/web.png", TLocalHttpServer::Ok(ReadTestFile(web)));
    const QStringList entries = {harbour, server.Url("/web.png"), MakePicture("plain.jpg", {40, 30}, "JPEG")};

    const TImportResult result = ImportServingEvents(entries);
    ASSERT_FALSE(result.Failed()) << result.Failures[0].Error.toStdString();
    // For the local JPEG, the date and model come from EXIF, the title from XMP and the caption
    // from IPTC; Camera takes the model, not the make. For the web picture, the XMP create date is
    // rewritten from ISO form. The plain JPEG has no tags, so every field stays empty.
    const struct
    {
        const char *DateTaken, *Camera, *Title, *Description;
    } expected[] = {
        {"2021-06-05 14:03:07", "Canon EOS 5D", "Harbour at dawn", "Boats leaving"},
        {"2019-03-04 05:06:07", "", "", "From the web"},
        {"", "", "", ""},
    };
    ASSERT_EQ(Gallery().Contents->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const TContentProj &item = *Gallery().Contents->Items(i);
        SCOPED_TRACE(entries[i].toStdString());
        EXPECT_EQ(item.DateTaken, expected[i].DateTaken);
        EXPECT_EQ(item.Camera, expected[i].Camera);
        EXPECT_EQ(item.Title, expected[i].Title);
        EXPECT_EQ(item.Description, expected[i].Description);
    }
}
