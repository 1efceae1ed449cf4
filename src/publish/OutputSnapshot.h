#pragma once

#include <QString>
#include <QStringList>

// The folders up to an output folder that are missing before a run, so that a run that does not complete
// takes back the folders it made, and only those.
class TOutputSnapshot
{
public:
    // Notes the folder and those above it that are missing.
    explicit TOutputSnapshot(const QString &folder);

    // Removes the folder and those above it that the run made, as far as they are empty.
    void RemoveMadeFolders() const;

private:
    QStringList FMissing; // the folder and its missing parents, innermost first
};
