/*
 * Fills the installation's page template with what a published show tells browsers and search
 * engines. PageFactsOf reads gallery.xml for the first usable gallery thumbnail, the descriptions
 * and the names. When no description exists it falls back to the title followed by the names.
 * BrowserPlayerPage then swaps the template's placeholder words for these facts, the movie name
 * and the stage size, escaping each text for HTML. The template is handled with LF line ends and
 * turned back to CR LF at the end.
 */
#include "BrowserPlayerPage.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <pugixml.hpp>

namespace {
QString HtmlText(const QString &text)
{
    // toHtmlEscaped does not cover the single quote, so it is added here for attribute values
    // written in single quotes: "it's" becomes "it&#39;s".
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

// Search engines show about this much of a description.
constexpr int DescriptionLength = 300;

QString Simplified(const char *text)
{
    // simplified collapses runs of spaces and line breaks into one space and trims the ends: " a\n
    // b " becomes "a b".
    return QString::fromUtf8(text).simplified();
}

// A relative address of a file below the page, each part escaped; "" for anything else.
QString AddressBelowPage(const QString &published)
{
    // Applies the same path rules as the publish, so a thumbnail on the web or outside the folder
    // gives no image.
    const QString path = QDir::cleanPath(QString(published.trimmed()).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (path.isEmpty() || path == QLatin1String(".") || QDir::isAbsolutePath(path) || path.contains(QLatin1Char(':')) ||
        path == QLatin1String("..") || path.startsWith(QLatin1String("../")))
        return {};
    QStringList parts = path.split(QLatin1Char('/'));
    // Each segment is percent-encoded on its own, so the slashes stay separators: "My Trip/thumb
    // 1.jpg" becomes "My%20Trip/thumb%201.jpg".
    for (QString &part : parts)
        part = QString::fromLatin1(QUrl::toPercentEncoding(part));
    return parts.join(QLatin1Char('/'));
}

QString UserLanguage()
{
    const QLocale locale = QLocale::system();
    // The C locale carries no real language tag, so "en" stands in. Any other locale gives its BCP
    // 47 name, such as "de" or "pt-BR".
    return locale.language() == QLocale::C ? QStringLiteral("en") : locale.bcp47Name();
}
} // namespace

TPageFacts PageFactsOf(const QByteArray &galleryXml, const QString &title)
{
    TPageFacts facts;
    facts.Language = UserLanguage();
    QStringList descriptions;
    QStringList names;
    pugi::xml_document doc;
    // If gallery.xml does not parse, no image, description or names are found, and the description
    // becomes the title alone.
    if (doc.load_buffer(galleryXml.constData(), size_t(galleryXml.size())))
        for (const pugi::xml_node gallery : doc.child("corvane").child("galleries").children("gallery")) {
            // A gallery whose thumbnail path is rejected gives "", so a later gallery's thumbnail
            // can still fill the image.
            if (facts.Image.isEmpty())
                facts.Image = AddressBelowPage(QString::fromUtf8(gallery.child("thumb").text().as_string()));
            const QString description = Simplified(gallery.child("description").text().as_string());
            if (!description.isEmpty())
                descriptions << description;
            const QString name = Simplified(gallery.child("name").text().as_string());
            if (!name.isEmpty())
                names << name;
        }
    QString text = descriptions.join(QLatin1Char(' '));
    if (text.isEmpty())
        text = names.isEmpty() ? title : title + QStringLiteral(": ") + names.join(QStringLiteral(", "));
    // Over 300 characters, the first 299 are kept, trailing spaces are trimmed and an ellipsis is
    // added, so the result never exceeds 300.
    if (text.size() > DescriptionLength)
        text = text.left(DescriptionLength - 1).trimmed() + QChar(0x2026);
    facts.Description = text;
    return facts;
}

QString BrowserPlayerPage(const QString &pageTemplate, const QString &movieFileName, int stageWidth, int stageHeight,
                          const TPageFacts &facts)
{
    QString page = pageTemplate;
    // Working in LF lets the line pattern below match whole lines, whichever line ends the
    // template used.
    page.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // With no image, every line that mentions the image placeholder is deleted along with its
    // newline. This happens before the replacements, so no empty image reference remains.
    if (facts.Image.isEmpty())
        page.remove(
            QRegularExpression(QStringLiteral("^[^\n]*Pictavo-Image[^\n]*\n"), QRegularExpression::MultilineOption));
    page.replace(QLatin1String("Pictavo-Title"), HtmlText(QFileInfo(movieFileName).completeBaseName()));
    page.replace(QLatin1String("Pictavo-Description"), HtmlText(facts.Description));
    page.replace(QLatin1String("Pictavo-Image"), HtmlText(facts.Image));
    page.replace(QLatin1String("pictavo-lang"), HtmlText(facts.Language));
    page.replace(QLatin1String("My Gallery.swf"), HtmlText(movieFileName));
    // The stage sizes are plain numbers, so they need no escaping.
    page.replace(QLatin1String("800tag"), QString::number(stageWidth));
    page.replace(QLatin1String("600tag"), QString::number(stageHeight));
    page.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return page;
}
