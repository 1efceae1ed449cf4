/*
 * Tests the picture functions of the media library against pictures built here at run time:
 * fitting sizes into boxes, choosing the target format by extension, reading sources by content,
 * applying EXIF orientation and the item's own quarter turns, refusing damaged or oversized
 * sources, and leaving no partial target when a write fails. The helpers in the anonymous
 * namespace make the sources in memory (encoded through Qt or libjpeg) and measure how far two
 * pictures differ. Most checks compare results with what Qt's own reader, writer or smooth scaling
 * produce, within a set tolerance. Each fixture test works in its own temporary directory, so
 * files never carry over between tests.
 */
#include "media/ImageUtils.h"
#include "FileSizeLimit.h"
#include "media/DecodedImage.h"
#include "media/SmoothScale.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <gtest/gtest.h>
#include <jpeglib.h>

namespace {
// Encodes through QImageWriter into memory; a failed write is not reported and simply yields fewer
// or no bytes.
QByteArray Encode(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

// The ASSERT fails the calling test if the file cannot be opened, but only returns from this
// helper, so the caller goes on.
void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An unreadable or missing file reads as empty bytes rather than failing, so comparisons against
// expected contents simply fail.
QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Left half red, right half blue, so turning and mirroring show.
QImage TwoColours(int width, int height)
{
    // With an odd width the blue half gets the extra column, e.g. 123 wide gives 61 red and 62
    // blue columns.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    return image;
}

QImage Gradient(int width, int height)
{
    // Integer division keeps every channel in 0..254, since x never reaches width; e.g. at width
    // 400, x = 399 gives red 254.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x + y) * 255 / (width + height)));
    return image;
}

// A JPEG with an orientation tag in an APP1 segment right after the start marker.
QByteArray JpegWithOrientation(const QImage &image, quint8 orientation)
{
    // Only the orientation value is variable; the rest is a fixed single-entry EXIF block.
    const QByteArray exif = QByteArray("Exif\0\0", 6) + QByteArray("II\x2A\0\x08\0\0\0", 8) + QByteArray("\x01\0", 2) +
                            QByteArray("\x12\x01\x03\0\x01\0\0\0", 8) + char(orientation) + QByteArray(3, '\0') +
                            QByteArray(4, '\0');
    // A JPEG segment length counts its own two length bytes as well as the payload.
    const int length = exif.size() + 2;
    const QByteArray segment = QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + exif;
    // Inserting at offset 2 puts the segment right after the two-byte start-of-image marker, ahead
    // of everything Qt's writer emitted.
    QByteArray jpeg = Encode(image, "jpeg");
    return jpeg.insert(2, segment);
}

// A small JPEG whose header claims width x height.
QByteArray JpegClaimingSize(int width, int height)
{
    // The pixels still decode as 16 x 16; only the frame header is rewritten, so readers that
    // trust the header see the claimed size.
    QByteArray jpeg = Encode(TwoColours(16, 16), "jpeg");
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    // Per the JPEG frame header layout, height sits big-endian at 5 bytes past the marker and
    // width right after it.
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height & 0xFF);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width & 0xFF);
    return jpeg;
}

QByteArray FormatByContent(const QString &file)
{
    // Looking at content only means a file's extension cannot mask a wrong format being written.
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    return reader.format();
}

// Mean absolute difference per channel, 0 to 255; both images must be the same size, as the loops
// index b with a's bounds.
double MeanDifference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

// Peak signal-to-noise ratio in dB of b against a, over the three colour channels.
double Psnr(const QImage &a, const QImage &b)
{
    double squares = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                squares += double(d) * d;
        }
    // Mean squared error per channel; e.g. a mean of 1 gives 10 log10(65025) = 48.1 dB, while the
    // 35 dB threshold used below allows a mean of about 20.6, an RMS error near 4.5 levels.
    const double mean = squares / (3.0 * a.width() * a.height());
    // Identical pictures would divide by zero, so they get the fixed ceiling of 99 dB.
    return mean == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mean);
}

