#pragma once

#include "MusicFormKind.h"
#include "MusicTracks.h"
#include "media/MusicPreview.h"
#include "ui/SkinnedDialog.h"

#include <QList>
#include <memory>
#include <vector>

class IFileDialogs;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QTableWidget;
class TConfig;
class TJobSynchronizer;
class TSkinButton;
class TZelTrackbar;

// What a music dialog works with besides the project.
struct TMusicFormServices
{
    TAppPaths Paths;
    IPrompt &Prompt;
    IFileDialogs &FileDialogs;
    TConfig &Config;
    TMusicPreviewFactory MakePreview;
    // Holds an encoding cancelled by the user until it has ended.
    TJobSynchronizer &Jobs;
};

// The shared body of the gallery music and movie music dialogs: a list of tracks, each cut with the cut bar, set
// in volume and fades and previewed; OK encodes the edited copies when a cut, volume or fade changed, Cancel then
// brings back what the dialog started with.
class TMusicForm : public TSkinnedDialog
{
    Q_OBJECT
public:
    TMusicForm(const TMusicFormKind &kind, TMusicFormServices services, TKPProject &project, int galleryIndex,
               QWidget *parent = nullptr);
    ~TMusicForm() override;

    QCheckBox *cbxUse = nullptr;
    QGroupBox *gbMusic = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *BtnDelete = nullptr;
    QPushButton *BtnUp = nullptr;
    QPushButton *BtnDown = nullptr;
    QTableWidget *lvMusic = nullptr;
    QPushButton *BtnPlay = nullptr;
    QPushButton *BtnStop = nullptr;
    QPushButton *btnRestore = nullptr;
    TZelTrackbar *mp3Cutter = nullptr;
    QCheckBox *cbxFadeIn = nullptr;
    QCheckBox *cbxFadeOut = nullptr;
    QCheckBox *cbxAutoLoop = nullptr;
    QPushButton *BtnVolume = nullptr;
    QSlider *tbVolume = nullptr;
    QLabel *pnlHintTime = nullptr;
    QLabel *lbInfo = nullptr;
    TSkinButton *btnOK = nullptr;
    TSkinButton *btnCancel = nullptr;

    TAudiosProj &Tracks() const;
    const QList<TTrackFacts> &Facts() const { return FFacts; }
    bool Modified() const { return FModified; }
    bool Seeking() const { return FSeeking; }
    int SelectedRow() const;
    IMusicPreview &Preview() const { return *FPreview; }

    void SelectRow(int row);
    void btnAddClick();
    void ReplaceTrack(int row);
    void BtnDeleteClick();
    void BtnUpClick();
    void BtnDownClick();
    void BtnPlayClick();
    void BtnStopClick();
    void BtnVolumeClick();
    void btnOKClick();
    // Cancel and the close button.
    void reject() override;
    // A position report of the preview, in microseconds.
    void PreviewPosition(int64_t position);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void BuildList(QWidget *group);
    void BuildCutter(QWidget *group);
    void ConnectControls();
    void ListTracks();
    // Measures the file; a failure is told and logged, and gives nothing.
    std::optional<TTrackFacts> Measure(const QString &file, int previousSeconds);
    // Appends the row of the last track.
    void AddRow();
    void ShowRow(int row);
    void ShowTrack(int row);
    void RowSelected();
    void ResetCutter();
    void MoveSelected(int by);
    void EncodeTracks();
    // The track of that GUID as the dialog started with it; null for a track added or chosen anew since.
    const TAudioProj *TrackAtStart(const QString &guid) const;

    void CutterMouseDown(QPoint at);
    void CutterMouseMove(QPoint at);
    void CutterMouseUp();
    void SegmentMoved(bool start);
    void VolumeChanged(int value);
    void FadeClicked();
    void PausePreview(bool paused);

    const TMusicFormKind &FKind;
    TMusicFormServices FServices;
    TKPProject &FProject;
    const int FGalleryIndex;
    std::unique_ptr<TSerialNode> FBackup;
    std::vector<std::unique_ptr<TAudioProj>> FTracksAtStart;
    std::unique_ptr<IMusicPreview> FPreview;
    QList<TTrackFacts> FFacts; // one per track, in list order
    bool FModified = false;
    bool FSeeking = false;
};
