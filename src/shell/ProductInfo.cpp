#include "ProductInfo.h"

#include "Version.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>

QString VersionLabelText()
{
    return QStringLiteral("Version: ") + QString::fromLatin1(PictavoVersionText);
}

QString ReadHelpPage(const QString &urlConfigFile)
{
    if (!QFileInfo::exists(urlConfigFile))
        return HomePageUrl;
    const QSettings settings(urlConfigFile, QSettings::IniFormat);
    const QString page = settings.value(QStringLiteral("CorvaneURL/HelpPage")).toString().trimmed();
    // Only a web address is handed to the browser; anything else falls back to the home page.
    const QUrl url(page, QUrl::StrictMode);
    const bool isWeb =
        url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
    return isWeb ? page : HomePageUrl;
}
