/*
 * Keeps the configuration in an XML file whose root holds one child element per key, with one
 * instance per process. Load and Set both create the file from the defaults when it is missing and
 * then parse it. StoreField copies each known key into its public field and converts CheckUpdate
 * with StrToBool. Set writes the changed key to the file before it updates the field.
 */
#include "AppConfig.h"

#include "Exceptions.h"
#include "XmlFile.h"

#include <QFile>
#include <pugixml.hpp>

namespace {
std::unique_ptr<TConfig> ProcessConfig;
const char *const RootName = "Path";
} // namespace

bool StrToBool(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The words are tried before numbers, so " TRUE " gives true, "2.5" gives true and "0" gives
    // false.
    if (trimmed.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool isNumber = false;
    const double number = trimmed.toDouble(&isNumber);
    if (isNumber)
        return number != 0;
    throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(text));
}

TConfig::TConfig(QString fileName, TConfigDefaults defaults)
    : FFileName(std::move(fileName)), FDefaults(std::move(defaults))
{
}

void TConfig::WriteDefaultsWhenMissing() const
{
    // An existing file is never rewritten. A new one gets the four default folders and CheckUpdate
    // "True", but no LogoPath.
    if (QFile::exists(FFileName))
        return;
    pugi::xml_document doc;
    auto root = doc.append_child(RootName);
    const std::pair<const char *, QString> defaults[] = {
        {"PhotoPath", FDefaults.PhotoPath},      {"MusicPath", FDefaults.MusicPath},
        {"ProjectPath", FDefaults.ProjectPath},  {"OutputPath", FDefaults.OutputPath},
        {"CheckUpdate", QStringLiteral("True")},
    };
    for (const auto &[key, value] : defaults)
        root.append_child(key).text().set(value.toUtf8().constData());
    SaveXmlDocument(doc, FFileName);
}

void TConfig::StoreField(const QString &key, const QString &value)
{
    // Keys other than these six are ignored, so unknown elements in the file change nothing.
    if (key == QLatin1String("PhotoPath"))
        PhotoPath = value;
    else if (key == QLatin1String("LogoPath"))
        LogoPath = value;
    else if (key == QLatin1String("MusicPath"))
        MusicPath = value;
    else if (key == QLatin1String("ProjectPath"))
        ProjectPath = value;
    else if (key == QLatin1String("OutputPath"))
        OutputPath = value;
    else if (key == QLatin1String("CheckUpdate")) {
        try {
            CheckUpdate = StrToBool(value);
        } catch (const EConvertError &error) {
            throw EConvertError(QStringLiteral("%1: CheckUpdate: %2").arg(FFileName, error.Message()));
        }
    }
}

void TConfig::Load()
{
    WriteDefaultsWhenMissing();
    pugi::xml_document doc;
    LoadXmlDocument(doc, FFileName);
    for (auto child : doc.document_element().children()) {
        // Only element children are read; comments and stray text are skipped.
        if (child.type() == pugi::node_element)
            StoreField(QString::fromUtf8(child.name()), QString::fromUtf8(child.text().get()));
    }
}

void TConfig::Set(const QString &key, const QString &value)
{
    WriteDefaultsWhenMissing();
    pugi::xml_document doc;
    LoadXmlDocument(doc, FFileName);
    auto root = doc.document_element();
    const QByteArray keyName = key.toUtf8();
    // An existing element is overwritten in place, and a new key is appended at the end of the
    // root.
    auto child = root.child(keyName.constData());
    if (!child)
        child = root.append_child(keyName.constData());
    child.text().set(value.toUtf8().constData());
    SaveXmlDocument(doc, FFileName);
    StoreField(key, value);
}

TConfig &TConfig::Load(const QString &fileName, const TConfigDefaults &defaults)
{
    // Only the first call creates the instance. Later calls ignore their arguments and reload the
    // same file.
    if (!ProcessConfig)
        ProcessConfig = std::make_unique<TConfig>(fileName, defaults);
    ProcessConfig->Load();
    return *ProcessConfig;
}

TConfig *TConfig::Instance()
{
    return ProcessConfig.get();
}

void TConfig::Free()
{
    ProcessConfig.reset();
}
