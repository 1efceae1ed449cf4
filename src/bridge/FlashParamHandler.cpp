/*
 * Parses editor requests and builds host requests in one XML shape: an invoke element with a name
 * attribute and an arguments element holding one child per argument. The parser puts a UTF-8
 * declaration in front and collects the text of each element child of arguments in order. Its
 * typed accessors convert one argument per call through the ParamTo functions, which throw
 * EConvertError on text that does not convert. The merger builds the same tree from an empty
 * document and prints only the invoke element in raw form.
 */
#include "FlashParamHandler.h"

#include "FuncNameConst.h"

#include "support/XmlFile.h"

namespace {
const QString RequestDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?> ");

// Whitespace-only texts are kept when they are an element's whole content (a description of one space),
// and line ends are carried unchanged.
constexpr unsigned RequestParseOptions = (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_eol;

// pugixml returns an empty string for an element without text, so `<string/>` yields "".
QString ElementText(const pugi::xml_node &node)
{
    return QString::fromUtf8(node.text().get());
}
} // namespace

// Text outside int's range also fails, so "2147483648" raises EConvertError.
int ParamToInt(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value.").arg(text));
    return value;
}

// Values above 4294967295 fail the same way.
quint32 ParamToUInt(const QString &text)
{
    bool ok = false;
    const quint32 value = text.toUInt(&ok, 10);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid unsigned value.").arg(text));
    return value;
}

// Any other text, including "1", "0" and "", throws.
bool ParamToBool(const QString &text)
{
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    throw EConvertError(QStringLiteral("'%1' is not a valid Boolean value.").arg(text));
}

// For example, "a###b" and "###b" give ["a","b"] and ["b"], "a######b" gives ["a","b"], "a###"
// gives ["a",""], and "" gives [""]. split always returns at least one part, so last() is safe.
QStringList SplitFieldText(const QString &text)
{
    const QStringList parts = text.split(QLatin1String(FuncName::FieldSeparator));
    QStringList pieces;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i)
        if (!parts[i].isEmpty())
            pieces << parts[i];
    pieces << parts.last();
    return pieces;
}

TFlashParamParser::TFlashParamParser(const QString &request)
{
    // load_buffer copies the bytes, so the temporary array may be released after parsing.
    const QByteArray bytes = (RequestDeclaration + request).toUtf8();
    const pugi::xml_parse_result result =
        FDocument.load_buffer(bytes.constData(), bytes.size(), RequestParseOptions, pugi::encoding_utf8);
    // The declaration length is subtracted so the offset counts from the start of the caller's
    // text. That offset counts UTF-8 bytes, not characters, when the request holds non-ASCII text.
    if (!result)
        throw EXmlError(QStringLiteral("Malformed editor request: %1 (at offset %2)")
                            .arg(QString::fromUtf8(result.description()))
                            .arg(result.offset - RequestDeclaration.size()));
    // The first element must be invoke; anything else is rejected before arguments are read.
    FInvoke = FDocument.document_element();
    if (QLatin1String(FInvoke.name()) != QLatin1String("invoke"))
        throw EXmlError(QStringLiteral("Malformed editor request: no invoke element."));
    // A missing arguments element gives an empty node with no children, so the call has no
    // arguments and every Text index throws.
    FArgumentsNode = FInvoke.child("arguments");
    // Text, whitespace and comment nodes between the arguments are skipped, so only elements count
    // toward argument indexes.
    for (const pugi::xml_node &argument : FArgumentsNode.children())
        if (argument.type() == pugi::node_element)
            FArguments << ElementText(argument);
}

// A missing name attribute yields an empty string.
QString TFlashParamParser::Name() const
{
    return QString::fromUtf8(FInvoke.attribute("name").value());
}

QString TFlashParamParser::Text(int index) const
{
    if (index < 0 || index >= FArguments.size())
        throw EFlashParamError(QStringLiteral("The call %1 lacks argument %2.").arg(Name()).arg(index));
    return FArguments[index];
}

int TFlashParamParser::Int(int index) const
{
    return ParamToInt(Text(index));
}

quint32 TFlashParamParser::UInt(int index) const
{
    return ParamToUInt(Text(index));
}

bool TFlashParamParser::Bool(int index) const
{
    return ParamToBool(Text(index));
}

TFlashParamMerger::TFlashParamMerger(const QString &name)
{
    if (name.isEmpty())
        throw EFlashParamError(QStringLiteral("No support space name function."));
    // Every built request asks for an XML return type.
    FInvoke = FDocument.append_child("invoke");
    FInvoke.append_attribute("name") = name.toUtf8().constData();
    FInvoke.append_attribute("returntype") = "xml";
    FArgumentsNode = FInvoke.append_child("arguments");
}

void TFlashParamMerger::AddString(const QString &text)
{
    // Each argument gets a new child, so arguments keep the order of the Add calls. pugixml
    // escapes markup characters when printing.
    FArgumentsNode.append_child("string").text() = text.toUtf8().constData();
}

void TFlashParamMerger::AddNumber(const QString &text)
{
    FArgumentsNode.append_child("number").text() = text.toUtf8().constData();
}

QString TFlashParamMerger::RequestText() const
{
    TXmlTextWriter out;
    // format_raw prints without indentation or line breaks, and printing the invoke node leaves
    // out any declaration.
    FInvoke.print(out, "", pugi::format_raw, pugi::encoding_utf8);
    return QString::fromStdString(out.Text());
}
