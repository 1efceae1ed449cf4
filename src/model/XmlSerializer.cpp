/*
 * Writes, reads and copies model nodes and lists through their class property tables. Writing
 * appends one child element per property and recurses into child nodes and lists; reading applies
 * attributes strictly when the class policy allows them and child elements leniently, recursing
 * the same way. Assigning copies property by property and rebuilds lists item by item. The file
 * functions wrap these around a pugixml document, with a UTF-8 declaration on save and
 * ModelParseOptions on load.
 */
#include "XmlSerializer.h"

#include "PropertyTable.h"
#include "PropertyText.h"
#include "support/AppConfig.h"
#include "support/XmlFile.h"

namespace {
void WriteValue(const TPropInfo &prop, const TSerialNode &node, pugi::xml_node element)
{
    // Only the simple kinds write text; node and list elements are filled by WriteProperties
    // itself.
    switch (prop.Kind) {
    case TPropKind::Integer:
        element.text().set(prop.ValueOf<int>(node));
        break;
    case TPropKind::Unsigned:
        // Same 32 bits as a signed number: values of 2^31 and more are written negative.
        element.text().set(static_cast<int>(prop.ValueOf<unsigned>(node)));
        break;
    case TPropKind::Boolean:
        element.text().set(prop.ValueOf<bool>(node) ? "True" : "False");
        break;
    case TPropKind::Float:
        element.text().set(FloatText(prop.ValueOf<double>(node)).c_str());
        break;
    case TPropKind::String:
    case TPropKind::WideString:
        // An empty string writes no text, and reading an empty element gives back an empty string.
        if (const QString &text = prop.ValueOf<QString>(node); !text.isEmpty())
            element.text().set(text.toUtf8().constData());
        break;
    case TPropKind::Node:
    case TPropKind::List:
        break;
    }
}

// The message names the property and quotes the text that failed.
[[noreturn]] void ThrowBadAttribute(const TPropInfo &prop, const char *text)
{
    throw EConvertError(QStringLiteral("Invalid value \"%1\" for property attribute %2")
                            .arg(QString::fromUtf8(text), QString::fromStdString(prop.Name)));
}

// Unwraps a parsed value, or raises the attribute error for the text that produced none.
template <class V> V Required(const std::optional<V> &value, const TPropInfo &prop, const char *text)
{
    if (!value)
        ThrowBadAttribute(prop, text);
    return *value;
}

// Attributes are converted strictly: a value that does not fit the kind stops the read.
void SetFromAttribute(const TPropInfo &prop, TSerialNode &node, const char *text)
{
    switch (prop.Kind) {
    case TPropKind::Integer:
        prop.ValueOf<int>(node) = Required(ParseInt32(text), prop, text);
        break;
    case TPropKind::Unsigned:
        prop.ValueOf<unsigned>(node) = Required(ParseUInt32(text), prop, text);
        break;
    case TPropKind::Boolean:
        // StrToBool's EConvertError is replaced by the attribute error; any other exception passes
        // through.
        try {
            prop.ValueOf<bool>(node) = StrToBool(QString::fromUtf8(text));
        } catch (const EConvertError &) {
            ThrowBadAttribute(prop, text);
        }
        break;
    case TPropKind::Float:
        prop.ValueOf<double>(node) = Required(ParseFloat(text), prop, text);
        break;
    case TPropKind::String:
    case TPropKind::WideString:
        prop.ValueOf<QString>(node) = QString::fromUtf8(text);
        break;
    // Unreachable from ReadProperties, which passes only simple properties.
    case TPropKind::Node:
    case TPropKind::List:
        break;
    }
}

// Elements are read leniently: a number that does not convert reads as 0.
void SetFromElement(const TPropInfo &prop, TSerialNode &node, const pugi::xml_node &element)
{
    const char *text = element.text().get();
    switch (prop.Kind) {
    case TPropKind::Integer:
        // Unlike attributes, "abc" reads as 0 here.
        prop.ValueOf<int>(node) = ParseInt32(text).value_or(0);
        break;
    case TPropKind::Unsigned:
        prop.ValueOf<unsigned>(node) = ParseUInt32(text).value_or(0);
        break;
    case TPropKind::Boolean: {
        const auto value = ParseBoolean(text);
        // Booleans stay strict even in elements: text that is no boolean stops the read.
        if (!value)
            throw EConvertError(QStringLiteral("Invalid property element: %1").arg(QString::fromUtf8(text)));
        prop.ValueOf<bool>(node) = *value;
        break;
    }
    case TPropKind::Float:
        prop.ValueOf<double>(node) = ParseFloat(text).value_or(0.0);
        break;
    case TPropKind::String:
    case TPropKind::WideString:
        prop.ValueOf<QString>(node) = QString::fromUtf8(text);
        break;
    case TPropKind::Node:
        // Recurses into the owned child node, which therefore must already exist.
        ReadProperties(prop.NodeOf(node), element);
        break;
    case TPropKind::List:
        // Replaces the child list's items with those read from the element.
        ReadList(prop.ListOf(node), element);
        break;
    }
}

// Child nodes and lists are copied deeply through AssignNode and AssignList.
void CopyValue(const TPropInfo &prop, TSerialNode &target, const TSerialNode &source)
{
    switch (prop.Kind) {
    case TPropKind::Integer:
        prop.ValueOf<int>(target) = prop.ValueOf<int>(source);
        break;
    case TPropKind::Unsigned:
        prop.ValueOf<unsigned>(target) = prop.ValueOf<unsigned>(source);
        break;
    case TPropKind::Boolean:
        prop.ValueOf<bool>(target) = prop.ValueOf<bool>(source);
        break;
    case TPropKind::Float:
        prop.ValueOf<double>(target) = prop.ValueOf<double>(source);
        break;
    case TPropKind::String:
    case TPropKind::WideString:
        prop.ValueOf<QString>(target) = prop.ValueOf<QString>(source);
        break;
    case TPropKind::Node:
        AssignNode(prop.NodeOf(target), prop.NodeOf(source));
        break;
    case TPropKind::List:
        AssignList(prop.ListOf(target), prop.ListOf(source));
        break;
    }
}

pugi::xml_node AppendRoot(pugi::xml_document &doc, const QString &rootName)
{
    // The root element takes its name in UTF-8.
    return doc.append_child(rootName.toUtf8().constData());
}

void AddDeclaration(pugi::xml_document &doc)
{
    // Prepended, so the declaration comes before the root whichever is added first.
    auto declaration = doc.prepend_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
}
} // namespace

