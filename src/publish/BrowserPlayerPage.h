#pragma once

#include <QString>

// The page that starts the browser player, made from the page template of the installation folder:
// "Pictavo-Title" becomes the movie's name without its extension, "My Gallery.swf" the movie's file
// name, "800tag" and "600tag" the stage width and height. The names go in escaped, so a file name can
// never add markup to the page. Lines end with CR LF.
QString BrowserPlayerPage(const QString &pageTemplate, const QString &movieFileName, int stageWidth, int stageHeight);
