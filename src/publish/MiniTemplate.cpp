/*
 * Reads the list of templates that have a reduced variant: each element under "Corvane" gives a
 * name plus size, aspect and recommended pairs. Find picks the current entry by the template
 * file's base name, and MiniTemplatePath builds the variant's path from that same base name.
 */
#include "MiniTemplate.h"

#include "support/Exceptions.h"
#include "support/TextToInteger.h"
#include "support/XmlFile.h"

#include <QFileInfo>
#include <utility>

namespace {
// Keeps the non-empty pieces and takes the first two as integers.
std::pair<int, int> SplitPair(const char *attribute, QChar separator)
{
    const QString text = QString::fromUtf8(attribute);
    // Pieces beyond the second are ignored: "4:3:1" gives 4 and 3. With fewer than two pieces the
    // function raises, quoting the first piece or, if there is none, the whole text.
    const QStringList pieces = text.split(separator, Qt::SkipEmptyParts);
    if (pieces.size() < 2)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(pieces.value(0, text)));
    return {TextToInteger(pieces[0]), TextToInteger(pieces[1])};
}

TTemplateProp ReadEntry(const pugi::xml_node &node)
{
    TTemplateProp prop;
    prop.TemplateName = QString::fromUtf8(node.name());
    std::tie(prop.SizeWidth, prop.SizeHeight) = SplitPair(node.attribute("size").value(), QLatin1Char('x'));
    std::tie(prop.AspectA, prop.AspectB) = SplitPair(node.attribute("aspectRatio").value(), QLatin1Char(':'));
    std::tie(prop.RecommendWidth, prop.RecommendHeight) =
        SplitPair(node.attribute("recommend").value(), QLatin1Char(':'));
    return prop;
}
} // namespace

TMiniTemplate::TMiniTemplate(const QString &fileName)
{
    pugi::xml_document doc;
    LoadXmlDocument(doc, fileName);
    // A file without the list element simply lists nothing.
    const auto list = doc.child("Corvane");
    // Comments and text between the entries are skipped, because only element children are read.
    for (auto node : list.children()) {
        if (node.type() == pugi::node_element)
            FItems.append(ReadEntry(node));
    }
}

bool TMiniTemplate::Find(const QString &templatePath)
{
    // completeBaseName drops only the last extension, so "a.b.swf" is matched against "a.b".
    const QString name = QFileInfo(templatePath).completeBaseName();
    for (const TTemplateProp &item : std::as_const(FItems)) {
        // The first entry with a matching name wins when two names differ only in letter case.
        if (item.TemplateName.compare(name, Qt::CaseInsensitive) == 0) {
            FCurrent = item;
            return true;
        }
    }
    return false;
}

QString MiniTemplatePath(const QString &installDir, const QString &templatePath)
{
    return installDir + QStringLiteral("mini/") + QFileInfo(templatePath).completeBaseName() +
           QStringLiteral("_mini.swf");
}
