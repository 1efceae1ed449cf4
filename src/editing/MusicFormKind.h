#pragma once

#include "platform/Prompt.h"

#include <QString>

class TAudiosProj;
class TGallerySettingProj;
class TKPProject;
class TSerialNode;

// Where the gallery music dialog and the movie music dialog differ; everything else they share.
struct TMusicFormKind
{
    QString Title;       // as designed
    bool TitleByGallery; // replaced on showing by "Gallery Setting - " and the gallery's name
    QString UseName, UseCaption;
    QString GroupName, ListName;
    QString InfoText;
    int DesignVolume;
    // How a file that cannot be read is told: the gallery dialog prefixes the reason, the movie dialog shows it
    // plainly under "Information".
    TPromptKind ErrorKind;
    bool PrefixedErrors;
    bool TGallerySettingProj::*UseSetting;
    bool TGallerySettingProj::*LoopSetting;
    TAudiosProj &(*Tracks)(TKPProject &project, int galleryIndex);
    // What Cancel brings back after a change.
    TSerialNode &(*BackedUp)(TKPProject &project, int galleryIndex);
};

extern const TMusicFormKind GalleryMusicKind;
extern const TMusicFormKind MovieMusicKind;
