#pragma once

#include <QJsonObject>
#include <QStringList>

// Removes "--json" from the arguments; true when it was there.
bool TakeJsonOption(QStringList &args);

// Prints the object on standard output as one indented JSON document.
void PrintJson(const QJsonObject &object);
