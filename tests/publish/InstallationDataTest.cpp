/*
 * Checks the installation folder the build produces against what the program expects to find
 * there: every listed file is present and not empty, and the music folder exists and is empty. A
 * movie part must read and write back byte for byte. Template descriptions must carry numeric
 * counts and 0/1 flags, and the mini list must match its movies' stages. Skin pictures must have
 * their sizes and corner colours, and the page and address files must hold their keys. The helpers
 * read whole files relative to Dist and parse movies through TSWFStreamReader.
 */
#include "platform/InstallationFiles.h"
#include "publish/uSWFStreamReader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSettings>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <set>

// Checks the installation folder that the build draws with pictavo-gendata.
namespace {
// PICTAVO_DIST_DIR is set by the build. Every path in these tests is relative to it, so the tests
// read whatever the last data build left there.
const QDir Dist(QStringLiteral(PICTAVO_DIST_DIR));

QByteArray ReadAll(const QString &relative)
{
    QFile file(Dist.filePath(relative));
    // EXPECT rather than ASSERT lets the caller go on. An unopened file reads as an empty array,
    // so the later checks on that file fail too, each naming the path.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return file.readAll();
}

TSWFStreamReader ReadMovieBytes(QByteArray bytes)
{
    // The buffer wraps the by-value copy, so the bytes stay alive for as long as ReadMovie reads
    // them.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TSWFStreamReader movie;
    movie.ReadMovie(buffer);
    return movie;
}

// A movie part is exactly one movie when writing what was read gives back the same bytes.
void ExpectWholeMovie(const QByteArray &bytes, const QString &what)
{
    // ASSERT stops this helper only. The caller's test goes on with its next file.
    TSWFStreamReader movie = ReadMovieBytes(bytes);
    ASSERT_TRUE(movie.Valid()) << what.toStdString();
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    movie.WriteMovie(out);
    // A movie followed by extra bytes, or cut short, would not write back identical, so this
    // comparison shows that a slice holds one movie and nothing more.
    EXPECT_EQ(written, bytes) << what.toStdString();
}

QSize StageOf(const QString &relative)
{
    const TSWFStreamReader movie = ReadMovieBytes(ReadAll(relative));
    // The frame RECT is in twips, 20 to a pixel, and integer division truncates. A 0..11000 by
    // 0..8000 rectangle gives a stage of 550 by 400.
    return QSize((movie.FrameSize().Right - movie.FrameSize().Left) / 20,
                 (movie.FrameSize().Bottom - movie.FrameSize().Top) / 20);
}
} // namespace

TEST(InstallationData, EveryListedFileIsThere)
{
    // All the other tests depend on this folder, so a missing folder stops this one with a hint
    // instead of a failure for every file.
    ASSERT_TRUE(Dist.exists()) << "build the installdata target first";
    for (const QString &relative : InstallationFiles::AllFiles())
        EXPECT_GT(QFileInfo(Dist.filePath(relative)).size(), 0) << relative.toStdString();
    const QDir music(Dist.filePath(InstallationFiles::MusicFolder));
    EXPECT_TRUE(music.exists());
    // The folder ships empty: users put their own music in it.
    EXPECT_TRUE(music.isEmpty());
    EXPECT_TRUE(QFile::exists(Dist.filePath(InstallationFiles::DefaultTemplate)));
    EXPECT_TRUE(QFile::exists(Dist.filePath(InstallationFiles::DefaultPreloader)));
}

TEST(InstallationData, PlayerArchiveSplitsIntoTwoMovies)
{
    const QByteArray archive = ReadAll(InstallationFiles::PlayerArchive);
    ASSERT_GT(archive.size(), 4);
    uint32_t localSize = 0;
    // The archive's last four bytes hold the local player's length, least significant byte first.
    // Walking i from 3 down shifts each earlier byte in below the later one, so trailing bytes 10
    // 00 00 00 give 16.
    for (int i = 3; i >= 0; --i)
        localSize = (localSize << 8) | static_cast<uint8_t>(archive[archive.size() - 4 + i]);
    // Strictly less keeps at least one byte for the network player, and it keeps the mid and left
    // offsets below from going negative.
    ASSERT_LT(localSize, static_cast<uint32_t>(archive.size() - 4));
    // The layout is: network player, then local player, then the four-byte length. The local slice
    // ends just before the length.
    const QByteArray local = archive.mid(archive.size() - 4 - localSize, localSize);
    const QByteArray network = archive.left(archive.size() - 4 - localSize);
    ExpectWholeMovie(network, "network player");
    ExpectWholeMovie(local, "local player");
    // Two identical slices would show the split was taken at the wrong place.
    EXPECT_NE(network, local);
}

TEST(InstallationData, EveryMovieIsWholeWithAStage)
{
    QStringList movies;
    for (const QString &relative : InstallationFiles::AllFiles())
        if (relative.endsWith(".swf"))
            movies << relative;
    // An empty list would let the loop pass without checking anything.
    ASSERT_FALSE(movies.isEmpty());
    for (const QString &relative : movies) {
        ExpectWholeMovie(ReadAll(relative), relative);
        const QSize stage = StageOf(relative);
        // A zero or negative width means the RECT's maximum is not past its minimum.
        EXPECT_TRUE(stage.width() > 0 && stage.height() > 0) << relative.toStdString();
    }
}

