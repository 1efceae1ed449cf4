/*
 * Publishes a project's gallery setting, template and item through the Fill functions, serializes
 * each to XML and parses it back with pugixml. The tests then check the published elements against
 * the PublishedSettings table: new-project defaults, out-of-range values stored as the players
 * read them, how a text reads into a value, and how Take removes the elements it has read. The
 * helpers build three documents keyed "setting", "template" and "item". ElementOf maps a table
 * row's element name to a node in those documents.
 */
#include "model/PublishedSettings.h"
#include "model/GalleryXML.h"
#include "model/KPProject.h"
#include "model/XmlSerializer.h"
#include "publish/ProjectToGalleryXml.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
// The element a node is published as, parsed back.
pugi::xml_document Published(const TSerialNode &node)
{
    // NodeXmlText writes the node under an element named "root", which becomes the document
    // element.
    pugi::xml_document doc;
    const QByteArray text = NodeXmlText(node, QStringLiteral("root")).toUtf8();
    // EXPECT rather than ASSERT: a parse failure is reported, and the test goes on with an empty
    // document, so its later checks fail as well.
    EXPECT_TRUE(doc.load_buffer(text.constData(), size_t(text.size())));
    return doc;
}

// Publishes a new project's setting, template and item.
std::map<std::string, pugi::xml_document>
PublishedNewProject(const std::function<void(TGallerySettingProj &, TTemplateProj &, TContentProj &)> &change = {})
{
    TGallerySettingProj setting;
    TTemplateProj tmpl;
    TContentProj item;
    // The change runs before any Fill call, so a test edits the project objects and then sees what
    // publishing makes of them.
    if (change)
        change(setting, tmpl, item);
    TGallerySetting publishedSetting;
    FillSetting(publishedSetting, setting);
    TTemplate publishedTemplate;
    // Every template is published with the same movie name, so only the project values differ
    // between tests.
    FillTemplate(publishedTemplate, tmpl, QStringLiteral("Grid.swf"));
    TItem publishedItem;
    FillItem(publishedItem, item, 1);
    std::map<std::string, pugi::xml_document> docs;
    docs["setting"] = Published(publishedSetting);
    docs["template"] = Published(publishedTemplate);
    docs["item"] = Published(publishedItem);
    return docs;
}

pugi::xml_node ElementOf(const std::map<std::string, pugi::xml_document> &docs, std::string_view element)
{
    // "buttons" is the one table element that is not a document root. It is nested inside the
    // published setting element.
    if (element == "buttons")
        return docs.at("setting").document_element().child("buttons");
    // Any other name must be a key of docs. An unknown one makes at() throw std::out_of_range.
    return docs.at(std::string(element)).document_element();
}
} // namespace

// The players take the table's default for a value a file lacks: it must be what a new project
// publishes, or an old file would play differently from a new one.
TEST(PublishedSettings, ANewProjectPublishesTheTableDefaults)
{
    const auto docs = PublishedNewProject();
    for (const TPublishedSetting &setting : PublishedSettings()) {
        const pugi::xml_node element = ElementOf(docs, setting.Element);
        const TPublishedValues values(element, setting.Element);
        // A value missing from the element would also read as the table default, so this check
        // alone cannot tell that the value was published.
        EXPECT_EQ(values[setting.Name], setting.Default) << setting.Element << "/" << setting.Name;
        // This second check proves the element is really written, not just defaulted when read.
        EXPECT_TRUE(element.child(setting.Name)) << setting.Element << "/" << setting.Name << " is not published";
    }
}

