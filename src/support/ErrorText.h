#pragma once

#include <QString>

// The text of the exception being handled: our own message, a library's what(), or a fixed text for
// anything else. Only valid inside a catch block.
QString CurrentErrorText();

class QIODevice;

// Why a write that took fewer bytes than asked failed: the device's own error, else the system's `errorNumber` read
// right after the write (a disk that fills up midway takes part of a write and refuses the rest without the device
// noting an error: "No space left on device"), else "not all data could be written".
QString ShortWriteText(const QIODevice &device, int errorNumber);
