#pragma once

#include <QString>

// The text of the exception being handled: our own message, a library's what(), or a fixed text for
// anything else. Only valid inside a catch block.
QString CurrentErrorText();
