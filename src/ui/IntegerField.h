#pragma once

#include <QString>

class QLineEdit;

// The value of a whole-number field within low..high. A text that is no whole number, or a number
// outside the range, raises with a message that gives the allowed range, and puts the focus there.
int IntegerFieldValue(QLineEdit &field, int low, int high);
// The same for a text without a field (an editable combo's text).
int IntegerTextValue(const QString &text, int low, int high);
