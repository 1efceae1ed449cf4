#pragma once

#include "support/Exceptions.h"

#include <QString>
#include <optional>

class TContentProj;

// A value the item editor refuses before anything of the item is written; the text is for the user.
class EItemFieldError : public Exception
{
    using Exception::Exception;
};

enum class TAspectChoice { KeepOriginal, FourByThree, SixteenByNine };
enum class TDurationChoice { Custom, VideoLength };

// What the item editor's controls show of one item, in the controls' own terms.
struct TItemFields
{
    QString Title;
    QString Description;     // lines joined with "\n"
    unsigned TitleColor = 0; // blue-green-red, as the colour pickers hold it
    unsigned DescriptionColor = 0;
    QString TitleSize;
    QString DescriptionSize;
    bool TextLink = true;
    QString LinkTo;
    bool CurrentWindow = true;
    // Empty for a duration type no control shows ("music"): such an item keeps its duration.
    std::optional<TDurationChoice> Duration;
    double CustomSeconds = 3.0;
    TAspectChoice Aspect = TAspectChoice::KeepOriginal;
};

inline const QString EmptyLinkText = QStringLiteral("http://");

TItemFields ItemFieldsOf(const TContentProj &item);
// Checks every field first (sizes whole numbers from 0 to 1000, a link the published player may open) and raises
// EItemFieldError naming the first bad one; then writes title, description, colours, sizes, link and target.
void WriteItemFields(const TItemFields &fields, TContentProj &item);
// "original", "4:3" or "16:9".
QString AspectRatioText(TAspectChoice choice);
