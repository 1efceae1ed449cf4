#include "TemplateCatalogue.h"

#include "platform/IUtils.h"
#include "support/Exceptions.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString TemplateFolder(const QString &installDir)
{
    return installDir + QStringLiteral("template/");
}

int ReadCount(const QString &iniPath, const QString &key)
{
    const QString text = ReadIniString(iniPath, QStringLiteral("Template"), key, {}).trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}
} // namespace

QStringList ListTemplateCategories(const QString &installDir)
{
    return QDir(TemplateFolder(installDir)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList ListTemplatePictures(const QString &installDir, const QStringList &categories)
{
    QStringList paths;
    for (const QString &category : categories)
        ListFilesByExtensions(TemplateFolder(installDir) + category, QStringLiteral(".jpg;.jpeg"), paths, true);
    return paths;
}

QString JoinCatalogueText(const QStringList &items)
{
    return items.join(QLatin1Char('>'));
}

TTemplateItemCounts ReadTemplateItemCounts(const QString &templatePath)
{
    const QFileInfo movie(templatePath);
    const QString iniPath = movie.path() + QLatin1Char('/') + movie.completeBaseName() + QStringLiteral(".ini");
    return {ReadCount(iniPath, QStringLiteral("HorizontalItemCount")),
            ReadCount(iniPath, QStringLiteral("VerticalItemCount"))};
}
