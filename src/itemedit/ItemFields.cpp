/*
 * Converts between a stored gallery item and the editor's field values. ItemFieldsOf reads an item
 * into fields, and WriteItemFields checks them and writes them back; each undoes the other's line
 * breaks, colour order and empty link.
 */
#include "ItemFields.h"

#include "model/KPProject.h"
#include "model/LinkTarget.h"
#include "platform/IUtils.h"

#include <QStringList>
#include <QUrl>

namespace {
const QString TextLinkValue = QStringLiteral("textLink");
const QString FileLinkValue = QStringLiteral("fileLink");
constexpr int MaxFontSize = 1000;

// The text is trimmed first, so " 12 " gives 12, while "12.5", "-1" and "1001" are refused with
// the field's name in the message.
int FontSize(const QString &text, const QString &field)
{
    bool ok = false;
    const int size = text.trimmed().toInt(&ok);
    if (!ok || size < 0 || size > MaxFontSize)
        throw EItemFieldError(QStringLiteral("The %1 must be a whole number from 0 to %2; \"%3\" is not.")
                                  .arg(field)
                                  .arg(MaxFontSize)
                                  .arg(text));
    return size;
}

// The published player opens the address: only web pages and mail are let through.
QString StoredLink(const QString &text)
{
    const QString link = text.trimmed();
    // The placeholder that ItemFieldsOf shows for an empty link is stored as no link.
    if (link.isEmpty() || link == EmptyLinkText)
        return {};
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A web address needs a host and a mail address a path; text with no scheme has an empty
    // scheme and is refused.
    const bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
    const bool mail = scheme == QLatin1String("mailto") && !url.path().isEmpty();
    if (!url.isValid() || !(web || mail))
        throw EItemFieldError(
            QStringLiteral("The link \"%1\" cannot be used: give a web address (http:// or https://) or a mail "
                           "address (mailto:).")
                .arg(link));
    return link;
}

// Any other stored value, "original" or empty included, shows as Keep original.
TAspectChoice AspectChoiceOf(const QString &value)
{
    if (value == QLatin1String("16:9"))
        return TAspectChoice::SixteenByNine;
    if (value == QLatin1String("4:3"))
        return TAspectChoice::FourByThree;
    return TAspectChoice::KeepOriginal;
}
} // namespace

TItemFields ItemFieldsOf(const TContentProj &item)
{
    TItemFields fields;
    fields.Title = item.Title;
    // Stored descriptions use CRLF line ends, while the editor works with "\n"; WriteItemFields
    // puts CRLF back.
    fields.Description = QString(item.Description).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    fields.TitleColor = SwapRedBlue(item.TitleColor);
    fields.DescriptionColor = SwapRedBlue(item.DescriptionColor);
    fields.TitleSize = QString::number(item.TitleSize);
    fields.DescriptionSize = QString::number(item.DescriptionSize);
    fields.TextLink = item.LinkType == TextLinkValue;
    fields.LinkTo = item.URL.isEmpty() ? EmptyLinkText : item.URL;
    fields.CurrentWindow = !OpensNewWindow(item.URLTarget);
    // A duration type other than "video" or "custom" leaves Duration empty, so the commit keeps
    // the stored duration.
    if (item.DurationType == QLatin1String("video"))
        fields.Duration = TDurationChoice::VideoLength;
    else if (item.DurationType == QLatin1String("custom"))
        fields.Duration = TDurationChoice::Custom;
    // Milliseconds become seconds, so 2500 shows as 2.5.
    fields.CustomSeconds = item.Duration / 1000.0;
    fields.Aspect = AspectChoiceOf(item.AspectRatio);
    return fields;
}

void WriteItemFields(const TItemFields &fields, TContentProj &item)
{
    // All three checks run before the first assignment, so a raised error writes nothing.
    const int titleSize = FontSize(fields.TitleSize, QStringLiteral("title font size"));
    const int descriptionSize = FontSize(fields.DescriptionSize, QStringLiteral("description font size"));
    const QString link = StoredLink(fields.LinkTo);
    item.Title = fields.Title;
    item.Description = fields.Description.split(QLatin1Char('\n')).join(QLatin1String("\r\n"));
    item.TitleColor = SwapRedBlue(fields.TitleColor);
    item.DescriptionColor = SwapRedBlue(fields.DescriptionColor);
    item.TitleSize = titleSize;
    item.DescriptionSize = descriptionSize;
    item.URL = link;
    item.URLTarget = fields.CurrentWindow ? SameWindowTarget : NewWindowTarget;
    item.LinkType = fields.TextLink ? TextLinkValue : FileLinkValue;
}

QString AspectRatioText(TAspectChoice choice)
{
    switch (choice) {
    case TAspectChoice::FourByThree:
        return QStringLiteral("4:3");
    case TAspectChoice::SixteenByNine:
        return QStringLiteral("16:9");
    case TAspectChoice::KeepOriginal:
        break;
    }
    // KeepOriginal, and any value outside the enum, give "original".
    return QStringLiteral("original");
}
