#pragma once

#include "ItemCommit.h"
#include "ItemSnapshot.h"
#include "ui/SkinnedDialog.h"

#include <QSet>
#include <functional>

class IPrompt;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class TContentProj;
class TElidedLabel;
class TFlashView;
class TGalleryProj;
class TKPProject;
class TPictureView;
class TSkinButton;
class TVideoPreview;
class TZelTrackbar;

// The item editor: edits the items of one gallery one at a time, with a preview of each. Previous, Next and OK
// store the item shown; Cancel drops only the changes of the item shown, its turns and thumbnails included.
// Thumbnails taken or turned here, and put back by Cancel, are announced to `messageTarget` at once.
class TPhotoEditForm : public TSkinnedDialog
{
    Q_OBJECT
public:
    TPhotoEditForm(const TAppPaths &paths, IPrompt &prompt, QObject *messageTarget, TKPProject &project,
                   int galleryIndex, int itemIndex, QWidget *parent = nullptr);
    ~TPhotoEditForm() override;

    int CurrentIndex() const { return FIndex; }
    // The items whose fields or files this dialog changed.
    const QSet<int> &ChangedItems() const { return FChanged; }
    TVideoPreview *VideoPreview() const { return pnlVideoPre; }

    void btnPreClick();
    void btnNextClick();
    void btnOKClick();
    void btnSetThumbClick();
    // Replace File…: the chosen file becomes the item's, and the gallery's other missing items whose files that
    // folder holds may follow it. Kept on Cancel, as the working copies are made anew.
    void ReplaceFileClick();
    // The file dialog of Replace File…, opened in the folder given; empty when cancelled.
    void SetFileChooser(std::function<QString(const QString &folder)> choose) { FChooseFile = std::move(choose); }
    // A quarter turn of the picture: -1 to the left, +1 to the right.
    void TurnPicture(int quarterTurns);
    void reject() override;

private:
    void BuildPreview(QWidget *parent);
    QWidget *BuildProperties(QWidget *parent);
    QGroupBox *BuildTitleGroup(QWidget *parent);
    QGroupBox *BuildLinkGroup(QWidget *parent);
    QGroupBox *BuildDurationGroup(QWidget *parent);
    QGroupBox *BuildRatioGroup(QWidget *parent);
    void BuildButtons();

    TContentProj &Item() const;
    void ShowItem(int index);
    void ShowPicture();
    void ShowMissing();
    void ShowMovie();
    void PlayVideo();
    void LoadFields();
    TItemFields ReadFields() const;
    // False when the item could not be stored; the user has been told why.
    bool Commit();
    void Move(int step);
    void DurationClicked();
    void AspectClicked();
    void ItemFilesChanged();
    // The shown item as it was shown, its files included.
    void RestoreShownItem();

    void VideoOpened(qint64 durationMs);
    void VideoPosition(qint64 positionMs);
    void SeekPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);
    void SeekReleased();
    void SeekToBar();
    void UpdateVideoButtons();

    TAppPaths FPaths;
    IPrompt &FPrompt;
    QObject *FMessageTarget;
    TKPProject &FProject;
    int FGalleryIndex;
    TGalleryProj &FGallery;
    int FIndex;
    bool FSeeking = false;
    bool FPlayingBeforeSeek = false;
    bool FDurationChosen = false;
    QSet<int> FChanged;
    TItemSnapshot FShown;
    std::function<QString(const QString &folder)> FChooseFile;
    QMetaObject::Connection FSeekChange;

    TElidedLabel *lbInfoFile = nullptr;
    QStackedWidget *pnlPhoto = nullptr;
    QScrollArea *sbPhotoBox = nullptr;
    TPictureView *imgPreview = nullptr;
    TFlashView *SWF = nullptr;
    QWidget *pnlVideo = nullptr;
    TVideoPreview *pnlVideoPre = nullptr;
    TZelTrackbar *tbVideo = nullptr;
    QPushButton *btnPlayVideo = nullptr;
    QPushButton *btnStopVideo = nullptr;
    QLabel *lbCurTime = nullptr;
    QLabel *lbTotalTime = nullptr;
    QWidget *pnlRotate = nullptr;

    QGroupBox *gbTitle = nullptr;
    QLineEdit *edtCaption = nullptr;
    QPlainTextEdit *mmDescrip = nullptr;
    QPushButton *ceTitle = nullptr;
    QPushButton *ceDescrip = nullptr;
    QLineEdit *edtTitleSize = nullptr;
    QLineEdit *edtDescriptionSize = nullptr;
    QGroupBox *gbox = nullptr;
    QRadioButton *rbAsTextLink = nullptr;
    QRadioButton *rbAsFileLink = nullptr;
    QLineEdit *edtLinkTo = nullptr;
    QComboBox *cbxTarget = nullptr;
    QCheckBox *cbxApplyLinkToAll = nullptr;
    QGroupBox *gbDuration = nullptr;
    QRadioButton *rbCustomTime = nullptr;
    QRadioButton *rbVideoLength = nullptr;
    QDoubleSpinBox *edtCustomTime = nullptr;
    QCheckBox *cbxApplyDurationToAll = nullptr;
    QGroupBox *gbVideoRatio = nullptr;
    QRadioButton *rb4x3 = nullptr;
    QRadioButton *rb16x9 = nullptr;
    QRadioButton *rbKeepOriginal = nullptr;
    QCheckBox *cbxApplyToAllRatio = nullptr;

    TSkinButton *btnSetThumb = nullptr;
    TSkinButton *btnReplaceFile = nullptr;
    TSkinButton *btnPre = nullptr;
    TSkinButton *btnNext = nullptr;
};

// Shows the item editor modally for one item of a gallery; returns the modal result and the items it changed.
struct TPhotoEditResult
{
    int ModalResult = 0;
    QSet<int> ChangedItems;
};
TPhotoEditResult RunPhotoEdit(const TAppPaths &paths, IPrompt &prompt, QObject *messageTarget, TKPProject &project,
                              int galleryIndex, int itemIndex, QWidget *parent = nullptr);