// Smooth colours with a fine grain on top, as in a photo: the grain shows any loss of sharpness.
QImage PhotoLike(int width, int height)
{
    QImage image = Gradient(width, height);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The remainder is never negative here, so grain spans -20..20; e.g. x = 1, y = 0
            // gives 7919 % 41 = 6, grain -14. At 4000 x 3000 the sum stays well below the int
            // limit.
            const int grain = ((x * 7919 + y * 104729) % 41) - 20;
            // Clamping keeps the grainy value a valid channel near 0 and 255.
            const auto shifted = [grain](int value) { return std::clamp(value + grain, 0, 255); };
            line[x] = qRgb(shifted(qRed(line[x])), shifted(qGreen(line[x])), shifted(qBlue(line[x])));
        }
    }
    return image;
}

// A four-colour CMYK JPEG as a print workflow writes it (with the Adobe marker), which Qt's reader converts.
QByteArray CmykJpeg(int width, int height)
{
    // Standard libjpeg compression sequence; colour space and component count must be set before
    // jpeg_set_defaults, which reads them.
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *bytes = nullptr;
    unsigned long size = 0;
    // With a null buffer, jpeg_mem_dest allocates the output itself, which is why it is released
    // with std::free once copied.
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * 4);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            // The left half and the right half get different ink values; the grey/CMYK test
            // expects the left half to read as red.
            const bool left = x < width / 2;
            const JSAMPLE cmyk[] = {JSAMPLE(left ? 255 : 0), JSAMPLE(left ? 0 : 255), 0, 255}; // inverted: ink 0
            std::copy(std::begin(cmyk), std::end(cmyk), row.begin() + x * 4);
        }
        JSAMPROW line = row.data();
        // One scanline at a time; next_scanline advances with each call and ends the loop.
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray result(reinterpret_cast<const char *>(bytes), qsizetype(size));
    std::free(bytes);
    return result;
}

// The reference for upright results: Qt's reader with its own EXIF orientation handling, converted
// so pixel comparisons use one format.
QImage QtUpright(const QString &file)
{
    QImageReader reader(file);
    reader.setAutoTransform(true);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

class ImageUtilsTest : public testing::Test
{
protected:
    QString Path(const char *name) const { return Dir.filePath(QString::fromLatin1(name)); }
    // Returns the full path so callers can pass it straight on as a source.
    QString SaveSource(const char *name, const QImage &image, const char *format)
    {
        WriteBytes(Path(name), Encode(image, format));
        return Path(name);
    }

    QTemporaryDir Dir;
};
} // namespace

// The expected sizes show the rule: scale by the smaller of the two ratios and round; e.g. 3000 x
// 1000 into 800 x 600 takes 800/3000, giving 800 x 266.67, so 267. Halves round to even: 4 x 2
// into 5 wide gives 5 x 2.5, so 2, and into 7 wide 7 x 3.5, so 4.
TEST(FittedSize, FollowsTheFitRuleAndKeepsTheSizeForAZeroBox)
{
    struct TCase
    {
        QSize source, box, expected;
    };
    const TCase cases[] = {
        {{400, 300}, {160, 120}, {160, 120}},
        {{400, 300}, {800, 600}, {800, 600}},
        {{3000, 1000}, {800, 600}, {800, 267}},
        {{3000, 1000}, {160, 120}, {160, 53}},
        {{1000, 3000}, {160, 120}, {40, 120}},
        {{4, 2}, {5, 100}, {5, 2}},
        {{4, 2}, {7, 100}, {7, 4}},
        {{640, 480}, {0, 0}, {640, 480}},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(FittedSize(c.source, c.box), c.expected);
    // A box with one side zero, a negative side, or either side over 2000 is refused; 2000 itself
    // is still allowed, as the next check shows.
    for (const QSize box : {QSize(160, 0), QSize(-1, 10), QSize(30000, 30000), QSize(2001, 10), QSize(10, 2001)})
        EXPECT_THROW(FittedSize({400, 300}, box), EImageError) << box.width() << "x" << box.height();
    EXPECT_EQ(FittedSize({400, 300}, {2000, 2000}), QSize(2000, 1500));
}

TEST_F(ImageUtilsTest, TargetFormatFollowsTheExtension)
{
    const QString source = SaveSource("source.png", TwoColours(400, 300), "png");
    const std::pair<const char *, QByteArray> cases[] = {
        {"t.png", "png"}, {"t.jpg", "jpeg"}, {"t.JPEG", "jpeg"}, {"t.gif", "gif"}, {"t.bmp", "bmp"}, {"t.tif", "tiff"},
    };
    // The same source goes to each target; .JPEG shows the extension is matched without regard to
    // case, and .tif maps to TIFF.
    for (const auto &[name, format] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ScaleImageToFit(source, Path(name), 160, 120), QSize(160, 120));
        EXPECT_EQ(FormatByContent(Path(name)), format);
        EXPECT_EQ(GetImageSize(Path(name)), QSize(160, 120));
    }
}

