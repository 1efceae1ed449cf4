#include "PublishFixture.h"
#include "RotatedClips.h"
#include "media/BrowserVideo.h"
#include "media/VideoUtils.h"
#include "publish/PublishItemFiles.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <mutex>

namespace {
QByteArray Bytes(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QStringList FileNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

class PublishVideo : public PublishFixture
{
protected:
    TContentProj &AddClip(TGalleryProj &gallery, const QString &file)
    {
        TContentProj &item = *gallery.Contents->Add();
        item.FileName = file;
        item.FileType = "video";
        item.AspectRatio = "original";
        item.Thumb = Photo(Work(gallery.Name + "/res/" + QFileInfo(file).completeBaseName() + ".png"), 160, 80);
        return item;
    }

    QString MakeClip(const QString &name, const QStringList &codecArgs, int rotate = 0, double seconds = 0.5)
    {
        QDir().mkpath(Source(""));
        const QString error = RotatedClips::Make(Source(name), rotate, codecArgs, seconds);
        EXPECT_EQ(error, "");
        return Source(name);
    }
};

const QStringList Hevc = {"-c:v", "libx265", "-tag:v", "hvc1", "-c:a", "aac"};
const QStringList H264 = {"-c:v", "libx264", "-c:a", "aac"};
} // namespace

// The browser outputs get what browsers play; the player programs and the preview keep the user's file.
TEST_F(PublishVideo, ItemFilesByOutputAndCodec)
{
    struct TCase
    {
        QString Clip;
        bool ForBrowsers;
        QStringList Written;
        bool Original; // the item file holds the user's bytes
    };
    TGalleryProj &gallery = AddGallery("g");
    const QString hevc = MakeClip("phone.mov", Hevc, 90);
    const QString h264 = MakeClip("camera.mp4", H264);
    const QList<TCase> cases = {
        {hevc, true, {"thumb_1.jpg", "item_1.mp4", "poster_1.jpg"}, false},
        {hevc, false, {"thumb_1.jpg", "item_1.mov"}, true},
        {h264, true, {"thumb_1.jpg", "item_1.mp4"}, true},
        {h264, false, {"thumb_1.jpg", "item_1.mp4"}, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.Clip).arg(c.ForBrowsers).toStdString());
        const QString res = Out(QString("res-%1/").arg(&c - cases.data()));
        QDir().mkpath(res);
        const TContentProj &item = AddClip(gallery, c.Clip);
        TItemFileSettings settings{Work(), 160, 800, {}};
        settings.ForBrowsers = c.ForBrowsers;
        QStringList written = WriteItemFiles(item, 1, res, settings);
        for (QString &file : written)
            file = QFileInfo(file).fileName();
        EXPECT_EQ(written, c.Written);
        QStringList sorted = c.Written;
        sorted.sort();
        EXPECT_EQ(FileNames(res), sorted);
        const QString media = res + c.Written[1];
        EXPECT_EQ(Bytes(media) == Bytes(c.Clip), c.Original);
        // A web server serves a converted video as any other published file.
        EXPECT_EQ(QFileInfo(media).permissions(), QFileInfo(res + c.Written[0]).permissions());
        EXPECT_TRUE(BrowsersPlay(ProbeVideoFormat(media)) || !c.ForBrowsers);
        EXPECT_EQ(ItemMediaName(item, 1, settings), c.Written[1]);
        EXPECT_EQ(ConvertsForBrowsers(item, settings), !c.Original);
    }
}

