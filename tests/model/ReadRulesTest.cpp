/*
 * Table-driven tests of how the project model reads markup into an object that already holds data.
 * Each case starts from PreparedGallery, reads one snippet with ReadFromMarkup, then runs its own
 * check lambda on the result. Because the starting gallery holds non-default values and three
 * items, a check can tell a field that was left alone from one that was reset. The second test
 * shows that a bad Boolean or attribute value throws EConvertError part-way through, keeping what
 * was already read. The last test shows the publish model reading only elements.
 */
#include "ModelTestSupport.h"
#include "model/GalleryXML.h"
#include "model/KPProject.h"

#include <functional>

namespace {
// The gallery every case reads into: a few values that differ from the defaults, and three items.
std::unique_ptr<TGalleryProj> PreparedGallery()
{
    auto gallery = std::make_unique<TGalleryProj>();
    gallery->Name = "Old";
    gallery->Background->Transparency = 40;
    gallery->Template->ShowBigItem = false;
    // Three items let the list cases show whether a read kept, replaced or emptied the list.
    for (int i = 0; i < 3; ++i)
        gallery->Contents->Add()->Title = QString("item %1").arg(i);
    return gallery;
}

// One case: a label for SCOPED_TRACE, the markup to read, and the check to run on the gallery
// afterwards.
struct TReadCase
{
    const char *Name;
    const char *Markup;
    std::function<void(const TGalleryProj &)> Check;
};
} // namespace

