#pragma once

#include "model/LostFiles.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class TKPProject;

// One publish of a project loaded into a working folder, as the publish command and make run it.
struct TCliPublishRequest
{
    QString ProjectFile;   // names the packaged folder of single-file types
    QString ExportFile;    // absolute
    QString Type;          // swf, exe, zip, html or scr
    QString WorkingFolder; // with a trailing separator
    bool Preview = false;
};

struct TCliPublishResult
{
    QString ExportFile;
    QString Type;
    QStringList WrittenFiles;    // relative to the export file's folder, sorted
    int Galleries = 0;           // published, the empty ones left out
    int Items = 0;               // published, the left-out ones not counted
    QList<TLeftOutItem> LeftOut; // items whose files cannot be read
    double Seconds = 0;
};

// The export type named on the command line (swf, exe, ...) as the publisher names it; raises for others.
QString ExportTypeName(const QString &type);

// Prepares the working folder (galleries' folders, player movies) and publishes with a console progress bar;
// Ctrl+C stops it. Empty galleries and items whose files cannot be read are named on standard error and left out.
// Raises with the reason on failure.
TCliPublishResult PublishProject(TKPProject &project, const TCliPublishRequest &request);

// The result as the publish command prints it: the export file, or with --json every fact of it.
void PrintPublishResult(const TCliPublishResult &result, bool json);
QJsonObject PublishResultJson(const TCliPublishResult &result);
