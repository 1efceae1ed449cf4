#pragma once

#include "platform/AppPaths.h"
#include "support/AppConfig.h"

#include <QString>

// The user's own folders, each with a trailing separator.
struct TUserFolders
{
    QString Documents;
    QString Pictures;

    static TUserFolders FromSystem();

    QString ProjectFolder() const { return Documents + QStringLiteral("Corvane/Pictavo Project"); }
    QString OutputFolder() const { return Documents + QStringLiteral("Corvane/Pictavo Output"); }
};

// "Corvane", "Corvane/Pictavo Project" and "Corvane/Pictavo Output" in the documents folder.
void CreateUserFolders(const TUserFolders &folders);
// The values a new "app.cfg" starts with.
TConfigDefaults DefaultConfigValues(const TAppPaths &paths, const TUserFolders &folders);
