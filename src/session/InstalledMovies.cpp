/*
 * Repoints a project's template and preloader movies at the current installation. For each
 * gallery's template, and then for the project's preloader, a stored file name that is blank or
 * still exists is kept. Otherwise the code takes the name's last parts, "category/name" for
 * templates and just the name for preloaders, and checks that the parts just before them match the
 * expected install sub-folder. It then uses the same path under `installDir` if a regular file is
 * there.
 */
#include "InstalledMovies.h"

#include "model/KPProject.h"
#include "platform/InstallationFiles.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {
// The stored name's last `depth` parts, whichever separator it was written with.
QString Tail(const QString &fileName, int depth)
{
    // The pattern is compiled once and splits on both separators, so names stored with either
    // separator yield the same parts. Empty parts from doubled or trailing separators are skipped.
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QStringList parts = fileName.split(separators, Qt::SkipEmptyParts);
    // With fewer parts than asked for, the result is empty, which FindInstalled treats as no
    // match.
    return parts.size() < depth ? QString() : parts.mid(parts.size() - depth).join(QLatin1Char('/'));
}

// The installed copy of a movie stored as `<folder><tail>` elsewhere.
void FindInstalled(QString &fileName, const QString &installDir, const QString &folder, int depth)
{
    if (fileName.trimmed().isEmpty() || QFileInfo::exists(fileName))
        return;
    const QString tail = Tail(fileName, depth);
    // The longer tail takes one extra part for each "/" in `folder` and must begin with that
    // folder, letter case ignored. A stored name that does not sit under the expected install
    // sub-folder is left as stored.
    if (tail.isEmpty() ||
        !Tail(fileName, depth + folder.count(QLatin1Char('/'))).startsWith(folder, Qt::CaseInsensitive))
        return;
    const QString installed = installDir + folder + tail;
    // The name is replaced only when the installed copy is a regular file; otherwise the stored
    // name stays.
    if (QFileInfo(installed).isFile())
        fileName = installed;
}
} // namespace

void FindInstalledMovies(TKPProject &project, const QString &installDir)
{
    for (int g = 0; g < project.Galleries->Count(); ++g)
        FindInstalled(project.Galleries->Items(g)->Template->FileName, installDir, InstallationFiles::TemplateFolder,
                      2);
    FindInstalled(project.Preloader->fileName, installDir, InstallationFiles::PreloaderFolder, 1);
}
