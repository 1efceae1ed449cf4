/*
 * Implements the project set, gallery set and project settings commands over the list of editable
 * settings read from the install folder. Each set command locks the project, loads it, looks the
 * setting up by owner and name, applies the value text and saves. The settings command only loads,
 * then lists every project setting followed by every gallery's settings, either as text lines or
 * as one JSON object with the same rows. Galleries are named on the command line by their index,
 * counted from 0.
 */
#include "CliSettings.h"

#include "CliCommand.h"
#include "CliJson.h"
#include "CliProjectLock.h"

#include "model/KPProject.h"
#include "platform/AppPaths.h"
#include "session/EditableSettings.h"

#include <QJsonArray>
#include <cstdio>

// The project file is read and written as it stands, so paths the program stored relative to it stay so and
// nothing but the one setting changes; the save goes through a temporary file.
namespace {
QString InstallDir()
{
    return TAppPaths::FromApplication().InstallDir();
}

// Text that is not a number is a usage error. A number outside 0..Count-1 reports the count
// instead: "5" in a project of 3 galleries says "it has 3, numbered from 0".
int GalleryIndex(const TKPProject &project, const QString &text)
{
    bool ok = false;
    const int index = text.toInt(&ok);
    if (!ok)
        throw EUsage();
    if (index < 0 || index >= project.Galleries->Count())
        throw Exception(QStringLiteral("The project has no gallery %1 (it has %2, numbered from 0).")
                            .arg(text)
                            .arg(project.Galleries->Count()));
    return index;
}

// Rows keep the order of EditableSettings and take only those of the given owner. The gallery is
// passed on to Value, and callers give -1 for project-owned settings.
QJsonArray SettingsJson(const TKPProject &project, TSettingOwner owner, int gallery)
{
    QJsonArray rows;
    for (const TEditableSetting &setting : EditableSettings(InstallDir()))
        if (setting.Owner == owner)
            rows.append(QJsonObject{
                {"name", setting.Name}, {"value", setting.Value(project, gallery)}, {"range", setting.Range}});
    return rows;
}

// Built from SettingsJson, so the text output and the --json output always show the same rows and
// values.
void PrintSettings(const TKPProject &project, TSettingOwner owner, int gallery)
{
    for (const QJsonValue row : SettingsJson(project, owner, gallery))
        std::printf("  %s = %s (%s)\n", qPrintable(row["name"].toString()), qPrintable(row["value"].toString()),
                    qPrintable(row["range"].toString()));
}
} // namespace

int RunProjectSet(const QStringList &args)
{
    if (args.size() != 3)
        throw EUsage();
    // The lock is taken before the load, so both the read and the save below happen while it is
    // held.
    LockProjectForWriting(args[0]);
    TKPProject project;
    project.LoadFromFile(args[0]);
    // FindEditableSetting looks the name up among project-owned settings only, and -1 stands for
    // "no gallery" in Apply.
    FindEditableSetting(InstallDir(), TSettingOwner::Project, args[1]).Apply(project, -1, args[2]);
    project.Save();
    return 0;
}

int RunGallerySet(const QStringList &args)
{
    if (args.size() != 4)
        throw EUsage();
    LockProjectForWriting(args[0]);
    TKPProject project;
    project.LoadFromFile(args[0]);
    // The index is checked before the setting is looked up, so a bad index is reported whatever
    // setting name follows it.
    const int gallery = GalleryIndex(project, args[1]);
    FindEditableSetting(InstallDir(), TSettingOwner::Gallery, args[2]).Apply(project, gallery, args[3]);
    project.Save();
    return 0;
}

int RunProjectSettings(const QStringList &args, bool json)
{
    if (args.size() != 1)
        throw EUsage();
    // No lock is taken here, since this command only reads the project.
    TKPProject project;
    project.LoadFromFile(args[0]);
    if (json) {
        QJsonArray galleries;
        // Each gallery becomes an object pairing its index with its own rows, in gallery order.
        for (int g = 0; g < project.Galleries->Count(); ++g)
            galleries.append(QJsonObject{{"index", g}, {"settings", SettingsJson(project, TSettingOwner::Gallery, g)}});
        PrintJson({{"project", SettingsJson(project, TSettingOwner::Project, -1)}, {"galleries", galleries}});
        return 0;
    }
    std::printf("Project:\n");
    PrintSettings(project, TSettingOwner::Project, -1);
    for (int g = 0; g < project.Galleries->Count(); ++g) {
        std::printf("Gallery %d:\n", g);
        PrintSettings(project, TSettingOwner::Gallery, g);
    }
    return 0;
}
