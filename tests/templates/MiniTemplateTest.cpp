/*
 * Checks the mini-template XML reader and the template catalogue helpers against files written
 * into temporary folders. TMiniTemplate parses its file on construction; Find() picks the entry
 * named by a template file's base name, and Current() and the recommend getters then report that
 * entry. Bad numbers raise EConvertError with a fixed message, while unreadable or missing XML
 * raises EXmlError.
 */
#include "templates/MiniTemplate.h"
#include "support/Exceptions.h"
#include "templates/TemplateCatalogue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// ASSERT_TRUE only returns from this helper, so a failed open is recorded while the caller
// continues.
void WriteFile(const QString &path, const QByteArray &text = {})
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// All calls share mini.xml, so each body replaces the previous one.
QString WriteMini(const QTemporaryDir &dir, const QByteArray &body)
{
    const QString path = dir.filePath("mini.xml");
    WriteFile(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body);
    return path;
}
} // namespace

TEST(MiniTemplate, ReadsEntriesAndFindsIgnoringCase)
{
    QTemporaryDir dir;
    // The second entry's stray 'x' and doubled colon still read as 640 wide and 9 as the ratio's
    // second number; AspectA() is 0 until an entry is found.
    TMiniTemplate mini(WriteMini(dir, "<Corvane><Carousel size=\"800x600\" aspectRatio=\"4:3\" recommend=\"16:9\"/>"
                                      "<Wall size=\"x640x480\" aspectRatio=\"16::9\" recommend=\"4:3\"/></Corvane>"));
    ASSERT_EQ(mini.Items().size(), 2);
    EXPECT_EQ(mini.Items()[1].SizeWidth, 640);
    EXPECT_EQ(mini.Items()[1].AspectB, 9);
    EXPECT_EQ(mini.AspectA(), 0);

    // Only the file's base name is matched, and case is ignored: CAROUSEL.SWF selects Carousel,
    // whose recommend of 16:9 gives RecommendWidth 16.
    EXPECT_TRUE(mini.Find("/any/where/CAROUSEL.SWF"));
    EXPECT_EQ(mini.Current().TemplateName, "Carousel");
    EXPECT_EQ(mini.RecommendWidth(), 16);
    // A failed lookup leaves the previously found entry current.
    EXPECT_FALSE(mini.Find("/x/Unlisted.swf"));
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
    // A missing aspectRatio reads as an empty number, and a ratio without a colon fails on its
    // whole text, each as EConvertError; reaching ADD_FAILURE means the bad body was accepted.
    for (const auto &[body, message] : cases) {
        try {
            TMiniTemplate mini(WriteMini(dir, body));
            ADD_FAILURE() << body.constData();
        } catch (const EConvertError &error) {
            EXPECT_EQ(error.Message(), message);
        }
    }
    EXPECT_THROW(TMiniTemplate(WriteMini(dir, "<Corvane><A")), EXmlError);
    EXPECT_THROW(TMiniTemplate(dir.filePath("missing.xml")), EXmlError);
    // A root other than Corvane is not an error; it simply yields no entries.
    EXPECT_TRUE(TMiniTemplate(WriteMini(dir, "<Other><A size=\"1x1\"/></Other>")).Items().isEmpty());
}

TEST(MiniTemplate, ReducedVariantPath)
{
    // The reduced variant sits in the installation's mini folder and is named after the template's
    // base name plus _mini.swf, whatever its category folder.
    EXPECT_EQ(MiniTemplatePath("/opt/p/", "/opt/p/template/General/Carousel.swf"), "/opt/p/mini/Carousel_mini.swf");
}

TEST(TemplateCatalogue, ListsCategoriesAndPicturesInOrder)
{
    QTemporaryDir dir;
    const QString a = dir.path() + "/";
    for (const char *name : {"template/Zoo/b.jpeg", "template/Zoo/a.jpeg", "template/Zoo/c.jpg", "template/Zoo/.h.jpg",
                             "template/Zoo/d.swf", "template/Art/x.jpg", "template/Empty/readme.txt"})
        WriteFile(a + name);
    QDir().mkpath(a + "template/Zoo/folder.jpg");
    const QStringList categories = ListTemplateCategories(a);
    EXPECT_EQ(categories, QStringList({"Art", "Empty", "Zoo"}));
    // Pictures come per category in name order, with .jpg before .jpeg; hidden files, folders and
    // other types are left out, and the entries are joined with '>'.
    EXPECT_EQ(JoinCatalogueText(ListTemplatePictures(a, categories)),
              a + "template/Art/x.jpg>" + a + "template/Zoo/c.jpg>" + a + "template/Zoo/a.jpeg>" + a +
                  "template/Zoo/b.jpeg");
    EXPECT_TRUE(ListTemplatePictures(a, {"Empty"}).isEmpty());
}

TEST(TemplateCatalogue, EmptyInstallationGivesEmptyTexts)
{
    QTemporaryDir dir;
    const QString a = dir.path() + "/";
    EXPECT_EQ(JoinCatalogueText(ListTemplateCategories(a)), "");
    QDir().mkpath(a + "template");
    EXPECT_EQ(JoinCatalogueText(ListTemplatePictures(a, ListTemplateCategories(a))), "");
}

TEST(TemplateCatalogue, ItemCountsFromIni)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/template/General/";
    WriteFile(folder + "Wall.ini", "[Other]\r\nHorizontalItemCount=9\r\n[Template]\r\nHorizontalItemCount=4\r\n"
                                   "VerticalItemCount=3\r\nHasReflection=1\r\n");
    WriteFile(folder + "Strip.ini", "[Template]\r\nVerticalItemCount=2\r\n");
    WriteFile(folder + "Bad.ini", "[Template]\r\nHorizontalItemCount=four\r\n");
    EXPECT_EQ(ReadTemplateItemCounts(folder + "Wall.swf").Horizontal, 4);
    EXPECT_EQ(ReadTemplateItemCounts(folder + "Wall.swf").Vertical, 3);
    EXPECT_EQ(ReadTemplateItemCounts(folder + "Strip.swf").Horizontal, 0);
    EXPECT_EQ(ReadTemplateItemCounts(folder + "NoIni.swf").Vertical, 0);
    try {
        ReadTemplateItemCounts(folder + "Bad.swf");
        ADD_FAILURE();
    } catch (const EConvertError &error) {
        EXPECT_EQ(error.Message(), "'four' is not a valid integer value");
    }
}
