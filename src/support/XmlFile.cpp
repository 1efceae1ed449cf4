#include "XmlFile.h"

#include "Exceptions.h"
#include "WholeFile.h"

#include <QFile>
#include <string_view>

namespace {
void EnsureDeclaration(pugi::xml_document &doc)
{
    if (doc.first_child().type() == pugi::node_declaration)
        return;
    auto decl = doc.prepend_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
}

std::string DocumentBytes(const pugi::xml_document &doc)
{
    TXmlTextWriter out;
    if (doc.first_child().type() == pugi::node_declaration) {
        doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
        return out.Text();
    }
    pugi::xml_document copy;
    copy.reset(doc);
    EnsureDeclaration(copy);
    copy.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.Text();
}

void CheckParse(const pugi::xml_parse_result &result, const QString &origin)
{
    if (!result)
        throw EXmlError(QStringLiteral("%1: %2 (at offset %3)")
                            .arg(origin, QString::fromUtf8(result.description()))
                            .arg(result.offset));
}
} // namespace

void TXmlTextWriter::write(const void *data, size_t size)
{
    // pugixml writes a carriage return only where it stands in a value, so every one is a value's.
    const std::string_view bytes(static_cast<const char *>(data), size);
    for (size_t start = 0; start < bytes.size();) {
        const size_t cr = std::min(bytes.find('\r', start), bytes.size());
        FText.append(bytes.substr(start, cr - start));
        if (cr < bytes.size())
            FText.append("&#13;");
        start = cr + 1;
    }
}

void LoadXmlDocument(pugi::xml_document &doc, const QString &fileName, unsigned parseOptions)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EXmlError(QStringLiteral("%1: %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    CheckParse(doc.load_buffer(bytes.constData(), bytes.size(), parseOptions), fileName);
    if (!doc.document_element())
        throw EXmlError(QStringLiteral("%1: no document element").arg(fileName));
}

void ParseXmlText(pugi::xml_document &doc, const QString &text, const QString &origin, unsigned parseOptions)
{
    const QByteArray bytes = text.toUtf8();
    CheckParse(doc.load_buffer(bytes.constData(), bytes.size(), parseOptions, pugi::encoding_utf8), origin);
}

void SaveXmlDocument(const pugi::xml_document &doc, const QString &fileName)
{
    const std::string bytes = DocumentBytes(doc);
    WriteWholeFile(fileName, QByteArray::fromStdString(bytes));
}

QString XmlDocumentText(const pugi::xml_document &doc)
{
    return QString::fromStdString(DocumentBytes(doc));
}