TEST_F(ImageUtilsTest, UnknownExtensionsFailNamingTheExtensionAndKeepTheTarget)
{
    const QString source = SaveSource("source.png", TwoColours(40, 30), "png");
    // .tiff is refused even though .tif is accepted; a name without a dot must name an empty
    // extension in the message.
    for (const char *name : {"t.tiff", "t.heic", "noextension"}) {
        SCOPED_TRACE(name);
        WriteBytes(Path(name), "previous");
        try {
            ScaleImageToFit(source, Path(name), 16, 12);
            ADD_FAILURE() << "no error raised";
        } catch (const EImageError &error) {
            // The extension in the message includes its leading dot, e.g. ".heic" for "t.heic".
            const QString extension = QString::fromLatin1(name).contains(QLatin1Char('.'))
                                          ? QString::fromLatin1(name).mid(QString::fromLatin1(name).indexOf('.'))
                                          : QString();
            EXPECT_TRUE(error.Message().contains(QStringLiteral("extension \"%1\"").arg(extension)))
                << error.Message().toStdString();
        }
        // The refusal happens before anything is written, so the earlier contents survive.
        EXPECT_EQ(ReadBytes(Path(name)), QByteArray("previous"));
    }
}

TEST_F(ImageUtilsTest, NewAndExistingTargetsAreWrittenWhole)
{
    const QString source = SaveSource("source.png", TwoColours(40, 30), "png");
    for (const char *name : {"new.jpg", "existing.jpg", "new.gif", "existing.gif"}) {
        SCOPED_TRACE(name);
        if (QByteArray(name).startsWith("existing"))
            WriteBytes(Path(name), QByteArray(100000, 'x')); // longer than the picture, so leftovers would show
        // 40 x 30 into 20 x 20 is limited by the width ratio 0.5, giving 20 x 15.
        EXPECT_EQ(ScaleImageToFit(source, Path(name), 20, 20), QSize(20, 15));
        EXPECT_EQ(QImageReader(Path(name)).size(), QSize(20, 15));
        EXPECT_LT(QFile(Path(name)).size(), 100000);
    }
}

