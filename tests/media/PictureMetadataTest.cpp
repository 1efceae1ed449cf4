/*
 * Checks reading of date taken, camera and caption from tagged pictures of several formats, both
 * from a file path and from the file's bytes in memory. It also checks the two helpers that turn
 * raw capture-date and make/model texts into the shown forms. Pictures are written with
 * MakeTaggedPicture, which returns an empty string on success, so each case asserts that first.
 */
#include "media/PictureMetadata.h"
#include "../TaggedPictures.h"
#include "../TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// gtest calls this overload when an expectation on TPictureMetadata fails, so the four fields are
// printed instead of raw bytes.
void PrintTo(const TPictureMetadata &m, std::ostream *out)
{
    *out << "{" << m.DateTaken.toStdString() << " | " << m.Camera.toStdString() << " | " << m.Title.toStdString()
         << " | " << m.Description.toStdString() << "}";
}

namespace {

// One picture to write: its file name in the temporary folder, the tag assignments to give it and
// the metadata expected back.
struct TTaggedCase
{
    const char *Name;
    QStringList Tags;
    // Given in the order date taken, camera, title, description, matching the order PrintTo shows
    // them.
    TPictureMetadata Expected;
};

// The camera field shows the joining rule: "Apple" with "iPhone 12" becomes "Apple iPhone 12",
// while "Canon" with "Canon EOS 5D" keeps only the model. An untagged picture expects a default,
// all-empty result.
const TTaggedCase TaggedCases[] = {
    {"harbour.jpg",
     {"-XMP-dc:Title=Harbour at dawn", "-IPTC:Caption-Abstract=Boats leaving",
      "-EXIF:DateTimeOriginal=2021:06:05 14:03:07", "-EXIF:Make=Canon", "-EXIF:Model=Canon EOS 5D"},
     {"2021-06-05 14:03:07", "Canon EOS 5D", "Harbour at dawn", "Boats leaving"}},
    // XMP alone, with a zone that is left out and a non-ASCII text.
    {"xmp only.png",
     {"-XMP-photoshop:DateCreated=2020-01-02T03:04:05+02:00", "-XMP-dc:Description=Café au lait"},
     {"2020-01-02 03:04:05", "", "", "Café au lait"}},
    {"scan.tif",
     {"-EXIF:ImageDescription=Grandmother's garden", "-EXIF:DateTimeOriginal=1987:08:09 10:11:12",
      "-EXIF:Make=NIKON CORPORATION", "-EXIF:Model=NIKON D750"},
     {"1987-08-09 10:11:12", "NIKON D750", "", "Grandmother's garden"}},
    {"phone.webp",
     {"-XMP-xmp:CreateDate=2019-03-04T05:06", "-EXIF:Make=Apple", "-EXIF:Model=iPhone 12", "-XMP-dc:Title=Lunch"},
     {"2019-03-04 05:06:00", "Apple iPhone 12", "Lunch", ""}},
    {"phone.heic",
     {"-EXIF:DateTimeOriginal=2018:07:08 09:10:11", "-EXIF:Make=Apple", "-EXIF:Model=iPhone 13",
      "-XMP-dc:Description=Park"},
     {"2018-07-08 09:10:11", "Apple iPhone 13", "", "Park"}},
    {"phone.avif",
     {"-EXIF:DateTimeOriginal=2017:01:02 03:04:05", "-XMP-dc:Title=Bridge"},
     {"2017-01-02 03:04:05", "", "Bridge", ""}},
    // The Exif date wins over the XMP one; the filler a camera writes is no caption; IPTC names the title.
    {"olympus.jpg",
     {"-EXIF:DateTimeOriginal=2010:01:01 08:00:00", "-XMP-xmp:CreateDate=2011-01-01T00:00:00",
      "-EXIF:ImageDescription=OLYMPUS DIGITAL CAMERA", "-IPTC:ObjectName=Snow"},
     {"2010-01-01 08:00:00", "", "Snow", ""}},
    // A description that only repeats the title is not shown twice; the date comes from IPTC.
    {"repeat.jpg",
     {"-XMP-dc:Title=Tower", "-IPTC:Caption-Abstract=Tower", "-IPTC:DateCreated=2005:05:06",
      "-IPTC:TimeCreated=07:08:09+01:00"},
     {"2005-05-06 07:08:09", "", "Tower", ""}},
    {"untagged.jpg", {}, {}},
};
} // namespace

