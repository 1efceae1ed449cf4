#pragma once

#include <QIcon>
#include <QString>

// Writes "ico.ico" and "autorun.inf" (naming exeName) into `folder`. The icon is a copy of iconSource,
// or the program's own icon when that file is missing.
void WriteAutorunFiles(const QString &folder, const QString &exeName, const QString &iconSource,
                       const QIcon &programIcon = {});
