/*
 * Copies gallery_full.xml over gallery.xml when it exists. Then it points the project's export
 * file at preview.swf and writes that file from kpw/kpwn.swf at the project's stage width and
 * height.
 */
#include "PreviewFiles.h"

#include "Workspace.h"
#include "model/KPProject.h"
#include "publish/MovieStageSize.h"
#include "support/WholeFile.h"

#include <QFile>

void PreparePreviewFiles(const TWorkspace &workspace, TKPProject &project, IPrompt &prompt)
{
    const QString fullXml = workspace.File(QStringLiteral("gallery_full.xml"));
    // Without the full form, gallery.xml is left as it is.
    if (QFile::exists(fullXml))
        ReplaceFileWithCopy(fullXml, workspace.File(QStringLiteral("gallery.xml")));
    project.ExportFile = workspace.File(QStringLiteral("preview.swf"));
    CopyMovieWithStageSize(workspace.File(QStringLiteral("kpw/kpwn.swf")), project.ExportFile, project.Setting->SWFWd,
                           project.Setting->SWFHt, prompt);
}
