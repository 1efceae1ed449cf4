#pragma once

#include <QString>

// The installation folder and the working folder a publish reads from, each with a trailing separator.
struct TPublishFolders
{
    QString InstallDir;
    QString WorkingFolder;
};
