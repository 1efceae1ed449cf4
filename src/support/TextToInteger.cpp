/*
 * Parses the text with QString::toInt and raises EConvertError quoting the text when that fails.
 */
#include "TextToInteger.h"

#include "Exceptions.h"

int TextToInteger(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}
