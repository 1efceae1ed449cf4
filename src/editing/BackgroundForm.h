#pragma once

#include "ui/SkinnedDialog.h"

class IFileDialogs;
class IPrompt;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TBackgroundProj;
class TColorEdit;
class TConfig;
class TKPProject;
class TZelTrackbar;

// What the background dialogs work with.
struct TBackgroundContext
{
    const TAppPaths &Paths;
    IPrompt &Prompt;
    TConfig &Config;
    IFileDialogs &FileDialogs;
    QObject *MainWindow; // receives the message that a background changed
    TKPProject &Project;
};

// The shared body of the gallery and movie background dialogs: colour, optional picture file, fill
// type and transparency of one background node, and the working copy of the picture.
class TBackgroundForm : public TSkinnedDialog
{
    Q_OBJECT
public:
    // The file edit's button: chooses a picture starting in the remembered photo folder.
    void btnBgFileClick();
    // Enables the file edit; a checked box with no file opens the file choice at once.
    void cbBgFileClick();

protected:
    // `galleryIndex` -1 edits the movie background.
    TBackgroundForm(const TBackgroundContext &context, int galleryIndex, const QString &labelEnd,
                    QWidget *parent = nullptr);

    TBackgroundProj &Background() const { return FBackground; }
    // Shows the node; change reactions are held back meanwhile.
    void Fill();
    // Stores the shown values and the picture's working copy, then tells the main window; false (with a
    // message) when the file is no usable picture, in which case nothing is stored.
    bool Store();
    bool Loading() const { return FLoading; }
    // The gallery that changed, or -1 for the movie.
    virtual void Notify(int galleryIndex) = 0;
    // After the node was stored; the gallery dialog copies it to the other galleries.
    virtual void Stored() {}

    const TBackgroundContext FContext;
    const int FGalleryIndex;
    TColorEdit *ceBgColor = nullptr;
    QCheckBox *cbBgFile = nullptr;
    QLineEdit *btnBgFile = nullptr;
    QRadioButton *rbTile = nullptr;
    QRadioButton *rbCenter = nullptr;
    QRadioButton *rbStretch = nullptr;
    QRadioButton *rbFillMax = nullptr;
    TZelTrackbar *tbAlpha = nullptr;
    QLabel *pnlHintTime = nullptr;

private:
    void BuildControls(const QString &labelEnd);
    QString ChosenFillType() const;
    void MoveHint();
    void EnableFile(bool enabled);

    QWidget *FBrowse = nullptr;
    TBackgroundProj &FBackground;
    bool FLoading = false;
};
