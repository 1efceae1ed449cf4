#pragma once

#include "MusicForm.h"

// The movie's own music, played whatever gallery is shown.
class TSWFMusicForm : public TMusicForm
{
    Q_OBJECT
public:
    TSWFMusicForm(TMusicFormServices services, TKPProject &project, QWidget *parent = nullptr)
        : TMusicForm(MovieMusicKind, std::move(services), project, -1, parent)
    {
    }
};
