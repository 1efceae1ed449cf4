/*
 * Parses a whole number within a range and raises Exception with the range in the message. The
 * field version also focuses the field and selects its text before passing the same exception on.
 */
#include "IntegerField.h"

#include "support/Exceptions.h"

#include <QLineEdit>

int IntegerTextValue(const QString &text, int low, int high)
{
    bool ok = false;
    // Spaces around the number are ignored, so " 12 " reads as 12, but the error message quotes
    // the text untrimmed.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw Exception(
            QStringLiteral("'%1' is not a whole number. The allowed range is %2 to %3.").arg(text).arg(low).arg(high));
    if (value < low || value > high)
        throw Exception(QStringLiteral("%1 is outside the allowed range of %2 to %3.").arg(value).arg(low).arg(high));
    return value;
}

int IntegerFieldValue(QLineEdit &field, int low, int high)
{
    try {
        return IntegerTextValue(field.text(), low, high);
    } catch (const Exception &) {
        field.setFocus();
        field.selectAll();
        throw;
    }
}
