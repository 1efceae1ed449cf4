#include "BrowserPlayerPage.h"

#include <QFileInfo>

namespace {
QString HtmlText(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;"));
}
} // namespace

QString BrowserPlayerPage(const QString &pageTemplate, const QString &movieFileName, int stageWidth, int stageHeight)
{
    QString page = pageTemplate;
    page.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    page.replace(QLatin1String("Pictavo-Title"), HtmlText(QFileInfo(movieFileName).completeBaseName()));
    page.replace(QLatin1String("My Gallery.swf"), HtmlText(movieFileName));
    page.replace(QLatin1String("800tag"), QString::number(stageWidth));
    page.replace(QLatin1String("600tag"), QString::number(stageHeight));
    page.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return page;
}