TEST(ReadRules, ProjectModelReadsAsDescribed)
{
    // Every snippet has Gallery as its root. Where a case sets nothing, its check expects the
    // prepared values, Old and three items, to stay.
    const std::vector<TReadCase> cases = {
        {"names match in any letter case",
         "<Gallery><NAME>a</NAME><description>b</description><TEMPLATE><filename>t.swf</filename></TEMPLATE>"
         "</Gallery>",
         [](const TGalleryProj &g) {
             EXPECT_EQ(g.Name, "a");
             EXPECT_EQ(g.Description, "b");
             // NAME, description, TEMPLATE and filename all match their fields despite the letter
             // case.
             EXPECT_EQ(g.Template->FileName, "t.swf");
         }},
        {"the later element wins", "<Gallery><Name>a</Name><Name>b</Name></Gallery>",
         [](const TGalleryProj &g) { EXPECT_EQ(g.Name, "b"); }},
        {"an element wins over an attribute", "<Gallery Name=\"attr\" tHuMb=\"th\"><Name>elem</Name></Gallery>",
         [](const TGalleryProj &g) {
             EXPECT_EQ(g.Name, "elem");
             // Thumb is taken from the mixed-case tHuMb attribute because no Thumb element is
             // present, so attribute names also match in any case.
             EXPECT_EQ(g.Thumb, "th");
         }},
        {"an attribute without a value is an empty string", "<Gallery Name=\"\"/>",
         [](const TGalleryProj &g) { EXPECT_EQ(g.Name, ""); }},
        {"attributes naming a node or list are ignored", "<Gallery Contents=\"x\" Template=\"y\"/>",
         [](const TGalleryProj &g) { EXPECT_EQ(g.Contents->Count(), 3); }},
        {"an empty root changes nothing", "<Gallery/>",
         [](const TGalleryProj &g) {
             EXPECT_EQ(g.Name, "Old");
             EXPECT_EQ(g.Contents->Count(), 3);
         }},
        {"unknown names are ignored", "<Gallery Foo=\"1\"><Bar><Name>x</Name></Bar><Contentsx/></Gallery>",
         [](const TGalleryProj &g) {
             EXPECT_EQ(g.Name, "Old");
             EXPECT_EQ(g.Contents->Count(), 3);
         }},
        {"a child node is read in place", "<Gallery><Background><Color>255</Color></Background></Gallery>",
         [](const TGalleryProj &g) {
             // Color changes while Transparency stays at its prepared 40. The existing Background
             // node is therefore filled in place, not swapped for a new default node.
             EXPECT_EQ(g.Background->Color, 255u);
             EXPECT_EQ(g.Background->Transparency, 40);
         }},
        {"list items are of the item class whatever their names",
         "<Gallery><Contents><Foo><FileName>1</FileName></Foo><!-- note --><TGalleryProj><FileName>2</FileName>"
         "</TGalleryProj></Contents></Gallery>",
         [](const TGalleryProj &g) {
             // The comment node is skipped, leaving two items. Both come out as TContentProj,
             // although the elements are named Foo and TGalleryProj.
             ASSERT_EQ(g.Contents->Count(), 2);
             EXPECT_EQ(&g.Contents->Items(1)->Class(), &TContentProj::StaticClass());
             EXPECT_EQ(g.Contents->Items(0)->FileName, "1");
             EXPECT_EQ(g.Contents->Items(1)->FileName, "2");
             // 3000 is the new item's default, since the markup leaves Duration unset.
             EXPECT_EQ(g.Contents->Items(1)->Duration, 3000);
             // New items are owned by the list object itself.
             EXPECT_EQ(g.Contents->Items(1)->Owner(), g.Contents.get());
         }},
        {"a list element without children empties the list", "<Gallery><Contents/></Gallery>",
         [](const TGalleryProj &g) { EXPECT_EQ(g.Contents->Count(), 0); }},
        {"a list read twice keeps the later items",
         "<Gallery><Contents><a/><b/></Contents><Contents><c/></Contents></Gallery>",
         [](const TGalleryProj &g) { EXPECT_EQ(g.Contents->Count(), 1); }},
        {"Booleans in any letter case",
         "<Gallery><Template><UseLightEffect>false</UseLightEffect><UsePhotoFrame>FALSE</UsePhotoFrame>"
         "<ShowBigItem>tRuE</ShowBigItem></Template></Gallery>",
         [](const TGalleryProj &g) {
             // false, FALSE and tRuE all convert, so Boolean text is matched without regard to
             // case.
             EXPECT_FALSE(g.Template->UseLightEffect);
             EXPECT_FALSE(g.Template->UsePhotoFrame);
             EXPECT_TRUE(g.Template->ShowBigItem);
         }},
        {"numbers that do not convert read as 0",
         "<Gallery><Contents><i><Duration>abc</Duration><TitleSize/><X>1.5x</X><TitleColor>12.5</TitleColor>"
         "<FileSize>99999999999</FileSize></i></Contents></Gallery>",
         [](const TGalleryProj &g) {
             const TContentProj &item = *g.Contents->Items(0);
             // These elements hold abc, nothing, 1.5x, 12.5 for an unsigned field, and
             // 99999999999. Each fails to convert and reads as 0 without an error, unlike the bad
             // Boolean and the bad attribute in the next test.
             EXPECT_EQ(item.Duration, 0);
             EXPECT_EQ(item.TitleSize, 0);
             EXPECT_EQ(item.X, 0.0);
             EXPECT_EQ(item.TitleColor, 0u);
             EXPECT_EQ(item.FileSize, 0);
         }},
        {"unsigned values read back to their 32 bits",
         "<Gallery><Background><Color>-1</Color></Background><Musics><a><BeginTime>-2147483648</BeginTime>"
         "<EndTime>4294967295</EndTime></a><b><BeginTime>4294967296</BeginTime><EndTime> 7 </EndTime></b></Musics>"
         "</Gallery>",
         [](const TGalleryProj &g) {
             // Worked values: -1 reads back as 0xFFFFFFFF and -2147483648 as 0x80000000, keeping
             // the same 32 bits. 4294967295 fits directly, 4294967296 does not fit and reads as 0,
             // and the spaces around 7 are accepted.
             EXPECT_EQ(g.Background->Color, 0xFFFFFFFFu);
             EXPECT_EQ(g.Musics->Items(0)->BeginTime, 0x80000000u);
             EXPECT_EQ(g.Musics->Items(0)->EndTime, 0xFFFFFFFFu);
             EXPECT_EQ(g.Musics->Items(1)->BeginTime, 0u);
             EXPECT_EQ(g.Musics->Items(1)->EndTime, 7u);
         }},
        {"floats with a point or a comma",
         "<Gallery><Contents><i><X>1.25</X><Y>-2,5</Y><Rotation>1E3</Rotation></i></Contents></Gallery>",
         [](const TGalleryProj &g) {
             // Both a point and a comma act as the decimal separator, so -2,5 reads as -2.5, and
             // 1E3 reads as 1000.
             EXPECT_EQ(g.Contents->Items(0)->X, 1.25);
             EXPECT_EQ(g.Contents->Items(0)->Y, -2.5);
             EXPECT_EQ(g.Contents->Items(0)->Rotation, 1000.0);
         }},
        {"attributes set numbers, Booleans, floats and strings",
         "<Gallery><Contents><i Duration=\"42\" ScaleX=\"0,5\" IsAVM1Movie=\"true\" TitleColor=\"-1\" Title=\"t\"/>"
         "</Contents></Gallery>",
         [](const TGalleryProj &g) {
             const TContentProj &item = *g.Contents->Items(0);
             // Attributes on an item follow the same conversions as elements: 0,5 gives 0.5 and -1
             // gives 0xFFFFFFFF.
             EXPECT_EQ(item.Duration, 42);
             EXPECT_EQ(item.ScaleX, 0.5);
             EXPECT_TRUE(item.IsAVM1Movie);
             EXPECT_EQ(item.TitleColor, 0xFFFFFFFFu);
             EXPECT_EQ(item.Title, "t");
         }},
        {"full Unicode text is kept", "<Gallery><Name>Ünïcødé 写真 🎞</Name></Gallery>",
         [](const TGalleryProj &g) { EXPECT_EQ(g.Name, QString::fromUtf8("Ünïcødé 写真 🎞")); }},
    };
    // Each case gets a fresh gallery, so changes from one case cannot leak into the next.
    for (const TReadCase &readCase : cases) {
        SCOPED_TRACE(readCase.Name);
        auto gallery = PreparedGallery();
        ReadFromMarkup(*gallery, readCase.Markup);
        readCase.Check(*gallery);
    }
}

