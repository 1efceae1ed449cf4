#pragma once

#include <QString>

// --force: a command takes the lock of a project another running program holds.
void SetTakeProjectLocks(bool take);
// Locks a project file the command is about to write until the command ends, as the program does while the
// project is open. Raises Exception naming the holder when another running program holds it, unless --force.
void LockProjectForWriting(const QString &projectFile);
