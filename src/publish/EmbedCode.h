#pragma once

#include <QString>

// The HTML code that shows a published folder, uploaded beside a web page, inside that page: an inline frame
// of the folder's own page with the stage size. The folder name goes in escaped, for the address and for HTML.
QString EmbedCode(const QString &folderName, int width, int height);
