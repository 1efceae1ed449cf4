/*
 * Implements the "project" command: it creates, resaves, shows and checks project files and hands
 * "set" and "settings" to RunProjectSet and RunProjectSettings. Every action that writes takes the
 * project's lock through LockProjectForWriting before it saves. "show" prints either the readable
 * summary from ShowProject or the JSON from ProjectJson. "check" lists lost files and, with
 * --drop, removes them and saves the project.
 */
#include "CliCommand.h"
#include "CliJson.h"
#include "CliProjectLock.h"
#include "CliSettings.h"

#include "model/KPProject.h"
#include "model/LostFiles.h"
#include "platform/AppPaths.h"
#include "session/ProjectResources.h"
#include "session/ProjectStartValues.h"

#include <QJsonArray>
#include <cstdio>

namespace {
// Text is written as UTF-8, so names outside ASCII reach the console unchanged.
void PrintLine(const QString &text)
{
    std::printf("%s\n", text.toUtf8().constData());
}

QString YesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

// Chooses the word by count: Count(1, "item", "items") gives "1 item", while 0 and 2 give "0
// items" and "2 items".
QString Count(int count, const QString &singular, const QString &plural)
{
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? singular : plural);
}

void ShowProject(const TKPProject &project)
{
    PrintLine(QStringLiteral("Project: %1").arg(project.ProjectFileName));
    PrintLine(QStringLiteral("Last published by version: %1")
                  .arg(project.Version.isEmpty() ? QStringLiteral("never published") : project.Version));
    PrintLine(QStringLiteral("Galleries: %1").arg(project.Galleries->Count()));
    // Numbered by the index that gallery add prints and import takes.
    for (int i = 0; i < project.Galleries->Count(); ++i) {
        const TGalleryProj &gallery = *project.Galleries->Items(i);
        // Gallery numbers start at 0. The multi-argument arg fills %2 to %5 in order: name, item
        // count, music count and template, or "none" when the template has no file name.
        PrintLine(QStringLiteral("  %1. %2: %3, %4, template %5")
                      .arg(i)
                      .arg(gallery.Name, Count(gallery.Contents->Count(), "item", "items"),
                           Count(gallery.Musics->Count(), "music track", "music tracks"),
                           gallery.Template->FileName.isEmpty() ? QStringLiteral("none") : gallery.Template->FileName));
    }
    PrintLine(QStringLiteral("Movie music: %1").arg(Count(project.Musics->Count(), "track", "tracks")));
    const TGallerySettingProj &setting = *project.Setting;
    PrintLine(QStringLiteral("Movie size: %1 x %2").arg(setting.SWFWd).arg(setting.SWFHt));
    // A quality of 0 means the photos keep their original size; any other value is printed as the
    // number.
    PrintLine(
        QStringLiteral("Photo quality: %1")
            .arg(setting.PhotoQuality == 0 ? QStringLiteral("original size") : QString::number(setting.PhotoQuality)));
    PrintLine(QStringLiteral("Thumbnail width: %1").arg(setting.ThumbnailWidth));
    PrintLine(QStringLiteral("Play type: %1, loop type %2").arg(setting.PlayType).arg(setting.LoopType));
    PrintLine(QStringLiteral("Use in network: %1, zoom-in mode: %2, full screen: %3")
                  .arg(YesNo(setting.UseNetwork), YesNo(setting.UseZoomInMode), YesNo(setting.OpenInFullScreen)));
    PrintLine(QStringLiteral("Play movie music: %1, gallery music: %2, keyboard: %3")
                  .arg(YesNo(setting.UseSWFMusic), YesNo(setting.UseGalleryMusic), YesNo(setting.AllowKeyboard)));
    const QString logo = project.Logo->FileName.isEmpty() ? QStringLiteral("no file") : project.Logo->FileName;
    // When the logo is in use but has no file name, this prints "no file"; when it is not in use,
    // "not shown".
    PrintLine(QStringLiteral("Logo: %1").arg(project.Logo->UseLogo ? logo : QStringLiteral("not shown")));
}