TEST(PictureMetadata, ReadsDateCameraAndCaptionOfEachFormat)
{
    QTemporaryDir dir;
    for (const TTaggedCase &c : TaggedCases) {
        const QString file = dir.filePath(c.Name);
        // ASSERT ends the whole test if a picture cannot be made, since its checks would be
        // meaningless.
        ASSERT_EQ(MakeTaggedPicture(file, c.Tags), QString()) << c.Name;
        EXPECT_EQ(ReadPictureMetadata(file), c.Expected) << c.Name;
        // The same bytes read from memory must give the very same fields as reading the path.
        EXPECT_EQ(ReadPictureMetadata(ReadTestFile(file)), c.Expected) << c.Name << " in memory";
    }
}

// Nothing to read is no error: the picture simply has no tags.
TEST(PictureMetadata, BrokenOrMissingFilesGiveNoValues)
{
    QTemporaryDir dir;
    const QString tagged = dir.filePath("tagged.jpg");
    ASSERT_EQ(MakeTaggedPicture(tagged, {"-XMP-dc:Title=Cut short", "-EXIF:DateTimeOriginal=2021:06:05 14:03:07"}),
              QString());
    const QByteArray bytes = ReadTestFile(tagged);
    WriteTestFile(dir.filePath("text.jpg"), "not a picture");
    // A text file with a picture's name, a missing file and a folder all give the default, empty
    // metadata.
    for (const QString &file : {dir.filePath("text.jpg"), dir.filePath("missing.jpg"), dir.path()})
        EXPECT_EQ(ReadPictureMetadata(file), TPictureMetadata()) << file.toStdString();
    // Prefixes of a real tagged file, from empty to half its length, only have to be read without
    // throwing; what they yield is not checked.
    for (qsizetype length : {qsizetype(0), qsizetype(3), qsizetype(40), bytes.size() / 2})
        EXPECT_NO_THROW(ReadPictureMetadata(bytes.left(length))) << length;
}

TEST(PictureMetadata, CaptureDateTexts)
{
    // Exif colon dates and ISO dates both become "yyyy-MM-dd HH:mm:ss". Fractions of a second and
    // zones are dropped, and missing parts take their lowest value, so "2021-06" gives "2021-06-01
    // 00:00:00". Impossible dates, such as 30 February or hour 24, and blank or zero placeholders
    // give an empty text.
    const std::pair<const char *, const char *> cases[] = {
        {"2021:06:05 14:03:07", "2021-06-05 14:03:07"},
        {"2021:06:05 14:03:07.25", "2021-06-05 14:03:07"},
        {"2021-06-05T14:03:07+02:00", "2021-06-05 14:03:07"},
        {"2021-06-05T14:03:07.123Z", "2021-06-05 14:03:07"},
        {"2021-06-05T14:03", "2021-06-05 14:03:00"},
        {"2021-06-05", "2021-06-05 00:00:00"},
        {"2021-06", "2021-06-01 00:00:00"},
        {"2021", "2021-01-01 00:00:00"},
        {"0000:00:00 00:00:00", ""}, // a camera without a set clock
        {"    :  :     :  :  ", ""},
        {"2021:02:30 10:00:00", ""},
        {"2021:06:05 24:00:00", ""},
        {"yesterday", ""},
        {"", ""},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(CaptureDateText(text), expected) << text;
}

TEST(PictureMetadata, CameraTexts)
{
    // Maker and model are trimmed and inner space runs collapsed, as "Pixel  7 " gives "Pixel 7".
    // "NIKON CORPORATION" with "NIKON D750" keeps only the model, but "Canonical" is not taken for
    // "Canon". When either text is empty, the other is used alone.
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"Canon", "Canon EOS 5D", "Canon EOS 5D"},
        {"NIKON CORPORATION", "NIKON D750", "NIKON D750"},
        {"Apple", "iPhone 12", "Apple iPhone 12"},
        {"  Google ", "Pixel  7 ", "Google Pixel 7"},
        {"Canonical", "Canon EOS", "Canonical Canon EOS"},
        {"FUJIFILM", "", "FUJIFILM"},
        {"", "X100V", "X100V"},
        {"", "", ""},
    };
    for (const auto &[make, model, expected] : cases)
        EXPECT_EQ(CameraText(make, model), expected) << make << " / " << model;
}
