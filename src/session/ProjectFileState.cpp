/*
 * Captures a project file's size, modification time and a hash of its bytes. It then compares a
 * remembered capture with the file on disk, hashing again only when the size still matches but the
 * time has moved.
 */
#include "ProjectFileState.h"

#include "support/FileHash.h"
#include "support/FileStamp.h"

std::optional<TProjectFileState> ReadProjectFileState(const QString &projectFile)
{
    const std::optional<TFileStamp> stamp = RegularFileStamp(projectFile, true);
    if (!stamp)
        return std::nullopt;
    try {
        return TProjectFileState{stamp->Size, stamp->Modified, Sha256OfFile(projectFile)};
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

bool ChangedOnDisk(const QString &projectFile, const std::optional<TProjectFileState> &remembered)
{
    const std::optional<TFileStamp> stamp = RegularFileStamp(projectFile, true);
    if (!stamp)
        return false;
    if (!remembered || stamp->Size != remembered->Size)
        return true;
    if (stamp->Modified == remembered->Modified)
        return false;
    // Touched, or written again with the same bytes: only other bytes are a change a save would drop.
    const std::optional<TProjectFileState> now = ReadProjectFileState(projectFile);
    // A file that can no longer be read at this point also counts as changed.
    return !now || now->Hash != remembered->Hash;
}