TEST_F(ImageUtilsTest, FailedWritesLeaveNoPartialTarget)
{
    // A 1200 x 900 source at its own size makes every target format larger than the limit set in
    // the loop.
    const QString source = SaveSource("source.bmp", Gradient(1200, 900), "bmp");
    WriteBytes(Path("existing.jpg"), "previous");
    for (const char *name : {"new.png", "new.jpg", "new.bmp", "new.gif", "new.tif", "existing.jpg"}) {
        SCOPED_TRACE(name);
        try {
            // The limit is scoped to each attempt; the message must carry the system text for
            // EFBIG, so the write is expected to fail with that error.
            TFileSizeLimit limit(16 * 1024);
            ScaleImageToFit(source, Path(name), 0, 0);
            ADD_FAILURE() << "no error";
        } catch (const EImageError &error) {
            // The system's reason, not a device's "Unknown error".
            EXPECT_TRUE(error.Message().contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
                << error.Message().toStdString();
        }
        // Hidden files are listed too, so a leftover temporary or partial file under any name
        // fails the check.
        const QStringList left = QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(left, QStringList({"existing.jpg", "source.bmp"}));
        EXPECT_EQ(ReadBytes(Path("existing.jpg")), QByteArray("previous"));
    }
}

TEST_F(ImageUtilsTest, SourcesAreRecognisedByContent)
{
    // A JPEG named .png: both size reading and scaling must go by the bytes, not the name.
    const QString disguised = Path("photo.png");
    WriteBytes(disguised, Encode(TwoColours(400, 300), "jpeg"));
    EXPECT_EQ(GetImageSize(disguised), QSize(400, 300));
    EXPECT_EQ(ScaleImageToFit(disguised, Path("fit.png"), 800, 600), QSize(800, 600));

    // A zero box re-encodes at the source's own size.
    const QString bitmap = SaveSource("source.bmp", TwoColours(123, 45), "bmp");
    EXPECT_EQ(ScaleImageToFit(bitmap, Path("same.jpg"), 0, 0), QSize(123, 45));
    EXPECT_EQ(FormatByContent(Path("same.jpg")), QByteArray("jpeg"));
    EXPECT_EQ(GetImageSize(Path("same.jpg")), QSize(123, 45));

    // StretchImage ignores the aspect ratio: 123 x 45 becomes exactly 160 x 90.
    EXPECT_EQ(StretchImage(bitmap, Path("stretched.png"), 160, 90), QSize(160, 90));
    EXPECT_EQ(GetImageSize(Path("stretched.png")), QSize(160, 90));
}

TEST_F(ImageUtilsTest, TransparencyIsKeptInPngAndGifTargets)
{
    // Left half fully transparent, right half opaque red; fitted into 100 x 100 it becomes 100 x
    // 50, so x = 10 lies in the clear half and x = 90 in the red one.
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter(&image).fillRect(100, 0, 100, 100, Qt::red);
    const QString source = SaveSource("alpha.png", image, "png");
    for (const char *name : {"out.png", "out.gif"}) {
        SCOPED_TRACE(name);
        ScaleImageToFit(source, Path(name), 100, 100);
        const QImage result(Path(name));
        ASSERT_EQ(result.size(), QSize(100, 50));
        EXPECT_EQ(qAlpha(result.pixel(10, 25)), 0);
        EXPECT_EQ(result.pixelColor(90, 25), QColor(Qt::red));
    }
}

TEST_F(ImageUtilsTest, DamagedSourcesRaiseErrors)
{
    // Size is only checked on sources without a readable header; the truncated files keep theirs,
    // so only scaling must fail for them.
    const QByteArray jpeg = Encode(Gradient(400, 300), "jpeg");
    WriteBytes(Path("truncated.jpg"), jpeg.left(jpeg.size() / 2));
    WriteBytes(Path("empty.jpg"), QByteArray());
    WriteBytes(Path("text.jpg"), "just some text, no picture");
    WriteBytes(Path("truncated.png"), Encode(Gradient(400, 300), "png").left(300));
    for (const char *name : {"truncated.jpg", "empty.jpg", "text.jpg", "truncated.png", "missing.jpg"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(ScaleImageToFit(Path(name), Path("out.jpg"), 160, 120), EImageError);
        EXPECT_FALSE(QFile::exists(Path("out.jpg")));
    }
    for (const char *name : {"empty.jpg", "text.jpg", "missing.jpg"})
        EXPECT_THROW(GetImageSize(Path(name)), EImageError);
}

TEST_F(ImageUtilsTest, OrientationTagIsApplied)
{
    // Stored 400 x 200 with the tag "turn 90 degrees clockwise": shown 200 x 400, red on top.
    WriteBytes(Path("turned.jpg"), JpegWithOrientation(TwoColours(400, 200), 6));
    // Tag 6 swaps the sides, so the reported size is already upright.
    EXPECT_EQ(GetImageSize(Path("turned.jpg")), QSize(200, 400));
    // 200 x 400 upright into 20 x 20 is limited by the height ratio 0.05, giving 10 x 20; a zero
    // box keeps 200 x 400.
    const std::pair<QSize, QSize> cases[] = {{{20, 20}, {10, 20}}, {{100, 100}, {50, 100}}, {{0, 0}, {200, 400}}};
    for (const auto &[box, expected] : cases) {
        SCOPED_TRACE(testing::Message() << box.width() << "x" << box.height());
        EXPECT_EQ(ScaleImageToFit(Path("turned.jpg"), Path("upright.png"), box.width(), box.height()), expected);
        const QImage result(Path("upright.png"));
        ASSERT_EQ(result.size(), expected);
        // Red along the top row and blue along the bottom show the turn went clockwise, not
        // counter-clockwise.
        EXPECT_GT(result.pixelColor(expected.width() / 2, 1).red(), 200);
        EXPECT_GT(result.pixelColor(expected.width() / 2, expected.height() - 2).blue(), 200);
    }
}

TEST_F(ImageUtilsTest, TheItemsTurnsComeOnTopOfTheOrientationTag)
{
    // Stored 400 x 200, left red: upright by the tag (red on top), then the item's own quarter turns clockwise.
    WriteBytes(Path("turned.jpg"), JpegWithOrientation(TwoColours(400, 200), 6));
    WriteBytes(Path("plain.jpg"), Encode(TwoColours(400, 200), "jpeg"));
    struct TCase
    {
        const char *File;
        int Turns;
        QSize Size; // fitted into 100 x 100
        QPoint Red;
    };
    // Turns are counted modulo four: 4 acts as 0 and 3 as -1. E.g. plain 400 x 200 with one
    // clockwise turn stands 200 x 400 with the red half on top, fitted 50 x 100; turned.jpg is
    // already upright, so one more turn lays it red-right at 100 x 50.
    const TCase cases[] = {
        {"plain.jpg", 1, {50, 100}, {25, 2}},   {"plain.jpg", -1, {50, 100}, {25, 97}},
        {"plain.jpg", 2, {100, 50}, {97, 25}},  {"plain.jpg", 4, {100, 50}, {2, 25}},
        {"turned.jpg", 1, {100, 50}, {97, 25}}, {"turned.jpg", -1, {100, 50}, {2, 25}},
        {"turned.jpg", 3, {100, 50}, {2, 25}},  {"turned.jpg", 0, {50, 100}, {25, 2}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.File << " " << c.Turns);
        // Both outputs come from one call, so the turns must reach every target.
        ScaleImageToFitMany(Path(c.File), {{Path("out.png"), 100, 100}, {Path("big.png"), 0, 0}}, c.Turns);
        const QImage result(Path("out.png"));
        ASSERT_EQ(result.size(), c.Size);
        EXPECT_GT(result.pixelColor(c.Red).red(), 200);
        // The zero-box output keeps the full upright size, four times the 100 x 100 fit on each
        // side, e.g. 200 x 400 against 50 x 100.
        EXPECT_EQ(QImage(Path("big.png")).size(), c.Size * 4);
    }
}

TEST_F(ImageUtilsTest, OversizedPicturesAreRefusedBeforeDecoding)
{
    // 20000 x 20000 is 400 megapixels, over the 200 megapixel limit the message names, while the
    // file itself is tiny.
    WriteBytes(Path("bomb.jpg"), JpegClaimingSize(20000, 20000));
    // Reading the size alone is allowed; only decoding is refused.
    EXPECT_EQ(GetImageSize(Path("bomb.jpg")), QSize(20000, 20000));
    try {
        ScaleImageToFit(Path("bomb.jpg"), Path("out.jpg"), 160, 120);
        ADD_FAILURE() << "no error raised";
    } catch (const EImageError &error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("200 megapixels"))) << error.Message().toStdString();
    }
    QFile huge(Path("huge.bmp")); // sparse: larger than any picture the decoder accepts, yet no disk space
    // Only "BM" is written and the file is then extended past MaxImageFileBytes, so the size check
    // must happen before any read of the body.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.write("BM") == 2 && huge.resize(MaxImageFileBytes + 1));
    huge.close();
    try {
        GetImageSize(huge.fileName());
        ADD_FAILURE() << "no error raised";
    } catch (const EImageError &error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("more than a picture may have")))
            << error.Message().toStdString();
    }
}

