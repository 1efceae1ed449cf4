#pragma once

#include <QString>
#include <pugixml.hpp>

class TSerialNode;
class TSerialList;

// The one mechanism that copies, writes and reads every model node from its class's property table.

// Appends one element per published property, in table order; no attributes are written.
void WriteProperties(const TSerialNode &node, pugi::xml_node element);
// Sets properties from the attributes (when the hierarchy reads them) and then the child elements of `element`.
void ReadProperties(TSerialNode &node, const pugi::xml_node &element);
// Appends one element per item, named by the item class and the hierarchy.
void WriteList(const TSerialList &list, pugi::xml_node element);
// Replaces the list's items by one default ItemClass item per child element, whatever its name.
void ReadList(TSerialList &list, const pugi::xml_node &element);

void AssignNode(TSerialNode &target, const TSerialNode &source);
void AssignList(TSerialList &target, const TSerialList &source);

// The parse options of model files: a value of blanks only (a gallery's " " description) is kept.
constexpr unsigned ModelParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

void SaveNodeToFile(const TSerialNode &node, const QString &fileName, const QString &rootName);
void LoadNodeFromFile(TSerialNode &node, const QString &fileName);
QString NodeXmlText(const TSerialNode &node, const QString &rootName);
// A list written with its items directly under the root element, and read back from it.
void SaveListToFile(const TSerialList &list, const QString &fileName, const QString &rootName);
void LoadListFromFile(TSerialList &list, const QString &fileName);
