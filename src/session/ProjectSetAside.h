#pragma once

#include <QString>
#include <memory>

class TKPProject;
class TProjectSession;
class TWorkingFolderClaim;

// The safety net of an open: the session's project and its working folder are set aside while another project
// loads, and put back unless the new one is kept, so an open that is cancelled or fails leaves the project as it
// was, on screen and on disk. The working folder keeps its path (the editor, the players and the items refer to
// it): its files move to a folder claimed beside it and back.
class TProjectSetAside
{
public:
    // Moves the working folder's files aside and gives the session an empty working folder and a fresh,
    // unmodified project. Raises EInOutError, with nothing changed, when the files cannot be moved.
    explicit TProjectSetAside(TProjectSession &session);
    // Unless kept: waits for the jobs let go, drops the new working folder and project, and puts the old ones
    // back with their modified flag and gallery choice.
    ~TProjectSetAside();
    TProjectSetAside(const TProjectSetAside &) = delete;
    TProjectSetAside &operator=(const TProjectSetAside &) = delete;

    // The session's new project stays: the old working folder's files are removed.
    void Keep();

private:
    void PutBack();

    TProjectSession &FSession;
    std::unique_ptr<TWorkingFolderClaim> FAside;
    std::unique_ptr<TKPProject> FProject;
    bool FModified = false;
    int FGalleryIndex = 0;
    bool FKept = false;
};
