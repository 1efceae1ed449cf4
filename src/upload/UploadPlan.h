#pragma once

#include "FolderManifest.h"

#include <QStringList>

// What an upload does, in order: the files to send and then the remote files to remove.
struct TUploadPlan
{
    QStringList Sends;
    QStringList Removals;
    qint64 SendBytes = 0;
};

// A page shows the other files, so it goes up after them: the HTML pages, the XML texts and the scripts
// that read them.
bool IsPageFile(const QString &path);

// Sends the files of `local` that `uploaded` lacks or holds otherwise, pictures and other files first and
// the pages last (the top folder's pages at the very end), then removes what `uploaded` lists and `local`
// no longer has.
TUploadPlan PlanUpload(const TFolderManifest &local, const TFolderManifest &uploaded);
