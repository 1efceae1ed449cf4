#include "media/HeifPicture.h"
#include "HeifTestFiles.h"
#include "TestFiles.h"
#include "media/ImageUtils.h"

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class HeifPictureTest : public ::testing::Test
{
protected:
    QString Path(const QString &name) const { return FDir.filePath(name); }

    // 320 x 240 as stored, red on the left: the phone's portrait photo (turned by the file, and again in its EXIF
    // block, with a thumbnail picture), the same picture through heif-enc with the turn only in its EXIF block,
    // and an AVIF.
    void MakeFixtures()
    {
        const QImage stored = HeifTest::RedLeftBlueRight({320, 240});
        HeifTest::WritePhoneHeic(Path("phone.heic"), stored, 96);
        WriteTestFile(Path("exif.jpg"), HeifTest::JpegTurnedClockwise(stored));
        HeifTest::HeifEnc(Path("exif.jpg"), Path("exif.heic"));
        ASSERT_TRUE(stored.save(Path("plain.png")));
        HeifTest::HeifEnc(Path("plain.png"), Path("photo.avif"));
    }

    static bool IsRed(const QColor &colour) { return colour.red() > 200 && colour.blue() < 60; }
    static bool IsBlue(const QColor &colour) { return colour.blue() > 200 && colour.red() < 60; }

    QTemporaryDir FDir;
};
} // namespace

TEST_F(HeifPictureTest, KindsAreToldByContent)
{
    MakeFixtures();
    EXPECT_EQ(HeifKindOfFile(Path("phone.heic")), THeifKind::Hevc);
    EXPECT_EQ(HeifKindOfFile(Path("photo.avif")), THeifKind::Av1);
    EXPECT_EQ(HeifKindOfFile(Path("exif.jpg")), THeifKind::None);
    EXPECT_EQ(HeifKindOfFile(Path("missing.heic")), THeifKind::None);
    EXPECT_EQ(HeifKindOf(ReadTestFile(Path("phone.heic")).left(8)), THeifKind::None);
}

// The file's own turn is applied once; the EXIF orientation is never applied on top, and the item's turns are.
TEST_F(HeifPictureTest, PicturesAreUprightByTheFilesOwnTurn)
{
    MakeFixtures();
    struct Case
    {
        const char *File;
        int Turns;
        QSize Box;
        QSize Size;
        QPoint Red; // a point in the red half, and its mirror in the blue half
    } cases[] = {
        {"phone.heic", 0, {0, 0}, {240, 320}, {120, 40}},
        {"phone.heic", 0, {60, 80}, {60, 80}, {30, 10}}, // served by the thumbnail picture
        {"phone.heic", 0, {800, 600}, {450, 600}, {225, 75}},
        {"phone.heic", 1, {0, 0}, {320, 240}, {280, 120}},
        {"exif.heic", 0, {0, 0}, {320, 240}, {40, 120}},
        {"photo.avif", 0, {160, 120}, {160, 120}, {20, 60}},
        {"photo.avif", -1, {0, 0}, {240, 320}, {120, 280}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.File << " turns " << c.Turns << " box " << c.Box.width());
        if (c.Box.isNull() && c.Turns == 0) {
            EXPECT_EQ(GetImageSize(Path(c.File)), c.Size);
        }
        ScaleImageToFitMany(Path(c.File), {{Path("out.png"), c.Box.width(), c.Box.height()}}, c.Turns);
        const QImage out(Path("out.png"));
        ASSERT_EQ(out.size(), c.Size);
        EXPECT_TRUE(IsRed(out.pixelColor(c.Red)));
        EXPECT_TRUE(IsBlue(out.pixelColor(c.Size.width() - 1 - c.Red.x(), c.Size.height() - 1 - c.Red.y())));
    }
}

TEST_F(HeifPictureTest, ADamagedFileRaisesNamingIt)
{
    MakeFixtures();
    const QByteArray whole = ReadTestFile(Path("phone.heic"));
    WriteTestFile(Path("cut.heic"), whole.left(whole.size() / 2));
    WriteTestFile(Path("head.heic"), whole.left(40));
    for (const char *name : {"cut.heic", "head.heic"}) {
        SCOPED_TRACE(name);
        try {
            ScaleImageToFit(Path(name), Path("out.jpg"), 100, 100);
            ADD_FAILURE() << "no error";
        } catch (const EImageError &error) {
            EXPECT_TRUE(error.Message().contains(Path(name))) << error.Message().toStdString();
        }
        EXPECT_FALSE(QFile::exists(Path("out.jpg")));
    }
}

// The colours come out as libheif's own conversion gives them, at full size and shrunk, at odd sizes too.
TEST_F(HeifPictureTest, ColoursMatchLibheifsOwnConversion)
{
    QImage gradient(333, 251, QImage::Format_RGB32);
    for (int y = 0; y < gradient.height(); ++y)
        for (int x = 0; x < gradient.width(); ++x)
            gradient.setPixel(x, y, qRgb(x * 255 / 333, y * 255 / 251, 255 - (x + y) * 255 / 584));
    ASSERT_TRUE(gradient.save(Path("gradient.png")));
    HeifTest::HeifEnc(Path("gradient.png"), Path("gradient.heic"));
    HeifTest::RunHeifTool(QStringLiteral("heif-convert"), {Path("gradient.heic"), Path("libheif.png")});
    const QImage reference = QImage(Path("libheif.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(reference.size(), QSize(333, 251));
    for (const QSize box : {QSize(0, 0), QSize(150, 150)}) {
        SCOPED_TRACE(box.width());
        const QSize size = ScaleImageToFit(Path("gradient.heic"), Path("ours.png"), box.width(), box.height());
        const QImage ours = QImage(Path("ours.png")).convertToFormat(QImage::Format_RGB32);
        const QImage expected = reference.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        ASSERT_EQ(ours.size(), expected.size());
        double difference = 0;
        for (int y = 0; y < ours.height(); ++y)
            for (int x = 0; x < ours.width(); ++x) {
                const QRgb a = ours.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                difference +=
                    std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            }
        EXPECT_LT(difference / (3.0 * ours.width() * ours.height()), 2.0);
    }
}
