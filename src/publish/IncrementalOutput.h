#pragma once

#include "ItemInputKey.h"
#include "PublishManifest.h"

#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class TContentProj;
struct TItemFileSettings;

// A folder publish goes into a staging folder inside the output folder, and only a complete run moves it
// into place. The files of an earlier publish of the same project there are kept for every item whose inputs
// did not change, so only changed items are made again.
class TIncrementalOutput
{
public:
    // Reads the manifest in `outputFolder` (with a trailing separator). One that is damaged or names another
    // project is not used: every item is made again and nothing of the folder is removed. The manifest holds
    // the project and the sources by `identity`; `workingFolder` holds the copies the project's load made.
    TIncrementalOutput(const QString &outputFolder, const QString &project, const TPublishIdentity &identity,
                       const QString &workingFolder);

    // Item `number`'s files: the earlier publish's, kept where they are, when the item's inputs are those
    // they were made from and they are as that publish left them; otherwise made by WriteItemFiles in
    // `stagingFolder` + `resRelative`. Returns the files written into the staging folder (none for kept
    // ones). Safe on several threads.
    QStringList ItemFiles(const TContentProj &item, int number, const QString &stagingFolder,
                          const QString &resRelative, const TItemFileSettings &settings);

    // True, and the file is kept, when the earlier publish wrote these bytes at `relative` and the file is as
    // it left it. Safe on several threads.
    bool KeepUnchanged(const QString &relative, const QByteArray &data);

    // Moves every file of the staging folder into the output folder, but for those whose bytes the output
    // folder already holds there, so tools that copy by file time see only what changed; removes the earlier
    // publish's files this publish no longer has (those still as that publish wrote them) and writes the
    // manifest last. On a failure the manifest describes what the folder then holds.
    void Commit(const QString &stagingFolder);

    bool UsesEarlierPublish() const { return FEarlier.has_value(); }

private:
    bool Intact(const TManifestItem &item) const;
    void CheckMovable(const QStringList &files, const QStringList &folders) const;
    void RemoveStaleFiles(const TPublishManifest &next, const QSet<QString> &folders) const;
    TPublishManifest WhatIsThere(const TPublishManifest &next, const QStringList &committed) const;
    void CommitFile(const QString &stagingFolder, const QString &relative, TPublishManifest &next);

    QString FFolder;
    QString FProject;
    std::optional<TPublishManifest> FEarlier;
    TSourceHashes FSources;
    QMutex FLock;
    std::map<QString, TManifestItem> FItems;
    QSet<QString> FKept;
};
