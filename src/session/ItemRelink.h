#pragma once

#include "ItemImport.h"

#include "platform/Prompt.h"

#include <QList>
#include <QString>

class TKPProject;

// One item of a project: its gallery and its place there.
struct TItemPlace
{
    int Gallery = -1;
    int Item = -1;

    bool operator==(const TItemPlace &) const = default;
};

// A missing item and the file that replaces its lost one.
struct TItemRelink
{
    TItemPlace Place;
    QString File;
};

// The other missing items (local ones, see IsMissingItem) whose file names `folder` holds, gallery by gallery,
// each with the file found there. Letter case counts, as in file names.
QList<TItemRelink> MissingItemsIn(const TKPProject &project, const QString &folder, const QString &workingFolder,
                                  const TItemPlace &except);

// The question whether the other missing items found in `folder` follow the one replaced: Yes relinks them all.
TPromptRequest RelinkAllQuestion(const QString &folder, qsizetype count);

// Points every item at its new file and rebuilds its working copy and thumbnail from it in the working folder,
// as opening the project does; its other fields stay. Raises with the reason when the rebuild fails.
void RelinkItems(TKPProject &project, const QList<TItemRelink> &relinks, const TImportFolders &folders);
