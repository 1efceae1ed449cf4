/*
 * Tests the invoke XML codec used between the editor and its screen: TFlashParamParser reads a
 * request's name and argument texts, its typed accessors convert those texts, SplitFieldText
 * breaks ###-joined notification text, and TFlashParamMerger builds requests. Table cases run
 * under SCOPED_TRACE so a failure names its case. The last test builds a request with the merger
 * and parses it back, so text must survive both directions.
 */
#include "bridge/FlashParamHandler.h"
#include "bridge/QtPrint.h"

#include <gtest/gtest.h>
#include <optional>

namespace {
struct TParseCase
{
    const char *What;
    QString Request;
    QString Name;
    QStringList Arguments;
    bool Fails = false;
};

// Returns nullopt when construction throws EXmlError, so a table can mark malformed input as
// expected to fail; any other exception escapes and fails the test.
std::optional<TFlashParamParser> TryParse(const QString &request)
{
    try {
        return std::make_optional<TFlashParamParser>(request);
    } catch (const EXmlError &) {
        return std::nullopt;
    }
}
} // namespace

TEST(FlashParam, ParsesRequests)
{
    // Each child of <arguments> is one argument whatever its element name, with its markup
    // unescaped; whitespace-only text between elements is not an argument, yet a lone space inside
    // an element is kept.
    const TParseCase cases[] = {
        {"number argument",
         R"(<invoke name="f2d_PhotoDClick" returntype="xml"><arguments><number>3</number></arguments></invoke>)",
         "f2d_PhotoDClick",
         {"3"}},
        {"no arguments element", R"(<invoke name="f2d_preview" returntype="xml"/>)", "f2d_preview", {}},
        {"any element name counts, a bare element is empty",
         R"(<invoke name="f2d_logoChange"><arguments><string>TRUE</string><true/><foo>b</foo></arguments></invoke>)",
         "f2d_logoChange",
         {"TRUE", "", "b"}},
        {"escaped markup is unescaped",
         R"(<invoke name="x"><arguments><string>&lt;Gallery&gt;&lt;Name&gt;a&amp;b&lt;/Name&gt;&lt;/Gallery&gt;</string></arguments></invoke>)",
         "x",
         {"<Gallery><Name>a&b</Name></Gallery>"}},
        {"a single space stays", R"(<invoke name="x"><arguments><string> </string></arguments></invoke>)", "x", {" "}},
        {"layout between arguments is not an argument",
         "<invoke name=\"x\">\n  <arguments>\n    <string>a</string>\n    <number>2</number>\n  "
         "</arguments>\n</invoke>",
         "x",
         {"a", "2"}},
        {"unclosed request", R"(<invoke name="x"><arguments>)", "", {}, true},
        {"another root element", R"(<call name="x"/>)", "", {}, true},
        {"empty text", "", "", {}, true},
    };
    for (const TParseCase &c : cases) {
        SCOPED_TRACE(c.What);
        const auto parser = TryParse(c.Request);
        // A parse that succeeds or fails against the expectation stops this case at once, before
        // the name is read through an empty optional.
        ASSERT_EQ(!parser, c.Fails);
        if (!parser)
            continue;
        EXPECT_EQ(parser->Name(), c.Name);
        EXPECT_EQ(parser->Arguments(), c.Arguments);
    }
}

TEST(FlashParam, ConvertsArguments)
{
    // Seven arguments at indexes 0 to 6; index 7 is past the end.
    const TFlashParamParser call(
        R"(<invoke name="x"><arguments><number>12</number><string>abc</string><string>True</string><string>FALSE</string><string>yes</string><number>4294967295</number><number>-1</number></arguments></invoke>)");
    EXPECT_EQ(call.Int(0), 12);
    EXPECT_THROW(call.Int(1), EConvertError);
    // Boolean text matches true or false in any letter case, while yes is refused.
    EXPECT_TRUE(call.Bool(2));
    EXPECT_FALSE(call.Bool(3));
    EXPECT_THROW(call.Bool(4), EConvertError);
    // UInt takes the whole 32-bit range up to 4294967295 but refuses -1.
    EXPECT_EQ(call.UInt(5), 4294967295u);
    EXPECT_THROW(call.UInt(6), EConvertError);
    // Reading an argument that does not exist throws EFlashParamError rather than a conversion
    // error.
    EXPECT_THROW(call.Text(7), EFlashParamError);
    for (const char *text : {"true", "True", "TRUE"})
        EXPECT_TRUE(ParamToBool(text)) << text;
    EXPECT_THROW(ParamToInt(""), EConvertError);
}

TEST(FlashParam, SplitsFieldTexts)
{
    // Pieces split on ###: a doubled separator still gives three pieces, a trailing one leaves an
    // empty last piece, and an empty text gives one empty piece.
    const std::pair<QString, QStringList> cases[] = {
        {"remove###3######id", {"remove", "3", "id"}},
        {"add###0###<TContentProj/>###17", {"add", "0", "<TContentProj/>", "17"}},
        {"add###1###", {"add", "1", ""}},
        {"", {""}},
    };
    for (const auto &[text, pieces] : cases)
        EXPECT_EQ(SplitFieldText(text), pieces) << text.toStdString();
}

TEST(FlashParam, BuildsRequests)
{
    TFlashParamMerger merger("d2f_ItemThumbChange");
    merger.AddNumber(1);
    merger.AddNumber(4);
    EXPECT_EQ(merger.RequestText(), R"(<invoke name="d2f_ItemThumbChange" returntype="xml"><arguments>)"
                                    R"(<number>1</number><number>4</number></arguments></invoke>)");

    // The merger refuses an empty name at construction with this exact message.
    try {
        TFlashParamMerger unnamed("");
        FAIL() << "an unnamed request was built";
    } catch (const EFlashParamError &error) {
        EXPECT_EQ(error.Message(), "No support space name function.");
    }
}

TEST(FlashParam, ProjectTextCrossesIntact)
{
    // The project mixes an XML declaration, CRLF line ends, an escaped ampersand, quotes,
    // non-ASCII letters and a one-space element, and all of it must come back unchanged, as must
    // the empty second string.
    const QString project = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<corvane>\r\n  <Galleries>"
                            "<TGalleryProj><Name>Été &amp; \"north\" 北</Name><Description> </Description>"
                            "</TGalleryProj></Galleries>\r\n</corvane>\r\n";
    TFlashParamMerger merger("d2f_LoadProject");
    merger.AddString(project);
    merger.AddString("");
    const TFlashParamParser call(merger.RequestText());
    EXPECT_EQ(call.Name(), "d2f_LoadProject");
    EXPECT_EQ(call.Arguments(), QStringList({project, ""}));
}
