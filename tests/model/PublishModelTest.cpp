/*
 * Checks the XML files that the publish model writes. Each test fills a TProject, TItems or
 * TTemplate and saves it into a temporary folder. It then reloads the bytes with pugixml through
 * the shared support helpers and compares element names in document order, plus a few text values.
 * FillProject and FillItems set only a handful of fields, so most names in the expected lists are
 * fields that were never assigned yet still appear as elements. The last test loads each saved
 * file into a fresh object and saves it again.
 */
#include "ModelTestSupport.h"
#include "model/GalleryXML.h"

#include <QTemporaryDir>

namespace {
// Appends one entry through the list's Add, which returns the new entry, and sets only its file
// name.
void AddMusic(TMusics &musics, const QString &fileName)
{
    musics.Add()->fileName = fileName;
}

// Builds one gallery holding one music, plus a few logo and setting values. nextItem_big is set to
// true while play keeps its default, so the tests can see both Boolean spellings in the output.
void FillProject(TProject &project)
{
    TGallery *gallery = project.galleries->Add();
    gallery->id = 1;
    gallery->name = "Holiday";
    gallery->templateXML = "Holiday/template.xml";
    gallery->itemXML = "Holiday/items.xml";
    gallery->background->fillType = "tile";
    AddMusic(*gallery->musics, "res/a.mp3");
    project.logo->URL = "http://example.org/";
    project.setting->swfWd = 800;
    project.setting->playType = "manual";
    project.setting->buttons->nextItem_big = true;
}

// Builds two items. The first has no music and a titleColor of 0xFC6600, which later reads back as
// the decimal text 16541184. The second has two musics, so both an empty and a filled musics list
// are written.
void FillItems(TItems &items)
{
    TItem *plain = items.Add();
    plain->id = 1;
    plain->source = "res/p1.jpg";
    plain->titleColor = 0xFC6600;
    TItem *withMusic = items.Add();
    withMusic->id = 2;
    withMusic->url = "http://example.org/";
    AddMusic(*withMusic->musics, "res/m1.mp3");
    AddMusic(*withMusic->musics, "res/m2.mp3");
}
} // namespace

TEST(PublishModel, GalleryFileElementsAndOrder)
{
    QTemporaryDir dir;
    TProject project;
    FillProject(project);
    // Saving records the target file as the object's path, as the next line checks.
    project.SaveToFile(dir.filePath("gallery.xml"));
    EXPECT_EQ(project.Path(), dir.filePath("gallery.xml"));

    pugi::xml_document doc;
    LoadDocument(doc, dir.filePath("gallery.xml"));
    const pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(root.name(), "corvane");
    // The root-level musics element is written even though nothing was added to it; the next line
    // shows it has no children.
    EXPECT_EQ(ChildNames(root), QStringList({"galleries", "musics", "background", "logo", "setting"}));
    EXPECT_FALSE(root.child("musics").first_child());
    EXPECT_EQ(ChildNames(root.child("galleries")), QStringList({"gallery"}));
    EXPECT_EQ(ChildNames(root.child("galleries").child("gallery")),
              QStringList({"id", "name", "description", "thumb", "templateXML", "itemXML", "background", "musics"}));
    // select_node takes an XPath relative to root, so this reaches the gallery's own musics list
    // rather than the root-level one.
    EXPECT_EQ(ChildNames(root.select_node("galleries/gallery/musics").node()), QStringList({"music"}));
    EXPECT_EQ(ChildNames(root.child("background")), QStringList({"fileName", "color", "fillType", "transparency"}));
    EXPECT_EQ(ChildNames(root.child("logo")), QStringList({"fileName", "position", "URL", "target"}));
    EXPECT_EQ(ChildNames(root.child("setting")),
              QStringList({"swfWd", "swfHt", "playType", "loopType", "openInFullScreen", "useSWFMusic", "loopSWFMusic",
                           "useGalleryMusic", "loopGalleryMusic", "thumbnailWidth", "allowKeyboard",
                           "stopMusicWhenVideo", "buttons"}));
    EXPECT_EQ(ChildNames(root.select_node("setting/buttons").node()),
              QStringList(
                  {"gallery", "play", "nextItem", "nextPage", "fullscreen", "volume", "nextItem_big", "showToolTip"}));
    // Booleans are written as True and False with a capital first letter.
    EXPECT_EQ(TextAt(doc, "/corvane/setting/buttons/nextItem_big"), "True");
    EXPECT_EQ(TextAt(doc, "/corvane/setting/buttons/play"), "False");
    EXPECT_EQ(TextAt(doc, "/corvane/galleries/gallery/musics/music/fileName"), "res/a.mp3");
}