TEST_F(ImageUtilsTest, OneReducedDecodeGivesEveryFittedOutput)
{
    // Sides that do not divide by 8 exercise the reduced-scale rounding.
    const QImage original = Gradient(1601, 1203);
    const QString source = SaveSource("big.jpg", original, "jpeg");
    const QSize boxes[] = {{800, 600}, {160, 120}, {333, 333}, {0, 0}};
    std::vector<TFitOutput> outputs;
    for (const QSize &box : boxes)
        outputs.push_back({Dir.filePath(QStringLiteral("out%1x%2.png").arg(box.width()).arg(box.height())), box.width(),
                           box.height()});
    ScaleImageToFitMany(source, outputs);

    const QImage decoded(source);
    for (const TFitOutput &output : outputs) {
        SCOPED_TRACE(output.Target.toStdString());
        const QImage result(output.Target);
        // Each expected size comes from FittedSize on the original size, so the test follows
        // whatever rounding that rule uses.
        const QSize expected = FittedSize(original.size(), {output.BoxWidth, output.BoxHeight});
        ASSERT_EQ(result.size(), expected);
        // Same picture as scaling the full decode: no shift, turn or mirror.
        const QImage reference = decoded.scaled(expected, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // A tolerance of 3 levels allows for the different scaling paths, while a shift, turn or
        // mirror would push the mean far higher.
        EXPECT_LT(MeanDifference(result, reference), 3.0);
    }
}

TEST_F(ImageUtilsTest, DecodedImageRefusesScalingBeforeDecoding)
{
    const QString source = SaveSource("s.png", TwoColours(40, 30), "png");
    TDecodedImage picture(source);
    // The size is known from the header before any decoding.
    EXPECT_EQ(picture.Size(), QSize(40, 30));
    EXPECT_THROW(picture.ScaledTo({20, 15}), EImageError);
    // Decode is told the sizes it will be asked for; only after it does ScaledTo return a picture.
    picture.Decode({{20, 15}});
    EXPECT_EQ(picture.ScaledTo({20, 15}).size(), QSize(20, 15));
}

TEST_F(ImageUtilsTest, SeveralThreadsAtOnceGiveTheSameResults)
{
    // Eight simultaneous runs on the same source, each writing its own target, must give exactly
    // the pictures of a run alone.
    const QString source = SaveSource("big.jpg", Gradient(1600, 1200), "jpeg");
    ScaleImageToFit(source, Path("alone.png"), 160, 120);
    const QImage alone(Path("alone.png"));
    std::vector<std::future<QSize>> runs;
    for (int i = 0; i < 8; ++i)
        runs.push_back(std::async(std::launch::async, [&, i] {
            return ScaleImageToFit(source, Dir.filePath(QStringLiteral("t%1.png").arg(i)), 160, 120);
        }));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(runs[i].get(), QSize(160, 120));
        // Exact QImage equality, not a tolerance: results must not depend on what else runs at the
        // same time.
        EXPECT_EQ(QImage(Dir.filePath(QStringLiteral("t%1.png").arg(i))), alone);
    }
}

