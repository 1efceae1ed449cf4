#pragma once

#include "model/ItemOrder.h"

#include <QString>
#include <QStringList>
#include <vector>

class TKPProject;

// A folder that make turns into a gallery, with the pictures and videos it holds directly.
struct TSourceFolder
{
    QString Path;      // absolute, clean
    QString Name;      // the gallery's name when make creates it
    QStringList Files; // absolute, sorted by name
};

// An entry make did not take and why: a name not valid in the system's encoding, a pipe or device, a link that
// leads nowhere, a folder that cannot be read or that a link leads to a second time.
struct TSkippedEntry
{
    QString Path; // absolute; bytes not valid in the system's encoding written as \xNN
    QString Reason;
};

struct TSourceScan
{
    std::vector<TSourceFolder> Sources;
    std::vector<TSkippedEntry> Skipped;
};

// INPUT_FOLDER itself when it holds media directly (named `topName`, or after the folder when empty), then
// each of its sub-folders that does, by name. Hidden files and folders are passed over, and so are the `skipped`
// folders (the output and the project's companion folder, whose pictures are the program's own) and files that
// are not media. A folder is taken once: a link to one already taken (a loop to the input folder itself) is
// skipped. Entries that look like media or folders but cannot be taken are listed as skipped. Raises when the
// folder does not exist or cannot be read.
TSourceScan ScanSourceFolders(const QString &inputFolder, const QString &topName, const QStringList &skipped);

// What make does with one source folder after MatchGalleries.
struct TGalleryPlan
{
    TSourceFolder Source;
    int Gallery = -1;     // the gallery made from it before; -1: a new one is made
    QStringList NewFiles; // its files that no item of that gallery shows yet, in name order
};

struct TMatchResult
{
    std::vector<TGalleryPlan> Plans;
    QStringList RemovedItems;     // files of items taken out because the file is gone
    QStringList RemovedGalleries; // names of galleries taken out because their folder is gone
};

// Brings an existing project in line with the folders under `inputFolder`: a gallery belongs to the folder its
// first item from there lies in (whatever the gallery is called now); items whose file below `inputFolder` is
// gone are removed, and so are galleries left without items whose folder holds no media any more. Galleries and
// items from elsewhere stay as they are, as do the titles, order and settings the user gave.
TMatchResult MatchGalleries(TKPProject &project, const QString &inputFolder, const std::vector<TSourceFolder> &sources);

// Sorts the gallery's items by `order` when those in `existing` still stand in that order (as make left them);
// otherwise the user has arranged them, and only the items after them, the ones just added, are sorted.
void OrderItems(TKPProject &project, int gallery, int existing, TItemOrder order);

// A name for a new gallery from `wanted` that is a valid folder name no gallery uses.
QString FreeGalleryName(const TKPProject &project, const QString &wanted);
