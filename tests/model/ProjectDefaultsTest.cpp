/*
 * Checks what a fresh project writes. There is a UTF-8 XML declaration, a corvane root with its
 * children in a fixed order, and default texts for settings, logo, background, preloader,
 * galleries and items. ExpectTexts compares the text at each XPath with an expected string and
 * names the XPath on failure. The last test creates every node class without an owner and checks
 * that each property that is not simple already holds a child owned by that node.
 */
#include "ModelTestSupport.h"
#include "model/GalleryXML.h"
#include "model/KPProject.h"

#include <QTemporaryDir>

namespace {
struct TExpectedText
{
    const char *XPath;
    const char *Text;
};

// XPaths may be absolute from the document or relative to the node passed in, as the item checks
// use.
void ExpectTexts(const pugi::xml_node &node, std::initializer_list<TExpectedText> expected)
{
    for (const auto &[xpath, text] : expected)
        EXPECT_EQ(TextAt(node, xpath), QString::fromUtf8(text)) << xpath;
}
} // namespace

TEST(ProjectDefaults, NewProjectFileHoldsEveryDefault)
{
    QTemporaryDir dir;
    TKPProject project;
    // A new project has no file name until it is saved or loaded.
    EXPECT_TRUE(project.ProjectFileName.isEmpty());
    project.SaveToFile(dir.filePath("new.kp"));
    pugi::xml_document doc;
    LoadDocument(doc, dir.filePath("new.kp"));

    EXPECT_TRUE(ReadBytes(dir.filePath("new.kp")).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    const pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(root.name(), "corvane");
    // ChildNames keeps document order, so this pins the order of the elements as well as their
    // names.
    EXPECT_EQ(ChildNames(root),
              QStringList({"Version", "ExportFile", "UploadAddress", "UploadFolder", "UploadUser", "UploadKeyFile",
                           "Galleries", "Musics", "Background", "Preloader", "Logo", "Setting"}));
    // Empty lists are written as empty elements rather than left out.
    EXPECT_FALSE(root.child("Galleries").first_child());
    EXPECT_FALSE(root.child("Musics").first_child());
    EXPECT_EQ(ChildNames(root.child("Setting")),
              QStringList({"UseNetwork", "UseZoomInMode", "SWFWd", "SWFHt", "PhotoQuality", "Buttons", "PlayType",
                           "LoopType", "OpenInFullScreen", "UseSWFMusic", "LoopSWFMusic", "UseGalleryMusic",
                           "LoopGalleryMusic", "ThumbnailWidth", "AllowKeyboard", "StopMusicWhenVideo"}));
    EXPECT_EQ(ChildNames(root.child("Preloader")),
              QStringList({"fileName", "backgroundColor", "transparency", "showText", "StreamInfo", "StreamInfo_XML"}));
    // Booleans are written as "True" and "False". Version is present with empty text, which
    // differs from the "<missing>" an absent element would give.
    ExpectTexts(doc, {{"/corvane/Version", ""},
                      {"/corvane/Setting/UseNetwork", "True"},
                      {"/corvane/Setting/SWFWd", "800"},
                      {"/corvane/Setting/SWFHt", "600"},
                      {"/corvane/Setting/PhotoQuality", "800"},
                      {"/corvane/Setting/PlayType", "manual"},
                      {"/corvane/Setting/LoopType", "1"},
                      {"/corvane/Setting/OpenInFullScreen", "False"},
                      {"/corvane/Setting/UseGalleryMusic", "False"},
                      {"/corvane/Setting/ThumbnailWidth", "160"},
                      {"/corvane/Setting/Buttons/nextItem_big", "True"},
                      {"/corvane/Setting/Buttons/showToolTip", "True"},
                      {"/corvane/Logo/UseLogo", "False"},
                      {"/corvane/Logo/Position", "bottom-left"},
                      {"/corvane/Logo/URL", "http://"},
                      {"/corvane/Logo/Target", "_self"},
                      {"/corvane/Background/FillType", "fillMax"},
                      {"/corvane/Background/Transparency", "100"},
                      {"/corvane/Background/Color", "0"},
                      {"/corvane/Preloader/transparency", "100"},
                      {"/corvane/Preloader/showText", "True"},
                      {"/corvane/Preloader/StreamInfo_XML/Size", "0"}});
}

TEST(ProjectDefaults, NewGalleryAndItemWriteTheirDefaults)
{
    TKPProject project;
    TGalleryProj *gallery = project.Galleries->Add();
    gallery->Contents->Add();
    pugi::xml_document doc;
    // Parses the text from GetXMLText in memory, without a file.
    ASSERT_TRUE(doc.load_string(project.GetXMLText().toUtf8().constData(), ModelParseOptions));

    const pugi::xml_node item = doc.select_node("/corvane/Galleries/TGalleryProj/Contents/TContentProj").node();
    // The item's properties in the exact order they are written.
    EXPECT_EQ(ChildNames(item),
              QString("X Y Width Height Rotation Alpha ScaleX ScaleY SkewX SkewY FileName ModifiedFile Thumb DrawThumb "
                      "Title Description URL URLTarget LinkType TitleColor DescriptionColor TitleSize DescriptionSize "
                      "TextBgColor TextBgTransparency Musics DurationType Duration FileSize DataModified FileType GUID "
                      "IsAVM1Movie AspectRatio StreamInfo StreamInfo_Thumb DateTaken Camera")
                  .split(' '));
    EXPECT_FALSE(item.child("Musics").first_child());
    // A new gallery's description is a single space, not empty.
    ExpectTexts(doc, {{"/corvane/Galleries/TGalleryProj/Description", " "},
                      {"/corvane/Galleries/TGalleryProj/Background/Transparency", "100"},
                      {"/corvane/Galleries/TGalleryProj/Template/AutoCycleItem", "True"},
                      {"/corvane/Galleries/TGalleryProj/Template/PhotoFrameColor", "16777215"},
                      {"/corvane/Galleries/TGalleryProj/Template/HorizontalItemCount", "0"}});
    // Relative XPaths, resolved from the item node.
    ExpectTexts(item, {{"Duration", "3000"},
                       {"DurationType", "custom"},
                       {"AspectRatio", "original"},
                       {"TitleColor", "16541184"},
                       {"DescriptionColor", "16777215"},
                       {"TextBgTransparency", "6"},
                       {"Alpha", "1"},
                       {"ScaleX", "1"},
                       {"ScaleY", "1"},
                       {"X", "0"},
                       {"URLTarget", "_blank"},
                       {"LinkType", "textLink"},
                       {"FileType", "picture"},
                       {"IsAVM1Movie", "False"},
                       {"TitleSize", "25"}});
}

TEST(ProjectDefaults, EveryClassCreatesItsChildrenOwnedByItself)
{
    // The classes whose nodes should each create their children when constructed.
    const std::vector<const TNodeClass *> classes = {
        &TKPProject::StaticClass(),      &TGalleryProj::StaticClass(),
        &TContentProj::StaticClass(),    &TElementProj::StaticClass(),
        &TAudioProj::StaticClass(),      &TTemplateProj::StaticClass(),
        &TBackgroundProj::StaticClass(), &TPreloaderProj::StaticClass(),
        &TLogoProj::StaticClass(),       &TGallerySettingProj::StaticClass(),
        &TButtonsProj::StaticClass(),    &TStreamInfo::StaticClass(),
        &TProject::StaticClass(),        &TGallery::StaticClass(),
        &TItem::StaticClass(),           &TMusic::StaticClass(),
        &TTemplate::StaticClass(),       &TBackground::StaticClass(),
        &TLogo::StaticClass(),           &TGallerySetting::StaticClass(),
        &TButtons::StaticClass()};
    for (const TNodeClass *nodeClass : classes) {
        // No owner is given, so the unique_ptr alone owns the node and its children.
        const std::unique_ptr<TSerialNode> node = nodeClass->Create(nullptr);
        EXPECT_EQ(&node->Class(), nodeClass);
        // Simple properties hold plain values; every other kind must already point at a child
        // node.
        for (const TPropInfo &prop : nodeClass->Properties())
            if (!prop.IsSimple()) {
                // ASSERT stops this test before the next line would dereference a null child.
                ASSERT_NE(prop.Child(*node), nullptr) << nodeClass->Name() << "." << prop.Name;
                EXPECT_EQ(prop.Child(*node)->Owner(), node.get()) << nodeClass->Name() << "." << prop.Name;
            }
    }
}
