#pragma once

#include <QString>
#include <QStringList>

// The export types, by the index the end of a run reports.
inline const QStringList ExportTypeNames = {
    QStringLiteral("ExportType_SWF"),  QStringLiteral("ExportType_EXE"),   QStringLiteral("ExportType_ZIP"),
    QStringLiteral("ExportType_HTML"), QStringLiteral("ExportType_EMAIL"), QStringLiteral("ExportType_SCR"),
};
inline const QString ExportTypeSWF = ExportTypeNames[0];
inline const QString ExportTypeEXE = ExportTypeNames[1];
inline const QString ExportTypeSCR = ExportTypeNames[5];

// -1 for a text that names no export type.
inline int ExportTypeIndex(const QString &name)
{
    return int(ExportTypeNames.indexOf(name));
}

// The types whose publish ends as one file (a program or an archive) packed from the published folder.
inline bool IsSingleFileType(const QString &name)
{
    const int index = ExportTypeIndex(name);
    return index == 1 || index == 2 || index == 4 || index == 5;
}

// The types whose output plays in a browser (folder, ZIP, HTML page, e-mail); the rest play natively.
inline bool CarriesBrowserPlayer(const QString &name)
{
    return name != ExportTypeEXE && name != ExportTypeSCR;
}

// One publish request; the thread and the publisher each keep their own copy.
struct TExportFlag
{
    QString ExportType = ExportTypeSWF;
    bool Preview = false;
    // Single-file types: the name of the published folder inside the package (a ZIP's top folder); the
    // output folder's name when empty.
    QString PackagedFolderName = {};
};
