#pragma once

#include <QByteArray>
#include <map>
#include <pugixml.hpp>
#include <span>
#include <string>

// The option values the published files carry for the players (gallery.xml's setting and buttons,
// template.xml, items.xml's items), with what a player takes for one that is missing, unreadable or out
// of its range. The publisher writes them within their ranges; the native player's loader and the
// browser player's reader (a script made from this table when the installation data is written) read
// them by it, so the three cannot disagree.
enum class TPublishedKind { Number, Flag, Colour, Word };

struct TPublishedSetting
{
    const char *Element; // the element that holds it: "setting", "buttons", "template" or "item"
    const char *Name;
    TPublishedKind Kind;
    int Default; // flags 0 or 1; words: the index of the word
    int Lowest = 0;
    int Highest = 0;
    const char *Words = ""; // the words a Word takes, separated by "|"; matched without letter case
};

std::span<const TPublishedSetting> PublishedSettings();
// Raises std::out_of_range for a setting the table does not hold.
const TPublishedSetting &PublishedSetting(std::string_view element, std::string_view name);

// The value a player takes from an element's text (null: the element is missing).
int PublishedValueOfText(const TPublishedSetting &setting, const char *text);
// A value as the publisher writes it: out of the range gives the default.
int PublishedValueInRange(const TPublishedSetting &setting, int value);
// The word of a Word setting's value.
QByteArray PublishedWord(const TPublishedSetting &setting, int value);

// Every setting of `element` read from its children by name.
class TPublishedValues
{
public:
    TPublishedValues(const pugi::xml_node &node, std::string_view element);
    // Reads them and removes their elements, so nothing else reads them by other rules.
    static TPublishedValues Take(pugi::xml_node node, std::string_view element);
    int operator[](std::string_view name) const;
    bool Flag(std::string_view name) const { return (*this)[name] != 0; }

private:
    std::string FElement;
    std::map<std::string, int, std::less<>> FValues;
};

// The table as a browser script that sets `Pictavo.publishedSettings`.
QByteArray PublishedSettingsScript();
