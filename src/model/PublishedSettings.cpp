/*
 * Holds the one table of published player settings and the functions that read, check and name
 * their values by it. Lookups scan the table in order by element and name. PublishedValueOfText
 * turns an element's text into a value and gives the setting's default for missing, unreadable or
 * out-of-range text; PublishedValueInRange applies the same range rule to a value already held.
 * TPublishedValues reads every setting of one element from an XML node into a map, and Take also
 * removes those children from the node. PublishedSettingsScript writes the same table as JSON for
 * the browser player.
 */
#include "PublishedSettings.h"

#include "PropertyText.h"
#include "SettingLimits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <stdexcept>

namespace {
using K = TPublishedKind;
// Upper bound of the horizontal and vertical item counts, whose default and lowest value are both
// 0.
constexpr int MaxItemCount = 2000;
constexpr int MaxTextSize = 200;
// 24 * 60 * 60 * 1000 = 86,400,000 milliseconds, well within an int.
constexpr int LongestDurationMs = 24 * 60 * 60 * 1000;

// The defaults are those of a new project, so a file that lacks a value plays as a new project would.
const TPublishedSetting Table[] = {
    {"setting", "swfWd", K::Number, 800, 1, MaxStageSide},
    {"setting", "swfHt", K::Number, 600, 1, MaxStageSide},
    {"setting", "playType", K::Word, 0, 0, 0, "manual|auto"},
    {"setting", "loopType", K::Number, 1, 0, 2},
    {"setting", "openInFullScreen", K::Flag, 0},
    {"setting", "useSWFMusic", K::Flag, 1},
    {"setting", "loopSWFMusic", K::Flag, 1},
    {"setting", "useGalleryMusic", K::Flag, 0},
    {"setting", "loopGalleryMusic", K::Flag, 1},
    {"setting", "thumbnailWidth", K::Number, 160, 0, MaxThumbnailWidth},
    {"setting", "allowKeyboard", K::Flag, 1},
    {"setting", "stopMusicWhenVideo", K::Flag, 1},
    {"buttons", "gallery", K::Flag, 1},
    {"buttons", "play", K::Flag, 1},
    {"buttons", "nextItem", K::Flag, 1},
    {"buttons", "nextPage", K::Flag, 1},
    {"buttons", "fullscreen", K::Flag, 1},
    {"buttons", "volume", K::Flag, 1},
    {"buttons", "nextItem_big", K::Flag, 1},
    {"buttons", "showToolTip", K::Flag, 1},
    {"template", "horizontalItemCount", K::Number, 0, 0, MaxItemCount},
    {"template", "verticalItemCount", K::Number, 0, 0, MaxItemCount},
    {"template", "useLightEffect", K::Flag, 1},
    {"template", "usePhotoFrame", K::Flag, 1},
    {"template", "photoFrameColor", K::Colour, 0xFFFFFF},
    {"template", "moveType", K::Number, 0, 0, 2},
    {"template", "autoCycleItem", K::Flag, 1},
    {"template", "showReflection", K::Flag, 1},
    {"template", "showBigItem", K::Flag, 1},
    {"item", "titleColor", K::Colour, 0xFC6600},
    {"item", "descriptionColor", K::Colour, 0xFFFFFF},
    {"item", "titleSize", K::Number, 25, 1, MaxTextSize},
    {"item", "descriptionSize", K::Number, 20, 1, MaxTextSize},
    {"item", "textBgColor", K::Colour, 0},
    {"item", "textBgTransparency", K::Number, 6, 0, 100},
    {"item", "duration", K::Number, 3000, 1, LongestDurationMs},
};

// The position of a word in this list is its stored value: playType's "manual|auto" gives manual 0
// and auto 1.
QList<QByteArray> WordsOf(const TPublishedSetting &setting)
{
    return QByteArray(setting.Words).split('|');
}

// Gives the first element child whose name matches, ASCII letter case ignored, or a null node when
// none does; later children of the same name are not reached by one call.
pugi::xml_node ChildNamed(const pugi::xml_node &node, const char *name)
{
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element && AsciiEqualsIgnoringCase(child.name(), name))
            return child;
    return {};
}

// The names written into each script row's "kind" field; the empty string is reached only by a
// value outside the enum.
const char *KindName(TPublishedKind kind)
{
    switch (kind) {
    case K::Number:
        return "number";
    case K::Flag:
        return "flag";
    case K::Colour:
        return "colour";
    case K::Word:
        return "word";
    }
    return "";
}
} // namespace

std::span<const TPublishedSetting> PublishedSettings()
{
    return Table;
}

// First match in table order wins.
const TPublishedSetting &PublishedSetting(std::string_view element, std::string_view name)
{
    for (const TPublishedSetting &setting : Table)
        if (element == setting.Element && name == setting.Name)
            return setting;
    throw std::out_of_range("no published setting " + std::string(element) + "/" + std::string(name));
}

