#pragma once

#include "BackgroundForm.h"

// The movie background of the project. OK always stores and tells the main window; Cancel stores nothing.
class TSWFBackgroundFrom : public TBackgroundForm
{
    Q_OBJECT
public:
    TSWFBackgroundFrom(const TBackgroundContext &context, QWidget *parent = nullptr);

    void btnOKClick();

protected:
    void Notify(int galleryIndex) override;
};

// Shows the dialog modally and returns its result.
int ShowMovieBackground(const TBackgroundContext &context, QWidget *parent = nullptr);