TEST(PublishModel, ItemsFileHoldsItemsDirectlyUnderTheRoot)
{
    QTemporaryDir dir;
    TItems none;
    // An empty list still writes its items root, with no children.
    none.SaveToFile(dir.filePath("empty.xml"));
    pugi::xml_document emptyDoc;
    LoadDocument(emptyDoc, dir.filePath("empty.xml"));
    EXPECT_STREQ(emptyDoc.document_element().name(), "items");
    EXPECT_FALSE(emptyDoc.document_element().first_child());

    TItems items;
    FillItems(items);
    items.SaveToFile(dir.filePath("items.xml"));
    pugi::xml_document doc;
    LoadDocument(doc, dir.filePath("items.xml"));
    // Each item is its own element directly under the root, with no wrapper between them.
    EXPECT_EQ(ChildNames(doc.document_element()), QStringList({"item", "item"}));
    // XPath positions count from 1, so item[1] is the first item, the one with no music.
    EXPECT_EQ(ChildNames(doc.select_node("/items/item[1]").node()),
              QStringList({"id", "source", "thumb", "title", "description", "titleColor", "descriptionColor",
                           "titleSize", "descriptionSize", "textBgColor", "textBgTransparency", "url", "target",
                           "linkType", "musics", "duration", "fileType", "aspectRatio", "guid", "poster",
                           "originalName", "width", "height", "sharpSource", "sharpWidth", "tileSource",
                           "tileWidth"}));
    EXPECT_FALSE(doc.select_node("/items/item[1]/musics").node().first_child());
    EXPECT_EQ(ChildNames(doc.select_node("/items/item[2]/musics").node()), QStringList({"music", "music"}));
    // Colours are written as plain decimal integers: 0xFC6600 becomes 16541184.
    EXPECT_EQ(TextAt(doc, "/items/item[1]/titleColor"), "16541184");
    EXPECT_EQ(TextAt(doc, "/items/item[2]/id"), "2");
}

TEST(PublishModel, TemplateFileElementsAndOrder)
{
    QTemporaryDir dir;
    TTemplate templ;
    templ.fileName = "template/Carousel.swf";
    templ.autoCycleItem = true;
    templ.photoFrameColor = 0xFFFFFF;
    templ.SaveToFile(dir.filePath("template.xml"));
    pugi::xml_document doc;
    LoadDocument(doc, dir.filePath("template.xml"));
    EXPECT_STREQ(doc.document_element().name(), "template");
    EXPECT_EQ(ChildNames(doc.document_element()),
              QStringList({"fileName", "horizontalItemCount", "verticalItemCount", "useLightEffect", "usePhotoFrame",
                           "photoFrameColor", "moveType", "autoCycleItem", "showReflection", "showBigItem"}));
    EXPECT_EQ(TextAt(doc, "/template/autoCycleItem"), "True");
    // Here 0xFFFFFF becomes 16777215.
    EXPECT_EQ(TextAt(doc, "/template/photoFrameColor"), "16777215");
}

TEST(PublishModel, ReadWriteReadKeepsElementsAndOrder)
{
    QTemporaryDir dir;
    TProject project;
    FillProject(project);
    project.SaveToFile(dir.filePath("gallery.xml"));
    TItems items;
    FillItems(items);
    items.SaveToFile(dir.filePath("items.xml"));
    TTemplate templ;
    // A non-ASCII file name checks that text passes through load and save unchanged.
    templ.fileName = QString::fromUtf8("template/Ünï.swf");
    templ.moveType = 2;
    templ.SaveToFile(dir.filePath("template.xml"));

    TProject projectRead;
    projectRead.LoadFromFile(dir.filePath("gallery.xml"));
    projectRead.SaveToFile(dir.filePath("gallery2.xml"));
    TItems itemsRead;
    // An item added before loading must not survive: the count checked below is 2, so loading
    // replaces the list instead of appending to it.
    itemsRead.Add();
    itemsRead.LoadFromFile(dir.filePath("items.xml"));
    itemsRead.SaveToFile(dir.filePath("items2.xml"));
    TTemplate templRead;
    templRead.LoadFromFile(dir.filePath("template.xml"));
    EXPECT_EQ(templRead.Path(), dir.filePath("template.xml"));
    templRead.SaveToFile(dir.filePath("template2.xml"));

    EXPECT_EQ(itemsRead.Count(), 2);
    // The path is items2.xml, the file of the last save, so saving replaces the path that loading
    // set.
    EXPECT_EQ(itemsRead.Path(), dir.filePath("items2.xml"));
    for (const char *name : {"gallery", "items", "template"})
        EXPECT_EQ(ReadBytes(dir.filePath(QString("%1.xml").arg(name))),
                  ReadBytes(dir.filePath(QString("%12.xml").arg(name))))
            << name;
}
