// Photos per second of re-loading a project (working copy 800 x 600 and thumbnail per photo rebuilt, paths
// rewritten) against the import of the same photos into an empty gallery, measured in the same run.
// Usage: bench_project_load [JPEG_FOLDER] [ROUNDS]   (default /tmp/anchors/data/jpg, 3 rounds)
#include "model/KPProject.h"
#include "model/WorkingFolder.h"
#include "session/ItemImport.h"
#include "session/ProjectLoad.h"

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

using namespace Bench;

namespace {
void Fail(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

// The galleries are cleared first, so the project holds only this gallery. Success is judged only
// by the count of added items.
void Import(TKPProject &project, const QStringList &files, const QString &working)
{
    project.Galleries->Clear();
    project.Galleries->Add()->Name = QStringLiteral("Bench");
    PrepareProjectWorkingFolder(project, working);
    TItemImport import(project, 0, files, {QString(), working});
    if (import.Run().Added != files.size())
        Fail(QStringLiteral("The import failed."));
}

// The load must end as Finished; any other end stops the program.
void Load(TKPProject &project, const QString &working)
{
    TProjectLoadThread load(project, {QString(), working});
    if (load.Run() != TLoadEnd::Finished)
        Fail(QStringLiteral("The load failed."));
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList files = PhotoSet(argc, argv);
    const int rounds = Rounds(argc, argv);
    std::printf("%lld photos from %s, median of %d rounds\n", qlonglong(files.size()),
                qPrintable(QFileInfo(files.first()).path()), rounds);
    std::vector<double> imports;
    std::vector<double> loads;
    // Each round has a fresh project and fresh temporary folders, so neither job reuses files made
    // in an earlier round; the folders go away at the end of each pass.
    for (int round = 0; round < rounds; ++round) {
        QTemporaryDir working;
        TKPProject project;
        imports.push_back(Seconds([&] { Import(project, files, working.path() + QStringLiteral("/")); }));
        QTemporaryDir again;
        // The load is given a folder other than the import's, so it rebuilds every working copy
        // and thumbnail rather than finding them already there.
        loads.push_back(Seconds([&] { Load(project, again.path() + QStringLiteral("/")); }));
    }
    const double importRate = double(files.size()) / Median(imports);
    const double loadRate = double(files.size()) / Median(loads);
    std::printf("%-40s %10s %12s\n", "job", "photos/s", "of import");
    std::printf("%-40s %10.1f %11.0f%%\n", "import, two entries at a time", importRate, 100.0);
    // The load rate is shown as a share of the import rate: 20 photos/s imported and 30 loaded
    // print 150%.
    std::printf("%-40s %10.1f %11.0f%%\n", "project load, two steps at a time", loadRate, 100 * loadRate / importRate);
    std::printf("peak memory (this process): %.1f MiB\n", double(PeakKiB()) / 1024);
    return 0;
}