// Out-of-range numbers fall back to the default rather than to the nearest bound, so
// thumbnailWidth 250 against a highest of 200 gives 160. A colour is never refused, only cut to 24
// bits, so 0x1FF6600 becomes 0xFF6600. A word needs an index inside its word list.
int PublishedValueInRange(const TPublishedSetting &setting, int value)
{
    switch (setting.Kind) {
    case K::Number:
        return value >= setting.Lowest && value <= setting.Highest ? value : setting.Default;
    case K::Flag:
        return value == 0 || value == 1 ? value : setting.Default;
    case K::Colour:
        return value & 0xFFFFFF;
    case K::Word:
        return value >= 0 && value < WordsOf(setting).size() ? value : setting.Default;
    }
    return setting.Default;
}

int PublishedValueOfText(const TPublishedSetting &setting, const char *text)
{
    // A null text means the element is missing, which reads as the default.
    if (!text)
        return setting.Default;
    // Trimmed and lowered once, but only Flag and Word use it; Number and Colour parse the raw
    // text. Because only the text is lowered, a table word matches only as written in lower case.
    const QByteArray word = QByteArray(text).trimmed().toLower();
    switch (setting.Kind) {
    case K::Number: {
        const auto value = ParseInt32(text);
        // A parsed number still goes through the range rule, so "0" for titleSize (lowest 1) gives
        // 25.
        return value ? PublishedValueInRange(setting, *value) : setting.Default;
    }
    case K::Colour: {
        const auto value = ParseUInt32(text);
        // Colour text is parsed unsigned and cut to 24 bits, like PublishedValueInRange.
        return value ? int(*value & 0xFFFFFF) : setting.Default;
    }
    case K::Flag:
        // Only "true" or "false", in any case and with surrounding blanks, are flags: " True "
        // gives 1, while "1" gives the default.
        return word == "true" ? 1 : word == "false" ? 0 : setting.Default;
    case K::Word: {
        const qsizetype index = WordsOf(setting).indexOf(word);
        return index >= 0 ? int(index) : setting.Default;
    }
    }
    return setting.Default;
}

// An out-of-range value turns into the default index before the lookup, so playType 5 gives the
// word at index 0, "manual".
QByteArray PublishedWord(const TPublishedSetting &setting, int value)
{
    return WordsOf(setting).value(PublishedValueInRange(setting, value));
}

// Every setting of `element` gets an entry, missing children included, so operator[] finds each of
// them.
TPublishedValues::TPublishedValues(const pugi::xml_node &node, std::string_view element) : FElement(element)
{
    for (const TPublishedSetting &setting : Table) {
        if (element != setting.Element)
            continue;
        const pugi::xml_node child = ChildNamed(node, setting.Name);
        FValues[setting.Name] = PublishedValueOfText(setting, child ? child.text().get() : nullptr);
    }
}

// Values are read first, then every child matching each name is removed, duplicates too, since the
// loop runs until ChildNamed finds none. The node is a pugixml handle, so the removal changes the
// caller's document.
TPublishedValues TPublishedValues::Take(pugi::xml_node node, std::string_view element)
{
    TPublishedValues values(node, element);
    for (const TPublishedSetting &setting : Table)
        if (element == setting.Element)
            while (const pugi::xml_node child = ChildNamed(node, setting.Name))
                node.remove_child(child);
    return values;
}

// Raises std::out_of_range for a name that is not a setting of this object's element, even one
// that is a setting of another element.
int TPublishedValues::operator[](std::string_view name) const
{
    const auto found = FValues.find(name);
    if (found == FValues.end())
        throw std::out_of_range("no published setting " + FElement + "/" + std::string(name));
    return found->second;
}

// One JSON object per table row, in table order; lowest and highest are given only for numbers and
// words only for Word settings.
QByteArray PublishedSettingsScript()
{
    QJsonArray rows;
    for (const TPublishedSetting &setting : Table) {
        QJsonObject row{{"element", setting.Element},
                        {"name", setting.Name},
                        {"kind", KindName(setting.Kind)},
                        {"fallback", setting.Default}};
        if (setting.Kind == K::Number) {
            row["lowest"] = setting.Lowest;
            row["highest"] = setting.Highest;
        }
        if (setting.Kind == K::Word)
            row["words"] = QJsonArray::fromStringList(QString::fromLatin1(setting.Words).split(QLatin1Char('|')));
        rows.append(row);
    }
    // The script creates window.Pictavo when it is missing and then sets its publishedSettings
    // array.
    return "// Made from the native player's table of published settings when the installation data is written.\n"
           "\"use strict\";\n(window.Pictavo = window.Pictavo || {}).publishedSettings = " +
           QJsonDocument(rows).toJson(QJsonDocument::Compact) + ";\n";
}
