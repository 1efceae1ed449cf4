#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>

// The tool's help text; its manual page is made from it, so both always say the same.
void PrintHelp(FILE *out);

// `text` broken into lines of at most `width` characters, each after `indent` spaces.
QStringList WrapText(const QString &text, int indent, int width = 80);
