/*
 * Checks the template catalogue helpers on temporary installation folders. Category names are the
 * folders under template, pictures are listed per category, and item counts come from the .ini
 * file beside a template.
 */
#include "templates/TemplateCatalogue.h"
#include "TestFiles.h"
#include "support/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TemplateCatalogue, ListsCategoriesAndPicturesInOrder)
{
    QTemporaryDir dir;
    const QString a = dir.path() + "/";
    // The names are written out of order, along with a hidden file, a non-picture and a folder
    // named like a picture, so that the listing's sorting and filtering show.
    for (const char *name : {"template/Zoo/b.jpeg", "template/Zoo/a.jpeg", "template/Zoo/c.jpg", "template/Zoo/.h.jpg",
                             "template/Zoo/d.swf", "template/Art/x.jpg", "template/Empty/readme.txt"})
        WriteTestFile(a + name);
    QDir().mkpath(a + "template/Zoo/folder.jpg");
    const QStringList categories = ListTemplateCategories(a);
    EXPECT_EQ(categories, QStringList({"Art", "Empty", "Zoo"}));
    // Categories run alphabetically, and within one category all .jpg files precede the .jpeg
    // files, each group in name order.
    EXPECT_EQ(JoinCatalogueText(ListTemplatePictures(a, categories)),
              a + "template/Art/x.jpg>" + a + "template/Zoo/c.jpg>" + a + "template/Zoo/a.jpeg>" + a +
                  "template/Zoo/b.jpeg");
    EXPECT_TRUE(ListTemplatePictures(a, {"Empty"}).isEmpty());
}

TEST(TemplateCatalogue, EmptyInstallationGivesEmptyTexts)
{
    QTemporaryDir dir;
    const QString a = dir.path() + "/";
    // With no template folder, or one without categories, the joined text is empty.
    EXPECT_EQ(JoinCatalogueText(ListTemplateCategories(a)), "");
    QDir().mkpath(a + "template");
    EXPECT_EQ(JoinCatalogueText(ListTemplatePictures(a, ListTemplateCategories(a))), "");
}

TEST(TemplateCatalogue, ItemCountsFromIni)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/template/General/";
    WriteTestFile(folder + "Wall.ini", "[Other]\r\nHorizontalItemCount=9\r\n[Template]\r\nHorizontalItemCount=4\r\n"
                                       "VerticalItemCount=3\r\nHasReflection=1\r\n");
    WriteTestFile(folder + "Strip.ini", "[Template]\r\nVerticalItemCount=2\r\n");
    WriteTestFile(folder + "Bad.ini", "[Template]\r\nHorizontalItemCount=four\r\n");
    // Only the [Template] section counts, so the 9 under [Other] is ignored; a missing key or a
    // missing .ini gives 0, while a non-number raises EConvertError.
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
