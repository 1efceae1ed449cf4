#include "IntegerField.h"

#include "support/Exceptions.h"

#include <QLineEdit>

int IntegerTextValue(const QString &text, int low, int high)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < low || value > high)
        throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(text));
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
