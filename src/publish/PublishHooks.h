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
