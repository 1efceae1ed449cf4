/*
 * Tests TMiniTemplate, which reads the mini list's entries (a name, a WxH size and two A:B ratios)
 * from an XML file. Find selects the entry whose name matches a movie's base name, and the
 * accessors then report that entry's values. The tests also cover which bad files raise
 * EConvertError or EXmlError, and how MiniTemplatePath names a template's reduced movie. WriteMini
 * writes each body after an XML declaration into the temporary folder.
 */
#include "publish/MiniTemplate.h"
#include "TestFiles.h"
#include "support/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QString WriteMini(const QTemporaryDir &dir, const QByteArray &body)
{
    const QString path = dir.filePath("mini.xml");
    // Every call writes the same mini.xml, so each case replaces the last one.
    WriteTestFile(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body);
    return path;
}
} // namespace

TEST(MiniTemplate, ReadsEntriesAndFindsIgnoringCase)
{
    QTemporaryDir dir;
    // The second entry's leading 'x' and doubled ':' make empty pieces. The expectations below
    // show those pieces are skipped, leaving a width of 640 and a second aspect part of 9.
    TMiniTemplate mini(WriteMini(dir, "<Corvane><Carousel size=\"800x600\" aspectRatio=\"4:3\" recommend=\"16:9\"/>"
                                      "<Wall size=\"x640x480\" aspectRatio=\"16::9\" recommend=\"4:3\"/></Corvane>"));
    ASSERT_EQ(mini.Items().size(), 2);
    EXPECT_EQ(mini.Items()[1].SizeWidth, 640);
    EXPECT_EQ(mini.Items()[1].AspectB, 9);
    // Before any Find there is no current entry, and the accessors give 0.
    EXPECT_EQ(mini.AspectA(), 0);

    // Matching uses only the base name, so the folder and extension are ignored and the case does
    // not matter: CAROUSEL.SWF finds Carousel.
    EXPECT_TRUE(mini.Find("/any/where/CAROUSEL.SWF"));
    EXPECT_EQ(mini.Current().TemplateName, "Carousel");
    // The recommend ratio "16:9" gives 16 as its first part.
    EXPECT_EQ(mini.RecommendWidth(), 16);
    EXPECT_FALSE(mini.Find("/x/Unlisted.swf"));
    // A failed Find leaves the previous match current.
    EXPECT_EQ(mini.Current().TemplateName, "Carousel");
}

TEST(MiniTemplate, BadFilesFail)
{
    QTemporaryDir dir;
    const std::pair<QByteArray, QString> cases[] = {
        {"<Corvane><A size=\"800xabc\" aspectRatio=\"4:3\" recommend=\"4:3\"/></Corvane>",
         "'abc' is not a valid integer value"},
        {"<Corvane><A size=\"800x600\" recommend=\"4:3\"/></Corvane>", "'' is not a valid integer value"},
        {"<Corvane><A size=\"800x600\" aspectRatio=\"4\" recommend=\"4:3\"/></Corvane>",
         "'4' is not a valid integer value"},
    };
    for (const auto &[body, message] : cases) {
        try {
            TMiniTemplate mini(WriteMini(dir, body));
            // The construction is expected to throw. Reaching this line means the bad body was
            // accepted.
            ADD_FAILURE() << body.constData();
        } catch (const EConvertError &error) {
            EXPECT_EQ(error.Message(), message);
        }
    }
    EXPECT_THROW(TMiniTemplate(WriteMini(dir, "<Corvane><A")), EXmlError);
    EXPECT_THROW(TMiniTemplate(dir.filePath("missing.xml")), EXmlError);
    // A root other than Corvane is not an error: it yields no entries, and its children are never
    // parsed.
    EXPECT_TRUE(TMiniTemplate(WriteMini(dir, "<Other><A size=\"1x1\"/></Other>")).Items().isEmpty());
}

TEST(MiniTemplate, ReducedVariantPath)
{
    // The reduced movie sits in the mini folder under the installation root, with "_mini" added to
    // the base name. The category folder (General) is dropped.
    EXPECT_EQ(MiniTemplatePath("/opt/p/", "/opt/p/template/General/Carousel.swf"), "/opt/p/mini/Carousel_mini.swf");
}
