/*
 * Checks a link from a gallery file and returns it as a URL only when its scheme is http, https or
 * mailto; otherwise it returns an empty URL.
 */
#include "PlayerLinks.h"

QUrl SafeLinkUrl(const QString &link)
{
    const QString text = link.trimmed();
    if (text.isEmpty())
        return {};
    QUrl url = QUrl::fromUserInput(text);
    // Only a mailto link may lack a host here.
    if (!url.isValid() || (url.host().isEmpty() && url.scheme() != QLatin1String("mailto")))
        return {};
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("mailto"))
        return {};
    return url;
}
