/*
 * Builds an inline-frame snippet that shows a published folder's index page at the given size.
 */
#include "EmbedCode.h"

#include "BrowserPlayerOutput.h"

#include <QUrl>

QString EmbedCode(const QString &folderName, int width, int height)
{
    // Percent-encoding comes first, so "A&B" becomes "A%26B/index.html". The HTML escaping below
    // then guards the attribute.
    const QString page =
        QString::fromLatin1(QUrl::toPercentEncoding(folderName)) + QLatin1Char('/') + BrowserPlayerIndexPage;
    return QStringLiteral("<iframe src=\"%1\" width=\"%2\" height=\"%3\" title=\"%4\" style=\"border: 0\" "
                          "allow=\"autoplay; fullscreen\" allowfullscreen></iframe>")
        .arg(page.toHtmlEscaped(), QString::number(width), QString::number(height), folderName.toHtmlEscaped());
}
