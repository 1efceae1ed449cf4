#pragma once

#include <QString>
#include <vector>

class TKPProject;

struct TGalleryRenaming
{
    QString OldName;
    QString NewName;
};

// A project file may hold gallery names that cannot be folder names, that the working folder reserves or
// that an earlier gallery already has (letter case ignored); under such a name a gallery would share or
// leave its folder. Each of them gets a free safe name made from its old one; the first gallery of a
// name keeps it. Returns the renamings in gallery order; the galleries' files are not moved.
std::vector<TGalleryRenaming> RepairGalleryNames(TKPProject &project);

// The message telling the user which galleries were renamed; empty when none.
QString GalleryRenamingMessage(const std::vector<TGalleryRenaming> &renamings);
