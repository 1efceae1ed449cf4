/*
 * Helpers the model tests share to read and write bytes and to inspect XML with pugixml, parsed
 * with ModelParseOptions.
 */
#pragma once

#include "model/XmlSerializer.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <pugixml.hpp>

// Lets gtest print QString values as quoted text in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline QByteArray ReadBytes(const QString &fileName)
{
    QFile file(fileName);
    // A failed open is reported but the test goes on, and the result is then empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    return file.readAll();
}

inline void WriteBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    // ASSERT inside a void helper returns from the helper only, and the calling test continues.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << fileName.toStdString();
    file.write(bytes);
}

inline void LoadDocument(pugi::xml_document &doc, const QString &fileName)
{
    const QByteArray bytes = ReadBytes(fileName);
    // The bytes are parsed from memory, with the same options ReadFromMarkup uses.
    ASSERT_TRUE(doc.load_buffer(bytes.constData(), size_t(bytes.size()), ModelParseOptions)) << fileName.toStdString();
}

// The text of the element an XPath names; "<missing>" when there is none.
inline QString TextAt(const pugi::xml_node &doc, const char *xpath)
{
    // Uses the first match of the XPath, or none.
    const pugi::xml_node node = doc.select_node(xpath).node();
    // "<missing>" lets a check tell an absent element from one whose text is empty.
    return node ? QString::fromUtf8(node.text().get()) : QStringLiteral("<missing>");
}

inline QStringList ChildNames(const pugi::xml_node &node)
{
    QStringList names;
    // Text and comment nodes are skipped, so only element names come back, in document order.
    for (const pugi::xml_node &child : node.children())
        if (child.type() == pugi::node_element)
            names << QString::fromUtf8(child.name());
    return names;
}

// Reads a node from XML markup held in the test, as a file would be read.
template <class TNode> void ReadFromMarkup(TNode &node, const char *markup)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(markup, ModelParseOptions)) << markup;
    // Reads from the root element, the element a project file's properties sit under.
    ReadProperties(node, doc.document_element());
}
