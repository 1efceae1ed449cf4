#pragma once

#include <QLockFile>
#include <QString>

// One publish at a time into an output folder: a lock file in the user's state folder, named by a hash of
// the folder's path, so the output folder itself gets nothing of it. Held for the whole run; a lock whose
// program has ended is taken over.
class TOutputFolderLock
{
public:
    // Raises EInOutError saying so when another publish into the folder holds it.
    TOutputFolderLock(const QString &stateDir, const QString &outputFolder);

private:
    QLockFile FLock;
};
