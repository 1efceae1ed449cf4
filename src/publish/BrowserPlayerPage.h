#pragma once

#include <QByteArray>
#include <QString>

// What the page tells search engines and link previews about the show.
struct TPageFacts
{
    QString Description;
    QString Image; // the address of the first gallery's thumbnail below the page; may be empty
    QString Language = QStringLiteral("en"); // of the texts, as a BCP 47 tag
};

// The facts of a published folder from its "gallery.xml": the galleries' descriptions (else their names
// after the show's title) and the first gallery thumbnail that lies in the folder; the language is the user's.
TPageFacts PageFactsOf(const QByteArray &galleryXml, const QString &title);

// The page that starts the browser player, made from the page template of the installation folder:
// "Pictavo-Title" becomes the movie's name without its extension, "My Gallery.swf" the movie's file
// name, "800tag" and "600tag" the stage width and height, "Pictavo-Description", "Pictavo-Image" and
// "pictavo-lang" the facts (a line naming an image that is missing goes). The texts go in escaped, so a
// name can never add markup to the page. Lines end with CR LF.
QString BrowserPlayerPage(const QString &pageTemplate, const QString &movieFileName, int stageWidth, int stageHeight,
                          const TPageFacts &facts = {});
