#pragma once

#include <QString>

// Whole-text decimal integer; anything else raises EConvertError with the text in the message.
int TextToInteger(const QString &text);
