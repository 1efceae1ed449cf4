#pragma once

#include "BackgroundForm.h"

class TSkinButton;

// One gallery's background. Apply stores and tells the main window; OK applies what is not yet
// applied; Cancel keeps what was applied. "Apply to all galleries" gives every other gallery the
// same background whenever the values are stored.
class TGalleryBackgroundFrom : public TBackgroundForm
{
    Q_OBJECT
public:
    TGalleryBackgroundFrom(const TBackgroundContext &context, int galleryIndex, QWidget *parent = nullptr);

    void btnAppyClick();
    void btnOKClick();

protected:
    void Notify(int galleryIndex) override;
    void Stored() override;

private:
    void WatchChanges();
    void Changed();

    TSkinButton *btnAppy = nullptr;
    QCheckBox *cbxApplyToAll = nullptr;
};

// Shows the dialog modally and returns its result.
int ShowGalleryBackground(const TBackgroundContext &context, int galleryIndex, QWidget *parent = nullptr);
