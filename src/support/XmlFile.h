#pragma once

#include <QString>
#include <pugixml.hpp>
#include <string>

// Collects pugixml's output with every carriage return written as "&#13;": pugixml writes it raw, and
// an XML reader turns a raw one into a line feed, so text joined with CR LF would not come back.
class TXmlTextWriter final : public pugi::xml_writer
{
public:
    void write(const void *data, size_t size) override;
    const std::string &Text() const { return FText; }

private:
    std::string FText;
};

// Loads a whole XML file; a missing or malformed file raises EXmlError naming the file and the parser's message.
void LoadXmlDocument(pugi::xml_document &doc, const QString &fileName, unsigned parseOptions = pugi::parse_default);
// Parses XML text held in memory; errors name `origin`.
void ParseXmlText(pugi::xml_document &doc, const QString &text, const QString &origin,
                  unsigned parseOptions = pugi::parse_default);
// Writes the document indented with a UTF-8 declaration; the old file is replaced only when the write succeeded.
void SaveXmlDocument(const pugi::xml_document &doc, const QString &fileName);
// The indented document text with a UTF-8 declaration.
QString XmlDocumentText(const pugi::xml_document &doc);
