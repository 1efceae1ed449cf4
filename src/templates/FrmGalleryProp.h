#pragma once

#include "ui/SkinnedDialog.h"

class IPrompt;
class QLineEdit;
class QPlainTextEdit;
class TKPProject;
class TSkinButton;

// Asks for a gallery's name and description. For an existing gallery (index >= 0) a new name
// also moves its working folder and the paths into it; the caller stores Name and Description.
class TGalleryPropForm : public TSkinnedDialog
{
    Q_OBJECT
public:
    TGalleryPropForm(const TAppPaths &paths, IPrompt &prompt, TKPProject &project, int galleryIndex,
                     const QString &name, const QString &description, QWidget *parent = nullptr);

    const QString &ResultName() const { return FName; }
    const QString &ResultDescription() const { return FDescription; }

    void btnOKClick();
    // Cancel and the close button bring back the values the dialog started with.
    void reject() override;

private:
    // Empty when the name may be used; otherwise the message for the user.
    QString NameProblem(const QString &name) const;

    IPrompt &FPrompt;
    TKPProject &FProject;
    int FGalleryIndex;
    QString FWorkingFolder;
    QString FName;
    QString FDescription;
    const QString FInitialName;
    const QString FInitialDescription;
    QLineEdit *FNameEdit;
    QPlainTextEdit *FDescriptionEdit;
};

struct TGalleryPropResult
{
    int ModalResult = 0; // QDialog::Accepted or QDialog::Rejected
    QString Name;
    QString Description;
};

// Shows the dialog modally and returns when it closes.
TGalleryPropResult RunGalleryProperties(const TAppPaths &paths, IPrompt &prompt, TKPProject &project, int galleryIndex,
                                        const QString &name, const QString &description, QWidget *parent = nullptr);
