#pragma once

#include <QString>

// The HTML code that embeds the published movie in a web page, with CR LF line ends. The movie name goes
// in escaped, and each value only at its own places.
QString EmbedCode(const QString &movieFileName, int width, int height);
