#pragma once

#include <QString>
#include <QUrl>

// A link from a gallery file made safe to hand to the desktop: only web and mail addresses are
// opened; a bare word gets the web scheme; anything else (files, programs, scripts) gives an empty URL.
QUrl SafeLinkUrl(const QString &link);