TEST_F(ImageUtilsTest, EveryOrientationTagTurnsAsQtsReaderDoes)
{
    // Four colours in the corners and a cut corner show every turn and mirror; 64 x 48 keeps whole blocks.
    QImage stored(64, 48, QImage::Format_RGB32);
    QPainter painter(&stored);
    painter.fillRect(0, 0, 32, 24, Qt::red);
    painter.fillRect(32, 0, 32, 24, Qt::green);
    painter.fillRect(0, 24, 32, 24, Qt::blue);
    painter.fillRect(32, 24, 32, 24, Qt::yellow);
    // The white square in one corner tells mirrors apart from turns, which the four colours alone
    // cannot.
    painter.fillRect(0, 0, 8, 8, Qt::white);
    painter.end();
    // All eight orientation values, from no change through every mirror and turn.
    for (quint8 tag = 1; tag <= 8; ++tag) {
        SCOPED_TRACE(int(tag));
        WriteBytes(Path("tagged.jpg"), JpegWithOrientation(stored, tag));
        const QImage expected = QtUpright(Path("tagged.jpg"));
        EXPECT_EQ(GetImageSize(Path("tagged.jpg")), expected.size());
        ScaleImageToFit(Path("tagged.jpg"), Path("upright.png"), 0, 0);
        const QImage result(Path("upright.png"));
        ASSERT_EQ(result.size(), expected.size());
        EXPECT_LT(MeanDifference(result, expected), 0.5);
        // At a quarter of the size, turned the same way.
        ScaleImageToFitMany(Path("tagged.jpg"), {{Path("small.png"), 16, 16}}, 1);
        const QImage small(Path("small.png"));
        // The reference is Qt's upright picture turned clockwise and scaled to the same size; the
        // looser tolerance of 12 allows for the shrink to a few pixels.
        const QImage reference = expected.transformed(QTransform().rotate(90))
                                     .scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LT(MeanDifference(small, reference), 12.0);
    }
}

