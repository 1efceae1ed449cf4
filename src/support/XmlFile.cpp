/*
 * Loads pugixml documents from files, bytes or text and saves them indented as UTF-8. Parser
 * failures become EXmlError naming where the input came from; for files and bytes, so do oversized
 * input and a missing document element. Saving goes through TXmlTextWriter, which escapes carriage
 * returns and either passes bytes to a sink or collects them. SaveDocument writes the declaration
 * first when the document has none. SaveXmlDocument streams into WriteFileThrough, while
 * XmlDocumentText collects the whole text.
 */
#include "XmlFile.h"

#include "Exceptions.h"
#include "WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {
constexpr char Declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// A document without a declaration gets one with the encoding named.
void SaveDocument(const pugi::xml_document &doc, pugi::xml_writer &writer)
{
    unsigned flags = pugi::format_default;
    if (doc.first_child().type() != pugi::node_declaration) {
        // sizeof counts the closing null, so one is taken off.
        writer.write(Declaration, sizeof Declaration - 1);
        // Tells pugixml not to add a declaration of its own beside the one just written.
        flags |= pugi::format_no_declaration;
    }
    doc.save(writer, "  ", flags, pugi::encoding_utf8);
}

void CheckParse(const pugi::xml_parse_result &result, const QString &origin)
{
    if (!result)
        throw EXmlError(QStringLiteral("%1: %2 (at offset %3)")
                            .arg(origin, QString::fromUtf8(result.description()))
                            .arg(result.offset));
}

EXmlError TooLarge(const QString &origin)
{
    // MaxXmlFileBytes is shown in MB: 256 * 1024 * 1024 divided by 1024 * 1024 gives 256.
    return EXmlError(QStringLiteral("%1: the file is larger than the %2 MB an XML file may have")
                         .arg(origin)
                         .arg(MaxXmlFileBytes / (1024 * 1024)));
}
} // namespace

void TXmlTextWriter::write(const void *data, size_t size)
{
    // pugixml writes a carriage return only where it stands in a value, so every one is a value's.
    const std::string_view bytes(static_cast<const char *>(data), size);
    for (size_t start = 0; start < bytes.size();) {
        // find returns npos when no carriage return is left, and clamping it to the size makes the
        // last piece run to the end. For a, CR, b the output is a, &#13;, b.
        const size_t cr = std::min(bytes.find('\r', start), bytes.size());
        Put(bytes.substr(start, cr - start));
        if (cr < bytes.size())
            Put("&#13;");
        // After the last piece, start becomes size + 1 and ends the loop; a trailing carriage
        // return leaves start equal to size, so no empty piece follows.
        start = cr + 1;
    }
}

void TXmlTextWriter::Put(std::string_view bytes)
{
    if (FSink)
        FSink(bytes);
    else
        FText.append(bytes);
}

void LoadXmlDocument(pugi::xml_document &doc, const QString &fileName, unsigned parseOptions)
{
    // Checked before opening: opening a pipe would wait for a writer, and a device may never end.
    const QFileInfo info(fileName);
    // A name that does not exist passes this check and fails at open with the system's message.
    if (info.exists() && !info.isFile())
        throw EXmlError(QStringLiteral("%1: not a regular file").arg(fileName));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EXmlError(QStringLiteral("%1: %2").arg(fileName, file.errorString()));
    // The size is checked before readAll, so an oversized file is never read into memory.
    if (file.size() > MaxXmlFileBytes)
        throw TooLarge(fileName);
    LoadXmlBytes(doc, file.readAll(), fileName, parseOptions);
}

void LoadXmlBytes(pugi::xml_document &doc, const QByteArray &bytes, const QString &origin, unsigned parseOptions)
{
    // Repeated here for callers that pass bytes directly.
    if (bytes.size() > MaxXmlFileBytes)
        throw TooLarge(origin);
    CheckParse(doc.load_buffer(bytes.constData(), size_t(bytes.size()), parseOptions), origin);
    // A parse that succeeds but leaves no document element is refused as well.
    if (!doc.document_element())
        throw EXmlError(QStringLiteral("%1: no document element").arg(origin));
}

void ParseXmlText(pugi::xml_document &doc, const QString &text, const QString &origin, unsigned parseOptions)
{
    const QByteArray bytes = text.toUtf8();
    // Unlike LoadXmlBytes, neither the size nor a document element is checked; UTF-8 is named
    // because the bytes come from toUtf8.
    CheckParse(doc.load_buffer(bytes.constData(), bytes.size(), parseOptions, pugi::encoding_utf8), origin);
}

void SaveXmlDocument(const pugi::xml_document &doc, const QString &fileName)
{
    // Written as pugixml makes it, so a large document is never held as text.
    WriteFileThrough(fileName, [&](QIODevice &file) {
        bool written = true;
        TXmlTextWriter writer([&](std::string_view bytes) {
            // Once one write falls short, written stays false and the && skips every later write,
            // while pugixml still runs to the end.
            written = written && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
        });
        SaveDocument(doc, writer);
        // WriteFileThrough commits the file only when this is true.
        return written;
    });
}

QString XmlDocumentText(const pugi::xml_document &doc)
{
    TXmlTextWriter writer;
    SaveDocument(doc, writer);
    // The collected bytes are UTF-8, which fromStdString decodes.
    return QString::fromStdString(writer.Text());
}
