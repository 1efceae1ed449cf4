#include "ExportTypeSteps.h"
#include "BrowserPlayerOutput.h"
#include "ExportFlag.h"

#include "model/KPProject.h"

#include <QFileInfo>

void WriteHtmlPage(const TPublishedFolder &folder)
{
    const QFileInfo movie(folder.ExportFile);
    const TBrowserPlayerOutput output{folder.InstallDir, folder.OutputFolder, movie.fileName(),
                                      folder.Project.Setting->SWFWd, folder.Project.Setting->SWFHt};
    WriteBrowserPlayerPage(output, movie.completeBaseName() + QStringLiteral(".html"));
}

void AddExportTypeSteps(TPublishHooks &hooks)
{
    hooks.Packaging.try_emplace(ExportTypeNames[3], WriteHtmlPage);
    const auto archive = hooks.Packaging.find(ExportTypeNames[2]);
    if (archive != hooks.Packaging.end())
        hooks.Packaging.try_emplace(ExportTypeNames[4], archive->second);
}

TPublishHooks ExportHooks(TPackagingMessage message)
{
    TPublishHooks hooks = PackagingHooks(std::move(message));
    AddExportTypeSteps(hooks);
    return hooks;
}