TEST(InstallationData, TemplatesAreDescribedAndMiniListMatchesItsMovies)
{
    // The categories seen and the names flagged HasMini are kept as sets, so duplicates count once
    // and the sets compare without regard to order.
    std::set<QString> categories;
    std::set<QString> withMini;
    for (const auto &entry : InstallationFiles::Templates()) {
        categories.insert(entry.Category);
        if (entry.HasMini)
            withMini.insert(entry.Name);
        const QString ini =
            Dist.filePath(InstallationFiles::TemplateFolder + entry.Category + "/" + entry.Name + ".ini");
        QSettings settings(ini, QSettings::IniFormat);
        settings.beginGroup("Template");
        for (const char *key : {"HorizontalItemCount", "VerticalItemCount"}) {
            bool isNumber = false;
            // A missing key reads as an empty string, which does not parse, so an absent count
            // fails just as a non-numeric one does.
            settings.value(key).toString().toInt(&isNumber);
            EXPECT_TRUE(isNumber) << ini.toStdString() << " " << key;
        }
        for (const char *key : {"HasMoveType", "HasLightEffect", "HasGlowEffect", "HasReflection"})
            EXPECT_TRUE(QStringList({"0", "1"}).contains(settings.value(key).toString()))
                << ini.toStdString() << " " << key;
    }
    EXPECT_GE(categories.size(), 3u);
    EXPECT_GE(InstallationFiles::Templates().size(), 8);

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(Dist.filePath(InstallationFiles::MiniList).toLocal8Bit().constData()));
    std::set<QString> listed;
    // Each child element of the Corvane root is one entry, and the element's own name is the
    // template name.
    for (const auto node : document.child("Corvane").children()) {
        const QString name = QString::fromUtf8(node.name());
        listed.insert(name);
        // A size of "800x600" splits into two parts, and the ASSERT stops the test before the
        // indexing below if there are not exactly two.
        const QStringList size = QString::fromUtf8(node.attribute("size").value()).split('x');
        ASSERT_EQ(size.size(), 2) << name.toStdString();
        // The reduced movie's stage, computed from its RECT, must equal the size the list claims
        // for it.
        EXPECT_EQ(StageOf(InstallationFiles::MiniFolder + name + "_mini.swf"), QSize(size[0].toInt(), size[1].toInt()));
        for (const char *ratio : {"aspectRatio", "recommend"}) {
            const QStringList parts = QString::fromUtf8(node.attribute(ratio).value()).split(':');
            // Both ratios must be two positive integers, as in "16:9". A zero or a missing part
            // fails.
            EXPECT_TRUE(parts.size() == 2 && parts[0].toInt() > 0 && parts[1].toInt() > 0) << name.toStdString();
        }
    }
    // Set equality checks both directions. Every listed entry must be a HasMini template, and
    // every HasMini template must be listed.
    EXPECT_EQ(listed, withMini);
}

TEST(InstallationData, SkinPicturesHaveTheirSizesAndKeyColours)
{
    struct TCase
    {
        QString File;
        QSize Size;
        QColor Key; // corner pixel, the transparent colour; invalid when the picture has none
    };
    const QString form = InstallationFiles::DialogSkinFolder;
    const QString main = InstallationFiles::MainSkinFolder;
    const TCase cases[] = {
        {form + "btnCommon_up.bmp", {75, 29}, QColor(128, 128, 0)},
        {form + "btnCommon_dis.bmp", {75, 29}, QColor(128, 128, 0)},
        {form + "btnCommonLONG2_hot.bmp", {150, 29}, QColor(128, 128, 0)},
        {form + "btnClose_down.bmp", {20, 20}, QColor(255, 0, 255)},
        {form + "ImgTopL.bmp", {8, 30}, {}},
        {form + "ImgRightB.bmp", {8, 63}, {}},
        {main + "btnMax_hot.bmp", {20, 20}, QColor(255, 0, 255)},
        {main + "imgTopR.bmp", {6, 29}, {}},
        {main + "ImgM.bmp", {64, 33}, {}},
        {InstallationFiles::SplashPicture, {530, 286}, {}},
    };
    for (const auto &c : cases) {
        const QImage image(Dist.filePath(c.File));
        ASSERT_FALSE(image.isNull()) << c.File.toStdString();
        EXPECT_EQ(image.size(), c.Size) << c.File.toStdString();
        // For a keyed picture the top-left pixel must be exactly the transparent colour. For an
        // unkeyed one, a non-black centre shows the picture decoded to more than an empty image.
        if (c.Key.isValid())
            EXPECT_EQ(image.pixelColor(0, 0), c.Key) << c.File.toStdString();
        else
            EXPECT_NE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::black));
    }
    for (const QString &icon : {InstallationFiles::ProgramIcon, InstallationFiles::TitleIcon}) {
        // The "ico" format is forced, so the icons are read as ICO whatever their contents would
        // suggest.
        QImageReader reader(Dist.filePath(icon), "ico");
        EXPECT_FALSE(reader.read().isNull()) << icon.toStdString();
    }
}

TEST(InstallationData, PageTemplateAndAddressesHoldTheirKeys)
{
    const QByteArray page = ReadAll(InstallationFiles::HtmlPage);
    // Each placeholder must appear literally in the page.
    for (const char *placeholder : {"Pictavo-Title", "My Gallery.swf", "800tag", "600tag"})
        EXPECT_TRUE(page.contains(placeholder)) << placeholder;
    QSettings urls(Dist.filePath(InstallationFiles::UrlFile), QSettings::IniFormat);
    for (const char *key : {"CorvaneURL/HelpPage", "CorvaneURL/DownloadPage"})
        EXPECT_TRUE(urls.value(key).toString().startsWith("https://pictavo.example.org/")) << key;
}