TEST(ReadRules, BadValuesStopTheReadWithoutRollingBack)
{
    struct TFailCase
    {
        const char *Markup;
        const char *Message;
    };
    // Each snippet sets Name before the bad value and Thumb after it, so the checks can see
    // exactly where reading stopped.
    const std::vector<TFailCase> cases = {
        {"<Gallery><Name>n</Name><Template><UseLightEffect>yes</UseLightEffect></Template><Thumb>t</Thumb></Gallery>",
         "Invalid property element: yes"},
        {"<Gallery><Name>n</Name><Template><UseLightEffect/></Template><Thumb>t</Thumb></Gallery>",
         "Invalid property element: "},
        {"<Gallery><Name>n</Name><Template HorizontalItemCount=\"many\"/><Thumb>t</Thumb></Gallery>",
         "Invalid value \"many\" for property attribute HorizontalItemCount"},
    };
    for (const TFailCase &failCase : cases) {
        SCOPED_TRACE(failCase.Markup);
        auto gallery = PreparedGallery();
        try {
            ReadFromMarkup(*gallery, failCase.Markup);
            // Reached only when the read did not throw.
            ADD_FAILURE() << "no error";
        } catch (const EConvertError &error) {
            // An empty UseLightEffect element is also invalid; its message ends right after the
            // colon and space.
            EXPECT_EQ(error.Message(), failCase.Message);
        }
        // Name holds n, read before the error, and the prepared Old is not restored.
        EXPECT_EQ(gallery->Name, "n");
        // Thumb keeps its empty starting value because reading stopped before it.
        EXPECT_EQ(gallery->Thumb, "");
    }
}

TEST(ReadRules, PublishModelReadsElementsOnly)
{
    TTemplate templ;
    // The fileName and moveType attributes have no effect, while the MOVETYPE and autocycleitem
    // elements are read despite their letter case.
    ReadFromMarkup(templ, "<template fileName=\"a.swf\" moveType=\"1\"><MOVETYPE>2</MOVETYPE><autocycleitem>True"
                          "</autocycleitem></template>");
    EXPECT_EQ(templ.fileName, "");
    EXPECT_EQ(templ.moveType, 2);
    EXPECT_TRUE(templ.autoCycleItem);
}
