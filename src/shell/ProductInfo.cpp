/*
 * Builds the version label and picks the help and download web pages. Each page is read from an
 * INI file when that file exists, and is used only when it holds an http or https address;
 * otherwise the built-in page is returned.
 */
#include "ProductInfo.h"

#include "Version.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>

QString VersionLabelText()
{
    return QStringLiteral("Version: ") + QString::fromLatin1(PictavoVersionText);
}

namespace {
QString ReadWebPage(const QString &urlConfigFile, const QString &key, const QString &fallback)
{
    // A missing config file gives the built-in page without opening QSettings.
    if (!QFileInfo::exists(urlConfigFile))
        return fallback;
    const QSettings settings(urlConfigFile, QSettings::IniFormat);
    // The key sits in the CorvaneURL group. Surrounding spaces are trimmed, so a value padded with
    // blanks still parses as an address. A missing key reads as an empty string.
    const QString page = settings.value(QStringLiteral("CorvaneURL/") + key).toString().trimmed();
    // Only a web address is handed to the browser; anything else falls back to ours.
    const QUrl url(page, QUrl::StrictMode);
    // An empty value or one with an ftp or file scheme fails this test, so the fallback is
    // returned instead.
    const bool isWeb =
        url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
    return isWeb ? page : fallback;
}
} // namespace

QString ReadHelpPage(const QString &urlConfigFile)
{
    return ReadWebPage(urlConfigFile, QStringLiteral("HelpPage"), HomePageUrl);
}

QString ReadDownloadPage(const QString &urlConfigFile)
{
    return ReadWebPage(urlConfigFile, QStringLiteral("DownloadPage"), DownloadPageUrl);
}
