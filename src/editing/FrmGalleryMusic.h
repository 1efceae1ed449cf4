#pragma once

#include "MusicForm.h"

// The music of one gallery, played while that gallery is shown.
class TGalleryMusicForm : public TMusicForm
{
    Q_OBJECT
public:
    TGalleryMusicForm(TMusicFormServices services, TKPProject &project, int galleryIndex, QWidget *parent = nullptr)
        : TMusicForm(GalleryMusicKind, std::move(services), project, galleryIndex, parent)
    {
    }
};
