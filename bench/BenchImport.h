#pragma once

// The item import as both import benchmarks run it.
#include "model/KPProject.h"
#include "model/WorkingFolder.h"
#include "session/ItemImport.h"

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace Bench {
// One import of every file into an empty gallery of a new project, in a new working folder; exits on a failure.
inline void ImportIntoNewProject(const QStringList &files, int parallel)
{
    QTemporaryDir working;
    TKPProject project;
    project.Galleries->Add()->Name = QStringLiteral("Bench");
    PrepareProjectWorkingFolder(project, working.path());
    TItemImport import(project, 0, files, {QString(), working.path()}, parallel);
    const TImportResult result = import.Run();
    if (result.Failed() || result.Added != files.size()) {
        for (const TImportFailure &failure : result.Failures)
            std::fprintf(stderr, "Import failed at %s: %s\n", qPrintable(failure.Entry), qPrintable(failure.Error));
        std::exit(1);
    }
}
} // namespace Bench
