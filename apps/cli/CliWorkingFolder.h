#pragma once

#include <QString>
#include <QStringList>

// A new folder under the temporary folder that outlives the run, because the saved project refers to the
// files in it. `purpose` becomes part of its name.
QString NewWorkingFolder(const QString &purpose);

// Names a folder made by NewWorkingFolder on standard output, after the command's result.
void PrintWorkingFolder(const QString &folder);

// Removes "NAME VALUE" from the arguments and returns VALUE as given; empty without the option.
QString TakeOption(QStringList &args, const QString &name);

// Removes "--work DIR" from the arguments and returns DIR as given; empty without the option.
QString TakeWorkOption(QStringList &args);
