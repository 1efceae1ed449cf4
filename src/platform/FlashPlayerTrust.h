#pragma once

#include <QDir>
#include <QString>

// The user's Flash Player trust file below the given home folder.
QString FlashPlayerTrustFile(const QString &homeFolder = QDir::homePath());

// Trusts the folder above `folder` by adding it as a line of the trust file (CR LF after each line),
// unless the file already trusts it or a folder above it.
void AddFlashPlayerTrust(const QString &trustFile, const QString &folder);
