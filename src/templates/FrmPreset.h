#pragma once

#include "ui/SkinnedDialog.h"

class QLabel;
class QRadioButton;
class TKPProject;

// Chooses how the published galleries present their items: zoom-in (a click shows the item large) or
// thumbnail (a click follows the item's file). The choice is remembered at once; OK also sets every
// gallery and item to it.
class TPresetForm : public TSkinnedDialog
{
    Q_OBJECT
public:
    TPresetForm(const TAppPaths &paths, TKPProject &project, QWidget *parent = nullptr);

    void btnOKClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *Panel(const QString &caption, const QString &pictureName, const QString &pictureFile, QRadioButton *choice,
                   QLabel *&picture);
    void Choose(bool zoomIn);

    TKPProject &FProject;
    QRadioButton *rbUseZoomInMode = nullptr;
    QRadioButton *rbUseThumbnailMode = nullptr;
    QLabel *ImgZoomIn = nullptr;
    QLabel *ImgThumbnail = nullptr;
};

// Sets every gallery's big-item option and every item's link to the presentation.
void ApplyPresentation(TKPProject &project, bool zoomIn);