void WriteProperties(const TSerialNode &node, pugi::xml_node element)
{
    for (const TPropInfo &prop : node.Class().Properties()) {
        // Every property gets an element, in table order, even when its value is empty.
        pugi::xml_node child = element.append_child(prop.Name.c_str());
        if (prop.Kind == TPropKind::Node)
            WriteProperties(prop.NodeOf(node), child);
        else if (prop.Kind == TPropKind::List)
            WriteList(prop.ListOf(node), child);
        else
            WriteValue(prop, node, child);
    }
}

void ReadProperties(TSerialNode &node, const pugi::xml_node &element)
{
    const TNodeClass &nodeClass = node.Class();
    const TPropTable &props = nodeClass.Properties();
    // Attributes are applied before elements, so a child element of the same property overrides
    // its attribute.
    if (nodeClass.Policy().ReadAttributes)
        for (const pugi::xml_attribute &attribute : element.attributes())
            if (const int index = nodeClass.Find(attribute.name()); index >= 0 && props[size_t(index)].IsSimple())
                SetFromAttribute(props[size_t(index)], node, attribute.value());
    // The hint moves to just after each matched property and is passed to Find with the next
    // child.
    int hint = 0;
    for (const pugi::xml_node &child : element.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const int index = nodeClass.Find(child.name(), hint);
        // Child elements that name no property are skipped.
        if (index < 0)
            continue;
        hint = index + 1;
        SetFromElement(props[size_t(index)], node, child);
    }
}

void WriteList(const TSerialList &list, pugi::xml_node element)
{
    for (int i = 0; i < list.Count(); ++i) {
        const TSerialNode &item = *list.Node(i);
        // Each item's element is named by its own class, so items of different classes get
        // different names.
        WriteProperties(item, element.append_child(item.Class().ItemElementName().c_str()));
    }
}

void ReadList(TSerialList &list, const pugi::xml_node &element)
{
    // The old items go first; if a later child raises, the list keeps the items read before it.
    list.Clear();
    for (const pugi::xml_node &child : element.children()) {
        if (child.type() != pugi::node_element)
            continue;
        // The item is owned by the unique_ptr until appended, so an exception in ReadProperties
        // frees it.
        std::unique_ptr<TSerialNode> item = list.ItemClass().Create(&list);
        ReadProperties(*item, child);
        list.Append(std::move(item));
    }
}

void AssignNode(TSerialNode &target, const TSerialNode &source)
{
    // Assigning a node to itself does nothing.
    if (&target == &source)
        return;
    // Classes are compared by the identity of their TNodeClass objects, so only the very same
    // class passes.
    if (&target.Class() != &source.Class())
        throw EConvertError(
            QStringLiteral("Cannot assign a %1 to a %2")
                .arg(QString::fromStdString(source.Class().Name()), QString::fromStdString(target.Class().Name())));
    for (const TPropInfo &prop : target.Class().Properties())
        CopyValue(prop, target, source);
}

void AssignList(TSerialList &target, const TSerialList &source)
{
    // Without this check Clear would destroy the source items before they are copied.
    if (&target == &source)
        return;
    target.Clear();
    for (int i = 0; i < source.Count(); ++i) {
        const TSerialNode &sourceItem = *source.Node(i);
        // Each copy is made of the source item's own class rather than the target's ItemClass.
        std::unique_ptr<TSerialNode> item = sourceItem.Class().Create(&target);
        AssignNode(*item, sourceItem);
        target.Append(std::move(item));
    }
}

void SaveNodeToFile(const TSerialNode &node, const QString &fileName, const QString &rootName)
{
    pugi::xml_document doc;
    AddDeclaration(doc);
    WriteProperties(node, AppendRoot(doc, rootName));
    SaveXmlDocument(doc, fileName);
}

void LoadNodeFromFile(TSerialNode &node, const QString &fileName)
{
    pugi::xml_document doc;
    LoadXmlDocument(doc, fileName, ModelParseOptions);
    // Reads from the document element whatever its name.
    ReadProperties(node, doc.document_element());
}

QString NodeXmlText(const TSerialNode &node, const QString &rootName)
{
    pugi::xml_document doc;
    pugi::xml_node root = AppendRoot(doc, rootName);
    WriteProperties(node, root);
    TXmlTextWriter out;
    // Only the root is printed, so the text has no declaration.
    root.print(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    QString text = QString::fromStdString(out.Text());
    // The trailing newlines of pugixml's output are removed.
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

void SaveListToFile(const TSerialList &list, const QString &fileName, const QString &rootName)
{
    pugi::xml_document doc;
    AddDeclaration(doc);
    // The items go directly under the root, the form LoadListFromFile reads back.
    WriteList(list, AppendRoot(doc, rootName));
    SaveXmlDocument(doc, fileName);
}

void LoadListFromFile(TSerialList &list, const QString &fileName)
{
    pugi::xml_document doc;
    LoadXmlDocument(doc, fileName, ModelParseOptions);
    ReadList(list, doc.document_element());
}