// Every output type: the browser outputs name the converted clip and its poster in their XML, the player
// programs the user's own file.
TEST_F(PublishVideo, EveryOutputPointsAtItsVideo)
{
    TGalleryProj &gallery = AddGallery("gallery_1");
    const QString clip = MakeClip("phone.mov", Hevc, 90);
    AddClip(gallery, clip);
    TPublishHooks hooks;
    hooks.ProjectorTail = [](const TPublishedFolder &) {};
    QString seen;
    for (const QString &type : ExportTypeNames)
        hooks.Packaging[type] = [&](const TPublishedFolder &folder) {
            const QString out = folder.OutputFolder;
            const QString items = out + "gallery_1/items.xml";
            seen = FileNames(out + "gallery_1/res").join(' ') + " | " + XmlText(items, "/items/item/source") + " | " +
                   XmlText(items, "/items/item/poster");
            const QString media = out + XmlText(items, "/items/item/source");
            if (XmlText(items, "/items/item/poster").isEmpty())
                EXPECT_EQ(Bytes(media), Bytes(clip));
            else
                EXPECT_EQ(GetVideoSize(media), RotatedClips::StoredSize.transposed());
        };
    for (const QString &type : ExportTypeNames) {
        SCOPED_TRACE(type.toStdString());
        QDir(Out()).removeRecursively();
        seen.clear();
        ASSERT_EQ(Publish({type, false}, {}, hooks), "");
        const bool inBrowser = type != ExportTypeEXE && type != ExportTypeSCR;
        EXPECT_EQ(seen, inBrowser ? "item_1.mp4 poster_1.jpg thumb_1.jpg | gallery_1/res/item_1.mp4 | "
                                    "gallery_1/res/poster_1.jpg"
                                  : "item_1.mov thumb_1.jpg | gallery_1/res/item_1.mov | ");
    }
    // The preview plays in our own player.
    ASSERT_EQ(Publish({ExportTypeSWF, true}), "");
    EXPECT_EQ(Bytes(Work("gallery_1/res/item_1.mov")), Bytes(clip));
    EXPECT_FALSE(QFile::exists(Work("gallery_1/res/item_1.mp4")));
}

// A long conversion moves the publish's progress within its item, and a stop there ends the run as cancelled
// with nothing of it left.
TEST_F(PublishVideo, AConversionMovesTheProgressAndStops)
{
    TGalleryProj &gallery = AddGallery("gallery_1");
    // A Flash video: Sorenson pictures and MP3 sound, which browsers never played.
    AddClip(gallery, MakeClip("old.flv", {"-c:v", "flv1", "-c:a", "libmp3lame", "-ar", "44100"}, 0, 6.0));
    // The conversion reports from the thread that writes the item.
    std::mutex lock;
    std::vector<int> percents;
    TExportEvents events;
    events.Progress = [&](int percent) {
        const std::lock_guard<std::mutex> hold(lock);
        percents.push_back(percent);
    };
    ASSERT_EQ(Publish({}, events), "");
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), 100);
    EXPECT_TRUE(std::any_of(percents.begin(), percents.end(), [](int p) { return p > 10 && p < 90; }));
    EXPECT_TRUE(QFile::exists(Out("gallery_1/res/item_1.mp4")));

    QDir(Out()).removeRecursively();
    std::atomic<int> reached{0};
    events.Progress = [&](int percent) {
        for (int seen = reached; percent > seen && !reached.compare_exchange_weak(seen, percent);) {
        }
    };
    events.StopRequested = [&] { return reached >= 30; };
    EXPECT_EQ(Publish({}, events), "Operation was cancelled.");
    EXPECT_LT(reached, 90);
    EXPECT_FALSE(QDir(Out()).exists() && !QDir(Out()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        << FileNames(Out()).join(' ').toStdString();
}

// A clip that cannot be read to its end fails the publish, naming it, instead of going out short or unplayable.
TEST_F(PublishVideo, AClipCutShortFailsThePublishNamingIt)
{
    const QString whole = MakeClip("whole.mov", Hevc + QStringList{"-movflags", "+faststart"}, 0, 2.0);
    const QString indexLast = MakeClip("index-last.mov", Hevc, 0, 2.0);
    for (const auto &[source, cut] :
         {std::pair{whole, Source("cut.mov")}, std::pair{indexLast, Source("no-index.mov")}}) {
        SCOPED_TRACE(cut.toStdString());
        const QByteArray bytes = Bytes(source);
        WriteTestFile(cut, bytes.left(bytes.size() / 2));
        Project.Galleries->Clear();
        AddClip(AddGallery("gallery_1"), cut);
        QDir(Out()).removeRecursively();
        const std::string failure = Publish();
        EXPECT_NE(failure.find(cut.toStdString()), std::string::npos) << failure;
    }
}

// Items prepared side by side convert with one encoder thread each, so two conversions share the cores.
TEST_F(PublishVideo, SideBySideConversionsKeepToOneEncoderThreadEach)
{
    TGalleryProj &gallery = AddGallery("gallery_1");
    AddClip(gallery, MakeClip("one.mov", Hevc, 90));
    AddClip(gallery, MakeClip("two.mov", Hevc, 270));
    ASSERT_EQ(Publish(), "");
    for (const char *media : {"gallery_1/res/item_1.mp4", "gallery_1/res/item_2.mp4"})
        EXPECT_TRUE(Bytes(Out(media)).contains(" threads=1 ")) << media;
}
