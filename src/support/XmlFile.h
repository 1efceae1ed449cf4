#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

// Passes pugixml's output on with every carriage return written as "&#13;": pugixml writes it raw, and
// an XML reader turns a raw one into a line feed, so text joined with CR LF would not come back. Without a
// sink the output is collected for Text().
class TXmlTextWriter final : public pugi::xml_writer
{
public:
    explicit TXmlTextWriter(std::function<void(std::string_view)> sink = {}) : FSink(std::move(sink)) {}
    void write(const void *data, size_t size) override;
    const std::string &Text() const { return FText; }

private:
    void Put(std::string_view bytes);

    std::function<void(std::string_view)> FSink;
    std::string FText;
};

// The largest XML file read; the project of the largest gallery set takes a small part of it.
inline constexpr qint64 MaxXmlFileBytes = 256 * 1024 * 1024;

// Loads a whole XML file; a missing or malformed file raises EXmlError naming the file and the parser's message,
// and so does a device, folder or other name that is not a regular file, or a file larger than MaxXmlFileBytes.
void LoadXmlDocument(pugi::xml_document &doc, const QString &fileName, unsigned parseOptions = pugi::parse_default);
// The same for the bytes of a file already read; errors name `origin`.
void LoadXmlBytes(pugi::xml_document &doc, const QByteArray &bytes, const QString &origin,
                  unsigned parseOptions = pugi::parse_default);
// Parses XML text held in memory; errors name `origin`.
void ParseXmlText(pugi::xml_document &doc, const QString &text, const QString &origin,
                  unsigned parseOptions = pugi::parse_default);
// Writes the document indented with a UTF-8 declaration; the old file is replaced only when the write succeeded.
void SaveXmlDocument(const pugi::xml_document &doc, const QString &fileName);
// The indented document text with a UTF-8 declaration.
QString XmlDocumentText(const pugi::xml_document &doc);
