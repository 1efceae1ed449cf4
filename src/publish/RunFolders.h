#pragma once

#include <QByteArray>
#include <QString>

// A publish keeps its work in progress in hidden folders of its own inside the output folder (the staging
// folder of a folder publish, the scratch folder of a packaged one). Each gets a marker file naming the run,
// so what a run ended by a signal or a crash leaves there is known as the program's and goes at the next
// publish into the folder.
inline const QString RunMarkerName = QStringLiteral(".pictavo-run");

// A new id for a run.
QByteArray NewRunId();
// Writes the marker into the run's folder. Raises EInOutError.
void MarkRunFolder(const QString &folder, const QByteArray &runId);
// Removes what earlier runs left in `outputFolder`: hidden folders named as the runs name them that hold a
// run's marker, and the manifest's temporary files. Only while this run holds the folder's lock, so no run
// that left them is still at work.
void RemoveLeftOverRunFiles(const QString &outputFolder);
