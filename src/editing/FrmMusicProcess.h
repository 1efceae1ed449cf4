#pragma once

#include "media/MusicEncoding.h"
#include "support/JobSynchronizer.h"
#include "ui/SkinnedDialog.h"

class TSkinButton;
class QLabel;
class QProgressBar;

// The music progress dialog: shown modally while the edited copies of music tracks are encoded. The message
// KPMsg::MusicProcessDone closes it with Accepted; Cancel and the close button close it with Rejected.
class TMusicProcessForm : public TSkinnedDialog
{
public:
    explicit TMusicProcessForm(const TAppPaths &paths, QWidget *parent = nullptr);

    QLabel *lbProcess = nullptr;
    QProgressBar *ProgressBar = nullptr;
    TSkinButton *btnCancel = nullptr;
    TSkinButton *btnClose = nullptr;

    // Clamped to 0..100.
    void SetPercent(int percent);
    void SetText(const QString &text);
    // Cancel, the close button and Escape: logged, and the dialog closes; whoever runs the encoding decides what
    // becomes of it.
    void reject() override;

protected:
    bool event(QEvent *event) override;
};

// The label of a track's progress: Processing "name", track 2 of 3.
QString MusicProgressText(const QString &sourceFile, int track, int count);

// Encodes the cuts while the progress dialog is shown, and returns the dialog's result. Each track's end is logged.
// A cancel closes the dialog at once: the tracks still being encoded are stopped and handed to `jobs` until they
// have ended; their previous copies stay. `trackEnded` learns of each cut reported before that whether its edited
// copy was written.
int EncodeMusic(const TAppPaths &paths, TJobSynchronizer &jobs, const QList<TAudioCut> &cuts, QWidget *parent = nullptr,
                const std::function<void(int cut, bool written)> &trackEnded = {});
