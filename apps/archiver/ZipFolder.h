#pragma once

#include <QString>

// Writes `archive` holding `folder` (relative to the current folder, or absolute) as its top-level folder
// with everything in it: UTF-8 names, deflated, pictures, sound and video that are already compressed
// stored as they are. A link given as `folder` is followed; links inside it are left out. The archive replaces an old
// one only when complete; raises with the reason on any failure.
void ZipFolder(const QString &folder, const QString &archive);
