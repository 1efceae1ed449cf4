#pragma once

#include "ui/SkinnedDialog.h"

#include <QMap>

class IPrompt;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class TKPProject;

// The project's player settings: output size, play and loop mode, pixel sizes, visible buttons.
// Edits the project's setting node in place, and only on OK.
class TSettingsForm : public TSkinnedDialog
{
    Q_OBJECT
public:
    TSettingsForm(const TAppPaths &paths, IPrompt &prompt, TKPProject &project, QWidget *parent = nullptr);

    // The recommended width:height ratio the check box keeps.
    QSize Ratio() const { return FRatio; }
    void btnOKClick();

private:
    void BuildControls();
    QWidget *OutputGroup();
    QWidget *PlayGroup();
    QWidget *LoopGroup();
    QWidget *PixelsGroup();
    QWidget *ButtonsGroup();
    QWidget *OptionGroup(const QString &caption, QWidget *control);
    QCheckBox *AddCheck(const QString &name, const QString &caption);
    void Fill();
    void Store();
    void WidthChanged();
    void HeightChanged();
    void KeepRatioClicked();
    // to := from x numerator div denominator.
    void FollowSide(const QLineEdit &from, QLineEdit &to, int numerator, int denominator);

    IPrompt &FPrompt;
    TKPProject &FProject;
    QSize FRatio{4, 3};
    bool FLinking = false;
    QLineEdit *edtSwfWd = nullptr;
    QLineEdit *edtSwfHt = nullptr;
    QCheckBox *cbxKeepAspectRatio = nullptr;
    QRadioButton *rbManualPlay = nullptr;
    QRadioButton *rbAutoPlay = nullptr;
    QRadioButton *rbNoLoop = nullptr;
    QRadioButton *rbLoopCurGallery = nullptr;
    QRadioButton *rbLoopAllGallery = nullptr;
    QComboBox *cbxPhotoQuality = nullptr;
    QComboBox *cbxThumbnailPixels = nullptr;
    QMap<QString, QCheckBox *> FChecks;
};

// Shows the dialog modally; QDialog::Accepted when the settings were stored.
int RunGallerySettings(const TAppPaths &paths, IPrompt &prompt, TKPProject &project, QWidget *parent = nullptr);
