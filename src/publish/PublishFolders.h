#pragma once

#include <QString>

// The installation folder and the working folder a publish reads from, and the user's state folder, where
// the publish keeps what it must not leave in the output folder; each with a trailing separator. Without a
// state folder the running program's own is used.
struct TPublishFolders
{
    QString InstallDir;
    QString WorkingFolder;
    QString StateDir = {};
};
