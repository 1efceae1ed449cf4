/*
 * Reads the template catalogue of the installation: category folders, their preview pictures, and
 * the INI beside each template movie. Every INI lookup goes through ReadTemplateKey, which reads
 * section "Template" and trims the value, and an empty value counts as not stated. Counts pass
 * through TextToInteger; flags accept "1"/"0" or "True"/"False" in any letter case and throw
 * EConvertError for anything else.
 */
#include "TemplateCatalogue.h"

#include "platform/IUtils.h"
#include "support/Exceptions.h"
#include "support/TextToInteger.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString TemplateFolder(const QString &installDir)
{
    // installDir must end with a separator, as the folder name is appended directly.
    return installDir + QStringLiteral("template/");
}

QString ReadTemplateKey(const QString &iniPath, const QString &key)
{
    return ReadIniString(iniPath, QStringLiteral("Template"), key, {}).trimmed();
}

std::optional<int> ReadStatedCount(const QString &iniPath, const QString &key)
{
    const QString text = ReadTemplateKey(iniPath, key);
    if (text.isEmpty())
        return std::nullopt;
    return TextToInteger(text);
}

int ReadCount(const QString &iniPath, const QString &key)
{
    // An unstated count becomes 0; a stated one still goes through TextToInteger.
    return ReadStatedCount(iniPath, key).value_or(0);
}

std::optional<bool> ReadStatedFlag(const QString &iniPath, const QString &key)
{
    const QString text = ReadTemplateKey(iniPath, key);
    if (text.isEmpty())
        return std::nullopt;
    // "TRUE" and " true " (after trimming) give true, "yes" throws below.
    if (text == QLatin1String("1") || text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text == QLatin1String("0") || text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(text));
}

QString TemplateIniPath(const QString &templatePath)
{
    const QFileInfo movie(templatePath);
    // completeBaseName drops only the last suffix: ".../template/Cards/fan.v2.swf" maps to
    // ".../template/Cards/fan.v2.ini".
    return movie.path() + QLatin1Char('/') + movie.completeBaseName() + QStringLiteral(".ini");
}
} // namespace

QStringList ListTemplateCategories(const QString &installDir)
{
    return QDir(TemplateFolder(installDir)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList ListTemplatePictures(const QString &installDir, const QStringList &categories)
{
    QStringList paths;
    // Pictures are appended category by category in the order given, all into one list.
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
    const QString iniPath = TemplateIniPath(templatePath);
    return {ReadCount(iniPath, QStringLiteral("HorizontalItemCount")),
            ReadCount(iniPath, QStringLiteral("VerticalItemCount"))};
}

TTemplateSupport ReadTemplateSupport(const QString &templatePath)
{
    const QString iniPath = TemplateIniPath(templatePath);
    // Each key is read and converted on its own, so the first malformed flag stops the whole read
    // with its exception.
    return {ReadStatedCount(iniPath, QStringLiteral("HorizontalItemCount")),
            ReadStatedCount(iniPath, QStringLiteral("VerticalItemCount")),
            ReadStatedFlag(iniPath, QStringLiteral("HasMoveType")),
            ReadStatedFlag(iniPath, QStringLiteral("HasLightEffect")),
            ReadStatedFlag(iniPath, QStringLiteral("HasGlowEffect")),
            ReadStatedFlag(iniPath, QStringLiteral("HasReflection"))};
}