// Gives the same project facts as ShowProject, plus each gallery's description and every item's
// file, type, title and description. The JSON keeps raw values: play and loop types stay numbers,
// and an unused logo becomes an empty string.
QJsonObject ProjectJson(const TKPProject &project)
{
    QJsonArray galleries;
    for (int i = 0; i < project.Galleries->Count(); ++i) {
        const TGalleryProj &gallery = *project.Galleries->Items(i);
        QJsonArray items;
        for (int j = 0; j < gallery.Contents->Count(); ++j) {
            const TContentProj &item = *gallery.Contents->Items(j);
            items.append(QJsonObject{{"file", item.FileName},
                                     {"type", item.FileType},
                                     {"title", item.Title},
                                     {"description", item.Description}});
        }
        // "index" is the same zero-based number that ShowProject prints for the gallery.
        galleries.append(QJsonObject{{"index", i},
                                     {"name", gallery.Name},
                                     {"description", gallery.Description},
                                     {"template", gallery.Template->FileName},
                                     {"musicTracks", gallery.Musics->Count()},
                                     {"items", items}});
    }
    const TGallerySettingProj &setting = *project.Setting;
    return {{"project", project.ProjectFileName},
            {"lastPublishedByVersion", project.Version},
            {"exportFile", project.ExportFile},
            {"galleries", galleries},
            {"movieMusicTracks", project.Musics->Count()},
            {"movieWidth", setting.SWFWd},
            {"movieHeight", setting.SWFHt},
            {"photoQuality", setting.PhotoQuality},
            {"thumbnailWidth", setting.ThumbnailWidth},
            {"playType", setting.PlayType},
            {"loopType", setting.LoopType},
            {"logo", project.Logo->UseLogo ? project.Logo->FileName : QString()}};
}

// The lost files as the lost-files dialog lists them; --drop removes them as its Delete does and saves.
int CheckProject(const QString &fileName, bool drop)
{
    TKPProject project;
    LoadProjectFile(project, fileName, TAppPaths::FromApplication().InstallDir());
    const QStringList lines = LostFileLines(project);
    for (const QString &line : lines)
        PrintLine(line);
    // Without --drop the exit code tells the result: 0 when nothing is lost, 1 when at least one
    // line was printed.
    if (!drop)
        return lines.isEmpty() ? 0 : 1;
    // The lock is taken only once it is certain the project will be written, after the listing.
    // With --drop the command returns 0 even when files were lost.
    LockProjectForWriting(fileName);
    DeleteLostFiles(project);
    project.Save();
    return 0;
}

int RunProject(QStringList args)
{
    const bool json = TakeJsonOption(args);
    const QString action = args.value(0);
    // --json is accepted only for "show" and "settings"; with any other action the usage error is
    // raised before anything is read.
    if (json && action != QLatin1String("show") && action != QLatin1String("settings"))
        throw EUsage();
    if (action == QLatin1String("new") && args.size() == 2) {
        // The lock is taken before the file is written, so a project held open elsewhere is
        // refused without --force and nothing is written.
        LockProjectForWriting(args[1]);
        TKPProject project;
        SetStartValues(project, TAppPaths::FromApplication());
        project.SaveToFile(args[1]);
        return 0;
    }
    if (action == QLatin1String("resave") && args.size() == 3) {
        // Only the output file is locked; the input is only read.
        LockProjectForWriting(args[2]);
        TKPProject project;
        project.LoadFromFile(args[1]);
        project.SaveToFile(args[2]);
        return 0;
    }
    // "check" takes either the file alone or the file followed by exactly "--drop"; any other
    // third word falls through to the usage error.
    if (action == QLatin1String("check") && (args.size() == 2 || (args.size() == 3 && args[2] == "--drop")))
        return CheckProject(args[1], args.size() == 3);
    if (action == QLatin1String("show") && args.size() == 2) {
        TKPProject project;
        project.LoadFromFile(args[1]);
        if (json)
            PrintJson(ProjectJson(project));
        else
            ShowProject(project);
        return 0;
    }
    // Everything after "set" goes to RunProjectSet unchanged, so that function checks its own
    // argument count.
    if (action == QLatin1String("set"))
        return RunProjectSet(args.mid(1));
    if (action == QLatin1String("settings"))
        return RunProjectSettings(args.mid(1), json);
    throw EUsage();
}

const TCliRegistration registration(
    {"project",
     "new OUT.kp | resave IN.kp OUT.kp | show IN.kp [--json] | check IN.kp [--drop] | set PROJECT.kp SETTING VALUE | "
     "settings PROJECT.kp [--json]",
     "Writes a new project, loads and saves a project again, summarises one, lists its lost files (exit 1 when any; "
     "--drop removes them and saves), changes one of its settings (a value out of the setting's range is refused "
     "with the range), or lists every setting of the project and its galleries with its value and range",
     &RunProject});
} // namespace