TEST_F(ImageUtilsTest, CutJpegsFailWithoutAnOutput)
{
    const QByteArray jpeg = Encode(Gradient(400, 300), "jpeg");
    ASSERT_TRUE(jpeg.endsWith("\xFF\xD9"));
    // Without the end marker only and in the middle of the pixels the cut is named; inside the header the
    // picture has no size to read.
    const std::pair<qsizetype, bool> cases[] = {{jpeg.size() - 2, true}, {jpeg.size() * 3 / 4, true}, {200, false}};
    for (const auto &[length, namesTheCut] : cases) {
        SCOPED_TRACE(length);
        WriteBytes(Path("cut.jpg"), jpeg.left(length));
        // Both the full-size path and the reduced path must fail the same way and write nothing.
        for (const QSize box : {QSize(0, 0), QSize(160, 120)}) {
            try {
                ScaleImageToFitMany(Path("cut.jpg"), {{Path("out.jpg"), box.width(), box.height()}});
                ADD_FAILURE() << "no error raised";
            } catch (const EImageError &error) {
                EXPECT_EQ(error.Message().contains(QStringLiteral("cut off")), namesTheCut)
                    << error.Message().toStdString();
            }
            EXPECT_FALSE(QFile::exists(Path("out.jpg")));
        }
    }
}

TEST_F(ImageUtilsTest, GreyAndCmykJpegsKeepTheirColours)
{
    // One channel of grey goes through JPEG as a single component, unlike the three-colour sources
    // elsewhere.
    const QImage grey = Gradient(96, 64).convertToFormat(QImage::Format_Grayscale8);
    WriteBytes(Path("grey.jpg"), Encode(grey, "jpeg"));
    WriteBytes(Path("cmyk.jpg"), CmykJpeg(96, 64));
    for (const char *name : {"grey.jpg", "cmyk.jpg"}) {
        SCOPED_TRACE(name);
        ScaleImageToFit(Path(name), Path("out.png"), 0, 0);
        const QImage result(Path("out.png"));
        const QImage expected = QtUpright(Path(name));
        ASSERT_EQ(result.size(), QSize(96, 64));
        EXPECT_LT(MeanDifference(result, expected), 0.5);
    }
    // After the loop out.png holds the CMYK result, the last name processed.
    const QImage cmyk(Path("out.png"));
    EXPECT_GT(cmyk.pixelColor(10, 32).red(), 200); // no cyan ink on the left
    EXPECT_LT(cmyk.pixelColor(10, 32).green(), 60);
}

