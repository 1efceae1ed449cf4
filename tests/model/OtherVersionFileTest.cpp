/*
 * Loads a project file kept among the test fixtures and checks that what it holds is read and what
 * it lacks takes the defaults. It also checks that saving writes the current form, which reads
 * back to the same XML text.
 */
#include "ModelTestSupport.h"
#include "model/KPProject.h"

#include <QTemporaryDir>

namespace {
// The folder is fixed when the tests are built, through the PICTAVO_FIXTURES_DIR macro.
const QString OtherVersionFile = QStringLiteral(PICTAVO_FIXTURES_DIR "/model/OtherVersion.kp");
}

TEST(OtherVersionFile, LoadsWithDefaultsForWhatIsMissing)
{
    TKPProject project;
    project.LoadFromFile(OtherVersionFile);
    // Loading records the path it read from.
    EXPECT_EQ(project.ProjectFileName, OtherVersionFile);
    EXPECT_EQ(project.Version, "2.1.0");
    EXPECT_EQ(project.ExportFile, "/home/u/out/show.swf");
    ASSERT_EQ(project.Galleries->Count(), 1);

    const TGalleryProj &gallery = *project.Galleries->Items(0);
    EXPECT_EQ(gallery.Name, "Holiday");
    EXPECT_EQ(gallery.Description, "Sea and hills");
    EXPECT_EQ(gallery.Template->FileName, "/opt/pictavo/template/Carousel.swf");
    EXPECT_EQ(gallery.Template->HorizontalItemCount, 4);
    EXPECT_FALSE(gallery.Template->UseLightEffect);
    EXPECT_TRUE(gallery.Template->UsePhotoFrame);
    EXPECT_EQ(gallery.Background->Transparency, 100);

    ASSERT_EQ(gallery.Contents->Count(), 2);
    const TContentProj &photo = *gallery.Contents->Items(0);
    EXPECT_EQ(photo.FileName, "/photos/a.jpg");
    EXPECT_EQ(photo.Title, "Beach at dawn");
    EXPECT_EQ(photo.Duration, 5000);
    EXPECT_EQ(photo.TitleColor, 0xFFFFFFFFu);
    EXPECT_EQ(photo.ScaleX, 0.5);
    EXPECT_EQ(photo.TitleSize, 25);
    // Fields the file does not hold are left empty.
    EXPECT_EQ(photo.DateTaken, "");
    EXPECT_EQ(photo.Camera, "");
    ASSERT_EQ(photo.Musics->Count(), 1);
    // Held unsigned here, yet written back as its signed 32-bit value, -16 (see
    // ResavesInTheCurrentForm).
    EXPECT_EQ(photo.Musics->Items(0)->BeginTime, 0xFFFFFFF0u);
    EXPECT_EQ(photo.Musics->Items(0)->Volume, 100);
    EXPECT_EQ(gallery.Contents->Items(1)->FileType, "video");

    EXPECT_TRUE(project.Logo->UseLogo);
    EXPECT_EQ(project.Logo->Position, "top-right");
    EXPECT_EQ(project.Logo->Target, "_self");
    // The settings equal those of a fresh TGallerySettingProj, compared through their XML text.
    EXPECT_EQ(project.Setting->GetXMLText(), TGallerySettingProj().GetXMLText());
}

TEST(OtherVersionFile, ResavesInTheCurrentForm)
{
    QTemporaryDir dir;
    TKPProject project;
    project.LoadFromFile(OtherVersionFile);
    project.SaveToFile(dir.filePath("resaved.kp"));

    pugi::xml_document doc;
    LoadDocument(doc, dir.filePath("resaved.kp"));
    EXPECT_STREQ(doc.document_element().name(), "corvane");
    // The root is written with no attributes.
    EXPECT_FALSE(doc.document_element().first_attribute());
    EXPECT_EQ(TextAt(doc, "/corvane/Galleries/TGalleryProj/Contents/TContentProj[1]/Title"), "Beach at dawn");
    EXPECT_EQ(TextAt(doc, "/corvane/Galleries/TGalleryProj/Contents/TContentProj[1]/Musics/TAudioProj/BeginTime"),
              "-16");
    EXPECT_EQ(TextAt(doc, "/corvane/Setting/SWFWd"), "800");
    EXPECT_FALSE(ReadBytes(dir.filePath("resaved.kp")).contains("Rating"));

    TKPProject again;
    again.LoadFromFile(dir.filePath("resaved.kp"));
    // A resaved file loads back to the same XML text, so the current form loses nothing the model
    // holds.
    EXPECT_EQ(again.GetXMLText(), project.GetXMLText());
}
