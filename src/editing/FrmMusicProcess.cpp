/*
 * Runs a modal progress dialog while a list of audio cuts is encoded in the background, and turns
 * the encoder's reports into the dialog's label and bar. EncodeMusic builds the dialog and a
 * shared TMusicEncoding, starts it with two callbacks (one for each report, one for the end), then
 * blocks in exec(). The end callback posts KPMsg::MusicProcessDone, which event() turns into
 * accept(); Cancel and the close button go through reject(). An encoding still running when exec()
 * returns is handed to the job synchronizer.
 */
#include "FrmMusicProcess.h"
#include "ProgressControls.h"

#include "support/KPMsg.h"
#include "support/ZelLog.h"
#include "ui/SkinButton.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TMusicProcessForm::TMusicProcessForm(const TAppPaths &paths, QWidget *parent)
    : TSkinnedDialog(paths, QStringLiteral("Music Process"), QSize(400, 165), {}, parent)
{
    setModal(true);
    const TProgressControls controls =
        AddProgressControls(Client(), QStringLiteral("Processing music, please wait ..."));
    lbProcess = controls.lbProcess;
    ProgressBar = controls.ProgressBar;
    controls.Layout->addStretch(1);
    btnCancel = AddCommandButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
    connect(btnCancel, &QAbstractButton::clicked, this, &TMusicProcessForm::reject);
    btnClose = CloseButton();
}

void TMusicProcessForm::SetPercent(int percent)
{
    // Out-of-range reports are pinned to the bar's range: 130 shows as 100 and -5 as 0.
    ProgressBar->setValue(std::clamp(percent, 0, 100));
}

void TMusicProcessForm::SetText(const QString &text)
{
    lbProcess->setText(text);
}

void TMusicProcessForm::reject()
{
    LogInfo(QStringLiteral("User cancel processing music files"));
    TSkinnedDialog::reject();
}

bool TMusicProcessForm::event(QEvent *event)
{
    // The done message is a custom event type, so it is compared as an int; it is consumed here
    // and not passed on to the base class.
    if (int(event->type()) == KPMsg::MusicProcessDone) {
        accept();
        return true;
    }
    return TSkinnedDialog::event(event);
}

QString MusicProgressText(const QString &sourceFile, int track, int count)
{
    // track is zero-based, so track 1 of 3 cuts from "C:/m/song.mp3" reads Processing "song.mp3",
    // track 2 of 3.
    return QStringLiteral("Processing \"%1\", track %2 of %3")
        .arg(QFileInfo(sourceFile).fileName())
        .arg(track + 1)
        .arg(count);
}

namespace {
void LogTrackEnd(const TAudioCut &cut, const QString &error)
{
    // An empty error text means the cut was written.
    if (error.isEmpty()) {
        LogInfo(QStringLiteral("Completed to cut mp3 file:") + cut.Source);
        return;
    }
    LogInfo(QStringLiteral("Failed to cut file."));
    LogInfo(QStringLiteral("Error Message:"));
    LogInfo(error);
}
} // namespace

int EncodeMusic(const TAppPaths &paths, TJobSynchronizer &jobs, const QList<TAudioCut> &cuts, QWidget *parent,
                const std::function<void(int cut, bool written)> &trackEnded)
{
    TMusicProcessForm form(paths, parent);
    const auto encoding = std::make_shared<TMusicEncoding>(cuts);
    // The report callback captures form and cuts by reference. An ended report only logs and tells
    // trackEnded; a progress report updates the bar and the label with the cut's source name.
    encoding->Start({[&](const TMusicReport &report) {
                         const TAudioCut &cut = cuts[report.Track];
                         if (report.Ended) {
                             LogTrackEnd(cut, report.Error);
                             if (trackEnded)
                                 trackEnded(report.Track, report.Error.isEmpty());
                             return;
                         }
                         form.SetPercent(report.Percent);
                         form.SetText(MusicProgressText(cut.Source, report.Track, int(cuts.size())));
                     },
                     [&] { PostKPMessage(&form, KPMsg::MusicProcessDone); }});
    const int result = form.exec();
    // After a cancel the encoding may still be running; Abandon's result goes to jobs together
    // with the shared encoding object, and the dialog's Rejected is still returned.
    if (encoding->Running())
        jobs.Adopt(encoding->Abandon(), encoding);
    return result;
}
