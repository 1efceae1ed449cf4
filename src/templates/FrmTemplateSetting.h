#pragma once

#include "ui/SkinnedDialog.h"

#include <memory>

class IPrompt;
class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class TColorEdit;
class TKPProject;
class TSkinButton;
class TTemplateProj;
struct TTemplateSupport;

// The template options of one gallery. Apply stores them and asks the main window to reload the
// live preview; Cancel brings back the template as it was at opening (and the preview with it).
class TTemplateSettingForm : public TSkinnedDialog
{
    Q_OBJECT
public:
    // `mainWindow` receives the message that the gallery's template changed.
    TTemplateSettingForm(const TAppPaths &paths, IPrompt &prompt, QObject *mainWindow, TKPProject &project,
                         int galleryIndex, QWidget *parent = nullptr);
    ~TTemplateSettingForm() override;

    void btnAppyClick();
    void btnOKClick();
    void reject() override;

private:
    void BuildControls();
    QWidget *EffectGroup();
    QWidget *ScrollingGroup();
    QWidget *CountGroup();
    QWidget *ChoiceGroup(const QString &caption, QRadioButton *first, QRadioButton *second);
    void Fill();
    void ApplySupport(const TTemplateSupport &support);
    void WatchChanges();
    void Store();
    // Stores, or shows why a field was refused and returns false.
    bool TryStore();
    void Applied();
    void Notify();

    IPrompt &FPrompt;
    QObject *FMainWindow;
    TTemplateProj &FTemplate;
    std::unique_ptr<TTemplateProj> FBackup;
    bool FApplied = false;
    QCheckBox *cbxUseLight = nullptr;
    QCheckBox *cbxUsePhotoFrame = nullptr;
    TColorEdit *cePhotoFrameColor = nullptr;
    QRadioButton *rbDragMove = nullptr;
    QRadioButton *rbMouseMove = nullptr;
    QRadioButton *rbAutoMove = nullptr;
    QLineEdit *EdtHCount = nullptr;
    QLineEdit *EdtVCount = nullptr;
    QRadioButton *rbAutoCycleItem = nullptr;
    QRadioButton *rbKeepEmpty = nullptr;
    QRadioButton *rbShowReflection = nullptr;
    QRadioButton *rbDontShowReflection = nullptr;
    QRadioButton *rbShowBigItem = nullptr;
    QRadioButton *rbUnShowBigItem = nullptr;
    TSkinButton *btnAppy = nullptr;
};

// Shows the dialog modally and returns its result.
int RunTemplateSettings(const TAppPaths &paths, IPrompt &prompt, QObject *mainWindow, TKPProject &project,
                        int galleryIndex, QWidget *parent = nullptr);
