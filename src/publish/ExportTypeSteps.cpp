/*
 * Registers the HTML type's page step, which writes a browser page for the published movie, and
 * combines it with the packaging steps into the hook set a publish runs.
 */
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
    // For a movie "my.show.swf", completeBaseName gives "my.show", so the page is "my.show.html".
    WriteBrowserPlayerPage(output, movie.completeBaseName() + QStringLiteral(".html"));
}

void AddExportTypeSteps(TPublishHooks &hooks)
{
    // try_emplace leaves any step already registered under this name in place.
    hooks.Packaging.try_emplace(ExportTypeNames[3], WriteHtmlPage);
}

TPublishHooks ExportHooks(TPackagingMessage message)
{
    TPublishHooks hooks = PackagingHooks(std::move(message));
    AddExportTypeSteps(hooks);
    return hooks;
}
