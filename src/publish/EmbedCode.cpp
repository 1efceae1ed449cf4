#include "EmbedCode.h"

#include <QStringList>

namespace {
QString Params(const QString &movie, const QString &indent)
{
    const QList<std::pair<QString, QString>> params{
        {QStringLiteral("movie"), movie},
        {QStringLiteral("quality"), QStringLiteral("high")},
        {QStringLiteral("wmode"), QStringLiteral("transparent")},
        {QStringLiteral("bgcolor"), QStringLiteral("0")},
        {QStringLiteral("allowScriptAccess"), QStringLiteral("always")},
        {QStringLiteral("allowFullScreen"), QStringLiteral("true")},
        {QStringLiteral("swfversion"), QStringLiteral("9.0.45.0")},
    };
    QStringList lines;
    for (const auto &[name, value] : params)
        lines << QStringLiteral("%1<param name=\"%2\" value=\"%3\" />").arg(indent, name, value);
    return lines.join(QStringLiteral("\r\n"));
}
} // namespace

QString EmbedCode(const QString &movieFileName, int width, int height)
{
    const QString movie = movieFileName.toHtmlEscaped();
    const QString size = QStringLiteral("width=\"%1\" height=\"%2\"").arg(width).arg(height);
    const QStringList lines{
        QStringLiteral("<object id=\"FlashID\" classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" ") + size +
            QStringLiteral(">"),
        Params(movie, QStringLiteral("  ")),
        QStringLiteral(
            "  <!-- This param tag prompts users with Flash Player 6.0 r65 and higher to download the latest "
            "version of Flash Player. Delete it if you don't want users to see the prompt. -->"),
        QStringLiteral("  <!-- Next object tag is for non-IE browsers. So hide it from IE using IECC. -->"),
        QStringLiteral("  <!--[if !IE]>-->"),
        QStringLiteral("  <object type=\"application/x-shockwave-flash\" data=\"") + movie + QStringLiteral("\" ") +
            size + QStringLiteral(">"),
        QStringLiteral("  <!--<![endif]-->"),
        Params(movie, QStringLiteral("    ")),
        QStringLiteral("    <!-- The browser displays the following alternative content for users with Flash Player "
                       "6.0 and older. -->"),
        QStringLiteral("    <div>"),
        QStringLiteral("      <h4>Content on this page requires a newer version of Adobe Flash Player.</h4>"),
        QStringLiteral("      <p><a href=\"https://get.adobe.com/flashplayer/\"><img "
                       "src=\"https://www.adobe.com/images/shared/download_buttons/get_flash_player.gif\" "
                       "alt=\"Get Adobe Flash player\" width=\"112\" height=\"33\" /></a></p>"),
        QStringLiteral("    </div>"),
        QStringLiteral("  <!--[if !IE]>-->"),
        QStringLiteral("  </object>"),
        QStringLiteral("  <!--<![endif]-->"),
        QStringLiteral("</object>"),
    };
    return lines.join(QStringLiteral("\r\n"));
}
