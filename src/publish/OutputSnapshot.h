#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// What an output folder held before a run wrote anything, so that a run that does not complete takes back
// what it added, and only that: files the user had there stay, replaced or not.
class TOutputSnapshot
{
public:
    // Lists everything below `folder` without following links; notes the folders up to it that are missing.
    explicit TOutputSnapshot(const QString &folder);

    // Removes the files, links and (emptied) folders below the folder that were not there before.
    void RemoveAddedEntries() const;
    // Removes the folder and those above it that the run made, as far as they are empty.
    void RemoveMadeFolders() const;

private:
    QString FFolder;
    QSet<QString> FEntries; // relative to the folder
    QStringList FMissing;   // the folder and its missing parents, innermost first
};