TEST_F(ImageUtilsTest, JpegTargetsAreWhatQtsWriterWrites)
{
    QImage image = PhotoLike(321, 203);
    // Different horizontal and vertical resolutions check that the resolution reaches the file as
    // Qt's writer stores it.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(3937);
    SaveImageByExtension(image, Path("ours.jpg"));
    // Byte-for-byte equal to Qt's writer at its default settings, so the output carries the same
    // quality and headers.
    EXPECT_EQ(ReadBytes(Path("ours.jpg")), Encode(image, "jpeg"));
}

TEST_F(ImageUtilsTest, ReducedJpegDecodesLoseNothingVisible)
{
    // A 4000 x 3000 photo item at the largest PhotoQuality, and its thumbnail: against the full decode scaled down.
    const QString source = Path("photo.jpg");
    {
        // Quality 90 for the source gives a detailed JPEG so that any blur from a reduced decode
        // shows in the grain.
        QImageWriter writer(source, "jpeg");
        writer.setQuality(90);
        ASSERT_TRUE(writer.write(PhotoLike(4000, 3000)));
    }
    // 4000 x 3000 fits 1200 x 1200 as 1200 x 900 and 160 x 160 as 160 x 120.
    ScaleImageToFitMany(source, {{Path("item.jpg"), 1200, 1200}, {Path("thumb.jpg"), 160, 160}});
    const QImage full = QtUpright(source);
    for (const auto &[name, size] :
         {std::pair{"item.jpg", QSize(1200, 900)}, std::pair{"thumb.jpg", QSize(160, 120)}}) {
        SCOPED_TRACE(name);
        const QImage result = QImage(Path(name)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(result.size(), size);
        QImage reference;
        // The reference also goes through a JPEG encode, so both sides carry JPEG loss and the
        // PSNR measures only the decode and scaling.
        ASSERT_TRUE(
            reference.loadFromData(Encode(full.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), "jpeg")));
        EXPECT_GT(Psnr(reference.convertToFormat(QImage::Format_RGB32), result), 35.0);
    }
}

TEST(SmoothlyScaled, MatchesAreaAveragingAtEveryReduction)
{
    const QImage photo = PhotoLike(1000, 750);
    // Reductions at many ratios, one barely smaller, one that changes the aspect ratio, and one
    // enlargement, each against Qt's smooth scaling.
    for (const QSize size : {QSize(600, 450), QSize(500, 375), QSize(999, 749), QSize(800, 400), QSize(300, 225),
                             QSize(160, 120), QSize(1200, 900)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        const QImage result = SmoothlyScaled(photo, size);
        ASSERT_EQ(result.size(), size);
        EXPECT_EQ(result.format(), photo.format());
        EXPECT_GT(Psnr(photo.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), result), 35.0);
    }
}

TEST(SmoothlyScaled, KeepsTransparencyAndResolution)
{
    // Premultiplied half-transparent red on the left 200 columns; at 300 x 225 these become the
    // left 150, so x = 20 lies well inside and x = 280 well outside.
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDotsPerMeterX(2835);
    QPainter(&image).fillRect(0, 0, 200, 300, QColor(255, 0, 0, 128));
    const QImage result = SmoothlyScaled(image, QSize(300, 225));
    EXPECT_EQ(result.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(result.dotsPerMeterX(), 2835);
    // Deep inside a uniform area averaging changes nothing, so the premultiplied value must match
    // exactly.
    EXPECT_EQ(result.pixel(20, 100), image.pixel(20, 100));
    EXPECT_EQ(qAlpha(result.pixel(20, 100)), 128);
    EXPECT_EQ(qAlpha(result.pixel(280, 100)), 0);
}
