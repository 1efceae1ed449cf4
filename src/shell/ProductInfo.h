#pragma once

#include <QString>

// The maker's and the product's names and web endpoints.
inline const QString ProductName = QStringLiteral("Pictavo");
inline const QString ProductTitle = QStringLiteral("Corvane Pictavo");
inline const QString HomePageUrl = QStringLiteral("https://pictavo.example.org/");
inline const QString DownloadPageUrl = QStringLiteral("https://pictavo.example.org/download");
inline const QString SupportMail = QStringLiteral("support@pictavo.example.org");

// "Version: " and the three-part program version.
QString VersionLabelText();
// The help page named by "URL.cfg" ([CorvaneURL] HelpPage), or the home page when it is not there.
QString ReadHelpPage(const QString &urlConfigFile);
// The download page named by "URL.cfg" ([CorvaneURL] DownloadPage), or ours when it is not there.
QString ReadDownloadPage(const QString &urlConfigFile);