TEST(PublishedSettings, ValuesOutOfTheirRangeArePublishedAsThePlayersWouldTakeThem)
{
    // SWFWd 1999 lies inside its range and is kept. The other values are out of range or oddly
    // written, and each comes back as the text in the table below.
    const auto docs = PublishedNewProject([](TGallerySettingProj &setting, TTemplateProj &tmpl, TContentProj &item) {
        setting.SWFWd = 1999;
        setting.ThumbnailWidth = 999;
        setting.LoopType = 7;
        setting.PlayType = QStringLiteral(" AUTO ");
        tmpl.HorizontalItemCount = -3;
        tmpl.VerticalItemCount = 12;
        tmpl.MoveType = 5;
        // The colour keeps only its low 24 bits: 0xFF123456 is published as 0x123456, which is
        // 1193046.
        tmpl.PhotoFrameColor = 0xFF123456;
        item.TitleSize = 0;
        item.Duration = -1;
        item.TextBgTransparency = 250;
    });
    const struct
    {
        const char *Element, *Name, *Text;
    } expected[] = {
        {"setting", "swfWd", "1999"},
        {"setting", "thumbnailWidth", "160"},
        {"setting", "loopType", "1"},
        {"setting", "playType", "auto"},
        {"template", "horizontalItemCount", "0"},
        {"template", "verticalItemCount", "12"},
        {"template", "moveType", "0"},
        {"template", "photoFrameColor", "1193046"},
        {"item", "titleSize", "25"},
        {"item", "duration", "3000"},
        {"item", "textBgTransparency", "6"},
    };
    // Each row compares the element's text exactly, so "auto" also proves that the play type is
    // trimmed and lower-cased.
    for (const auto &row : expected)
        EXPECT_STREQ(ElementOf(docs, row.Element).child(row.Name).text().get(), row.Text)
            << row.Element << "/" << row.Name;
}

// A null Text stands for a missing element. Rows show that values are trimmed and matched without
// letter case, and that "+700" is accepted. A zero, an out-of-range number or junk text gives the
// default, and 16777216, one past 0xFFFFFF, reads as 0 for titleColor.
TEST(PublishedSettings, TextsReadAsTheTableSays)
{
    const struct
    {
        const char *Element, *Name, *Text;
        int Value;
    } rows[] = {
        {"setting", "swfWd", nullptr, 800},
        {"setting", "swfWd", " 640 ", 640},
        {"setting", "swfWd", "0", 800},
        {"setting", "swfWd", "2001", 800},
        {"setting", "swfWd", "12px", 800},
        {"setting", "swfWd", "+700", 700},
        {"setting", "allowKeyboard", nullptr, 1},
        {"setting", "allowKeyboard", " FALSE ", 0},
        {"setting", "allowKeyboard", "1", 1},
        {"setting", "useGalleryMusic", "yes", 0},
        {"setting", "playType", " Auto", 1},
        {"setting", "playType", "shuffle", 0},
        {"template", "photoFrameColor", "-1", 0xFFFFFF},
        {"template", "photoFrameColor", "x", 0xFFFFFF},
        {"item", "titleColor", "16777216", 0},
        {"item", "duration", "-5", 3000},
    };
    for (const auto &row : rows)
        EXPECT_EQ(PublishedValueOfText(PublishedSetting(row.Element, row.Name), row.Text), row.Value)
            << row.Element << "/" << row.Name << " from " << (row.Text ? row.Text : "(missing)");
}

TEST(PublishedSettings, ReadingTakesTheElementsAway)
{
    pugi::xml_document doc;
    ASSERT_TRUE(
        doc.load_string("<setting><SWFWD>640</SWFWD><allowKeyboard>no</allowKeyboard><other>x</other></setting>"));
    // Take reads the values and removes each element it matched from the node. Elements the table
    // does not know, such as "other", stay in place.
    const TPublishedValues values = TPublishedValues::Take(doc.document_element(), "setting");
    EXPECT_EQ(values["swfWd"], 640); // element names match without letter case, as the file reader's do
    EXPECT_EQ(values["allowKeyboard"], 1);
    EXPECT_FALSE(doc.document_element().child("SWFWD"));
    EXPECT_FALSE(doc.document_element().child("allowKeyboard"));
    EXPECT_TRUE(doc.document_element().child("other"));
}
