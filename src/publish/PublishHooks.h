#pragma once

#include <QString>
#include <functional>
#include <map>

class TKPProject;

// What a packaging step gets: the finished output folder and the publisher's own copy of the project,
// whose export file and stream positions it may set.
struct TPublishedFolder
{
    TKPProject &Project;
    QString ExportFile;
    QString OutputFolder; // with a trailing separator
    QString InstallDir;
    QString WorkingFolder;
    // The user's folder that gets the packaged file, with a trailing separator. For the single-file types
    // the published folder is this run's own, inside a scratch folder that goes at the end of the run.
    QString PackageFolder;
    // Single-file types: the run's scratch folder, with a trailing separator, for partly written packages.
    QString ScratchFolder;
    // True once the run is asked to stop; a packaging step that waits polls it.
    std::function<bool()> StopRequested;
};

using TPublishStep = std::function<void(const TPublishedFolder &folder)>;

// Steps that other parts of the program add to a publish; all empty by default.
struct TPublishHooks
{
    // By export type name, the step after the folder is complete. "ExportType_SWF" needs none; any other
    // type without one fails the run before anything is written.
    std::map<QString, TPublishStep> Packaging;
    // Export types EXE and SCR: makes the projector tail beside the player movie.
    TPublishStep ProjectorTail;
    // After every file of the published folder, the browser player's included, is written and before
    // packaging (publish runs only).
    TPublishStep FolderWritten;
};
