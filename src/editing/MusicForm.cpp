/*
 * Edits a list of music tracks (file, begin and end of the cut, fades, volume) for the kind of
 * music FKind describes, using a table of tracks, a trackbar cutter and a preview player. The form
 * edits the project's tracks in place, and FFacts holds one measured length per table row, so it
 * must stay in step with the track list and the rows. On open it copies the backed-up node for
 * Cancel and each track for OK. Cancel restores that copy if anything was edited, and OK encodes
 * every track anew through EncodeMusic when something changed. The preview's position drives the
 * cutter's thumb, and FSeeking stops it doing so while the user drags.
 */
#include "MusicForm.h"

#include "FrmMusicProcess.h"
#include "desktop/FileDialogs.h"
#include "media/VideoUtils.h"
#include "model/KPProject.h"
#include "model/PropertyTable.h"
#include "platform/IUtils.h"
#include "support/AppConfig.h"
#include "support/ErrorText.h"
#include "support/Exceptions.h"
#include "support/WholeFile.h"
#include "support/ZelLog.h"
#include "ui/SkinButton.h"
#include "ui/ZelTrackbar.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// One second in the preview player's position units: 75 seconds on the cutter opens the player at
// 75,000,000.
constexpr int64_t Second = 1'000'000;
constexpr int PreviewVolume = 60; // of the player's 128
const QString MusicFilter =
    QStringLiteral("Supported files(*.mp3;*.aac;*.m4a;*.ac3;*.flac;*.wma;*.ogg;*.wav)|*.mp3;*.aac;*.m4a;*.ac3;*.flac;"
                   "*.wma;*.ogg;*.wav");
const QString LoadFailedText = QStringLiteral("Failed to load file, error message: ");

enum TColumn { FileColumn, BeginColumn, EndColumn, LengthColumn };

QPushButton *AddButton(QLayout *layout, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    layout->addWidget(button);
    return button;
}

QCheckBox *AddCheckBox(QLayout *layout, const QString &name, const QString &caption, bool checked)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(name);
    box->setChecked(checked);
    layout->addWidget(box);
    return box;
}

// Scales the 0..100 slider to the preview ceiling with integer division: 100 gives 60, 50 gives
// 30, and 33 gives 19.
int PlayerVolume(int volume)
{
    return volume * PreviewVolume / 100;
}
} // namespace

TMusicForm::TMusicForm(const TMusicFormKind &kind, TMusicFormServices services, TKPProject &project, int galleryIndex,
                       QWidget *parent)
    : TSkinnedDialog(services.Paths, kind.Title, QSize(531, 330), {}, parent), FKind(kind),
      FServices(std::move(services)), FProject(project), FGalleryIndex(galleryIndex), FPreview(FServices.MakePreview())
{
    setModal(true);
    BuildControls();
    FPreview->SetVolume(PreviewVolume);
    FPreview->OnPosition = [this](int64_t position) { PreviewPosition(position); };

    // FBackup is a fresh object of the node's own serial class with the node's values assigned, so
    // Cancel can put them back; FTracksAtStart keeps each track as it was, for EncodeTracks.
    TSerialNode &backedUp = FKind.BackedUp(FProject, FGalleryIndex);
    FBackup = backedUp.Class().Create(nullptr);
    FBackup->Assign(backedUp);
    for (int i = 0; i < Tracks().Count(); ++i)
        FTracksAtStart.emplace_back(std::make_unique<TAudioProj>())->Assign(*Tracks().Items(i));
    TGallerySettingProj &setting = *FProject.Setting;
    // The check boxes are set before ConnectControls, so putting in the stored values does not
    // write them back to the setting.
    cbxUse->setChecked(setting.*FKind.UseSetting);
    gbMusic->setEnabled(cbxUse->isChecked());
    cbxAutoLoop->setChecked(setting.*FKind.LoopSetting);
    ConnectControls();

    ListTracks();
    if (lvMusic->rowCount() > 0)
        SelectRow(0);
    if (FKind.TitleByGallery) {
        const QString title = QStringLiteral("Gallery Setting - ") + FProject.Galleries->Items(FGalleryIndex)->Name;
        setWindowTitle(title);
        TitleLabel()->setText(title);
        TitleLabel()->adjustSize();
    }
    // Cleared last, so the first listing and selection do not count as the user's edits.
    FModified = false;
    FSeeking = false;
}

TMusicForm::~TMusicForm()
{
    // The position callback is cleared before Close, so no report reaches a form that is being
    // destroyed.
    FPreview->OnPosition = nullptr;
    FPreview->Close();
}

TAudiosProj &TMusicForm::Tracks() const
{
    // Looked up through FKind on each call, so the list is always the project's current one for
    // this kind and gallery.
    return FKind.Tracks(FProject, FGalleryIndex);
}

void TMusicForm::BuildControls()
{
    auto *layout = new QVBoxLayout(Client());
    layout->setContentsMargins(10, 6, 10, 6);
    cbxUse = AddCheckBox(layout, FKind.UseName, FKind.UseCaption, false);
    gbMusic = new QGroupBox;
    gbMusic->setObjectName(FKind.GroupName);
    layout->addWidget(gbMusic, 1);
    auto *group = new QVBoxLayout(gbMusic);
    BuildList(gbMusic);
    BuildCutter(gbMusic);
    cbxAutoLoop =
        AddCheckBox(group, QStringLiteral("cbxAutoLoop"), QStringLiteral("Loop background music automatically"), true);
    lbInfo = new QLabel(FKind.InfoText);
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    layout->addWidget(lbInfo);

    // The hint and the volume slider float over the other controls and stay hidden until used;
    // each is reparented and placed when it is shown.
    pnlHintTime = new QLabel(FormatSeconds(0), Client());
    pnlHintTime->setObjectName(QStringLiteral("pnlHintTime"));
    pnlHintTime->setAlignment(Qt::AlignCenter);
    pnlHintTime->setFrameShape(QFrame::Box);
    pnlHintTime->setAutoFillBackground(true);
    pnlHintTime->resize(59, 20);
    pnlHintTime->hide();

    tbVolume = new QSlider(Qt::Vertical, Client());
    tbVolume->setObjectName(QStringLiteral("tbVolume"));
    tbVolume->setRange(0, 100);
    tbVolume->setValue(FKind.DesignVolume);
    tbVolume->resize(30, 100);
    // The event filter hides the slider once the mouse leaves it.
    tbVolume->installEventFilter(this);
    tbVolume->hide();

    btnOK = AddCommandButton(QStringLiteral("btnOK"), QStringLiteral("OK"));
    btnCancel = AddCommandButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
}

void TMusicForm::BuildList(QWidget *group)
{
    auto *row = new QHBoxLayout;
    static_cast<QVBoxLayout *>(group->layout())->addLayout(row, 1);
    lvMusic = new QTableWidget(0, 4);
    lvMusic->setObjectName(FKind.ListName);
    lvMusic->setHorizontalHeaderLabels({QStringLiteral("Music File"), QStringLiteral("Begin Time"),
                                        QStringLiteral("End Time"), QStringLiteral("Music  Length")});
    lvMusic->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvMusic->setSelectionMode(QAbstractItemView::SingleSelection);
    lvMusic->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvMusic->setShowGrid(true);
    lvMusic->verticalHeader()->hide();
    lvMusic->setWordWrap(false);
    lvMusic->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lvMusic->horizontalHeader()->setSectionResizeMode(FileColumn, QHeaderView::Stretch);
    // Long paths are cut on the left, so the file name stays visible.
    lvMusic->setTextElideMode(Qt::ElideLeft);
    row->addWidget(lvMusic, 1);
    auto *buttons = new QVBoxLayout;
    row->addLayout(buttons);
    btnAdd = AddButton(buttons, QStringLiteral("btnAdd"), QStringLiteral("Add"));
    BtnDelete = AddButton(buttons, QStringLiteral("BtnDelete"), QStringLiteral("Delete"));
    BtnUp = AddButton(buttons, QStringLiteral("BtnUp"), QStringLiteral("Up"));
    BtnDown = AddButton(buttons, QStringLiteral("BtnDown"), QStringLiteral("Down"));
    buttons->addStretch(1);
}

void TMusicForm::BuildCutter(QWidget *group)
{
    auto *row = new QHBoxLayout;
    static_cast<QVBoxLayout *>(group->layout())->addLayout(row);
    BtnPlay = AddButton(row, QStringLiteral("BtnPlay"), QStringLiteral("\u25B6"));
    BtnStop = AddButton(row, QStringLiteral("BtnStop"), QStringLiteral("\u25A0"));
    btnRestore = AddButton(row, QStringLiteral("btnRestore"), QStringLiteral("\u21BA"));
    for (QPushButton *button : {BtnPlay, BtnStop, btnRestore}) {
        button->setFixedWidth(28);
        // Play, Stop and Restore stay disabled until a row is selected.
        button->setEnabled(false);
    }
    mp3Cutter = new TZelTrackbar(FServices.Paths);
    mp3Cutter->setObjectName(QStringLiteral("mp3Cutter"));
    mp3Cutter->setFixedSize(288, 25);
    mp3Cutter->SetShowCut(false);
    TTrackbarLook look = mp3Cutter->Look();
    look.TrackOffsetY = look.TickOffsetY = look.SegOffsetY = 4;
    mp3Cutter->SetLook(look);
    row->addWidget(mp3Cutter);
    cbxFadeIn = AddCheckBox(row, QStringLiteral("cbxFadeIn"), QStringLiteral("Fade In"), true);
    cbxFadeOut = AddCheckBox(row, QStringLiteral("cbxFadeOut"), QStringLiteral("Fade Out"), true);
    BtnVolume = AddButton(row, QStringLiteral("BtnVolume"), QStringLiteral("Volume"));
    row->addStretch(1);
}

void TMusicForm::ConnectControls()
{
    connect(cbxUse, &QCheckBox::toggled, this, [this](bool on) {
        // The use and loop settings are written into the project at once, through member pointers
        // that FKind chooses.
        FProject.Setting.get()->*FKind.UseSetting = on;
        gbMusic->setEnabled(on);
    });
    connect(cbxAutoLoop, &QCheckBox::toggled, this,
            [this](bool on) { FProject.Setting.get()->*FKind.LoopSetting = on; });
    connect(btnAdd, &QPushButton::clicked, this, &TMusicForm::btnAddClick);
    connect(BtnDelete, &QPushButton::clicked, this, &TMusicForm::BtnDeleteClick);
    connect(BtnUp, &QPushButton::clicked, this, &TMusicForm::BtnUpClick);
    connect(BtnDown, &QPushButton::clicked, this, &TMusicForm::BtnDownClick);
    connect(BtnPlay, &QPushButton::clicked, this, &TMusicForm::BtnPlayClick);
    connect(BtnStop, &QPushButton::clicked, this, &TMusicForm::BtnStopClick);
    connect(btnRestore, &QPushButton::clicked, this, &TMusicForm::ResetCutter);
    connect(BtnVolume, &QPushButton::clicked, this, &TMusicForm::BtnVolumeClick);
    connect(lvMusic, &QTableWidget::itemSelectionChanged, this, &TMusicForm::RowSelected);
    // A double click replaces that row's file.
    connect(lvMusic, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ReplaceTrack(row); });
    connect(mp3Cutter, &TZelTrackbar::mouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint at) { CutterMouseDown(at); });
    connect(mp3Cutter, &TZelTrackbar::mouseMove, this,
            [this](Qt::KeyboardModifiers, QPoint at) { CutterMouseMove(at); });
    connect(mp3Cutter, &TZelTrackbar::mouseUp, this, [this] { CutterMouseUp(); });
    connect(mp3Cutter, &TZelTrackbar::startChanged, this, [this] { SegmentMoved(true); });
    connect(mp3Cutter, &TZelTrackbar::endChanged, this, [this] { SegmentMoved(false); });
    connect(tbVolume, &QSlider::valueChanged, this, &TMusicForm::VolumeChanged);
    connect(cbxFadeIn, &QCheckBox::clicked, this, &TMusicForm::FadeClicked);
    connect(cbxFadeOut, &QCheckBox::clicked, this, &TMusicForm::FadeClicked);
    connect(btnOK, &QAbstractButton::clicked, this, &TMusicForm::btnOKClick);
    connect(btnCancel, &QAbstractButton::clicked, this, &TMusicForm::reject);
}

int TMusicForm::SelectedRow() const
{
    const QList<QTableWidgetSelectionRange> ranges = lvMusic->selectedRanges();
    // Selection is single, so the first range's top row is the selected row; -1 when nothing is
    // selected.
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

void TMusicForm::SelectRow(int row)
{
    lvMusic->selectRow(row);
}

// A track that cannot be read keeps its row, with no length, so the rows stay the tracks and the user can replace
// or delete it; the tracks after it are listed all the same.
void TMusicForm::ListTracks()
{
    const TAudiosProj &tracks = Tracks();
    int previous = 0;
    for (int i = 0; i < tracks.Count(); ++i) {
        const TAudioProj &track = *tracks.Items(i);
        // Each track is measured with the length of the one before it. After a failure that is the
        // length of an empty TTrackFacts, and the row still gets its FFacts entry, so FFacts stays
        // one entry per row.
        const TTrackFacts facts = Measure(track.FileName, previous).value_or(TTrackFacts{});
        previous = facts.Seconds;
        FFacts << facts;
        AddRow();
    }
}

std::optional<TTrackFacts> TMusicForm::Measure(const QString &file, int previousSeconds)
{
    try {
        return MeasureTrack(file, previousSeconds);
    } catch (...) {
        const QString reason = CurrentErrorText();
        LogError(LoadFailedText + reason);
        // The prompt's kind comes from FKind. Only the Information kind gets a caption, and the
        // text carries the load-failed prefix only when FKind asks for it. The failure is logged
        // either way and nullopt is returned.
        FServices.Prompt.Show({FKind.ErrorKind, FKind.ErrorKind == TPromptKind::Information ? InformationCaption : "",
                               FKind.PrefixedErrors ? LoadFailedText + reason : reason});
        return std::nullopt;
    }
}

void TMusicForm::AddRow()
{
    const int row = lvMusic->rowCount();
    lvMusic->insertRow(row);
    // All four cells exist before ShowRow, which only sets their text.
    for (int column = FileColumn; column <= LengthColumn; ++column)
        lvMusic->setItem(row, column, new QTableWidgetItem);
    ShowRow(row);
}

void TMusicForm::ShowRow(int row)
{
    const TAudioProj &track = *Tracks().Items(row);
    lvMusic->item(row, FileColumn)->setText(track.FileName);
    lvMusic->item(row, BeginColumn)->setText(FormatSeconds(int(track.BeginTime)));
    lvMusic->item(row, EndColumn)->setText(FormatSeconds(int(track.EndTime)));
    // FFacts[row] must already exist, which is why callers append to FFacts before AddRow.
    lvMusic->item(row, LengthColumn)->setText(FormatSeconds(FFacts[row].Seconds));
}

void TMusicForm::ShowTrack(int row)
{
    const TAudioProj &track = *Tracks().Items(row);
    // Signals are blocked so that showing a track does not run SegmentMoved or VolumeChanged,
    // which would mark the form modified and write the shown values back into the track.
    const QSignalBlocker cutter(mp3Cutter), fadeIn(cbxFadeIn), fadeOut(cbxFadeOut), volume(tbVolume);
    // The whole length first, so the track's cut is clamped to this file and not to the one shown before.
    mp3Cutter->SetMax(FFacts[row].Seconds);
    mp3Cutter->SetSegStartPos(0);
    mp3Cutter->SetSegEndPos(mp3Cutter->Max());
    mp3Cutter->SetPosition(0);
    mp3Cutter->SetSegStartPos(track.BeginTime);
    mp3Cutter->SetPosition(track.BeginTime);
    mp3Cutter->SetSegEndPos(track.EndTime);
    cbxFadeIn->setChecked(track.FadeIn);
    cbxFadeOut->setChecked(track.FadeOut);
    tbVolume->setValue(track.Volume);
}

void TMusicForm::RowSelected()
{
    // Any preview stops on a change of row, since it was playing the previous track.
    BtnStopClick();
    const int row = SelectedRow();
    BtnPlay->setEnabled(row >= 0);
    BtnUp->setEnabled(row > 0);
    BtnDown->setEnabled(row >= 0 && row < lvMusic->rowCount() - 1);
    if (row >= 0)
        ShowTrack(row);
    // Stop is disabled again after the enabling above, because nothing is playing now.
    BtnStop->setEnabled(false);
}

void TMusicForm::ResetCutter()
{
    mp3Cutter->SetSegStartPos(0);
    mp3Cutter->SetPosition(0);
    mp3Cutter->SetSegEndPos(mp3Cutter->Max());
}

void TMusicForm::btnAddClick()
{
    // An empty choice changes nothing, not even the remembered folder.
    const QStringList files = FServices.FileDialogs.OpenFiles({FServices.Config.MusicPath, MusicFilter, true});
    if (files.isEmpty())
        return;
    // The folder of the first chosen file becomes the next starting folder.
    FServices.Config.Set(QStringLiteral("MusicPath"), ParentFolder(files.first()));
    // A file that cannot be read is told and skipped; the others are still added.
    for (const QString &file : files) {
        const std::optional<TTrackFacts> facts = Measure(file, 0);
        if (!facts)
            continue;
        TAudioProj &track = *Tracks().Add();
        ChooseTrackFile(track, file, facts->Seconds);
        FFacts << *facts;
        AddRow();
    }
    // If the list is still empty, every file failed and there is nothing to select.
    if (lvMusic->rowCount() == 0)
        return;
    // Selecting the last row shows it through RowSelected. The cutter is then reset with its
    // signals blocked, so the full-length view neither overwrites the track's begin and end nor
    // marks the form modified.
    SelectRow(lvMusic->rowCount() - 1);
    {
        const QSignalBlocker blocker(mp3Cutter);
        ResetCutter();
    }
    BtnStopClick();
}

void TMusicForm::ReplaceTrack(int row)
{
    const QStringList files = FServices.FileDialogs.OpenFiles({FServices.Config.MusicPath, QString(), false});
    if (files.isEmpty())
        return;
    const std::optional<TTrackFacts> facts = Measure(files.first(), 0);
    // An unreadable replacement leaves the row and its track as they were.
    if (!facts)
        return;
    ChooseTrackFile(*Tracks().Items(row), files.first(), facts->Seconds);
    FFacts[row] = *facts;
    ShowRow(row);
    ShowTrack(row);
}

void TMusicForm::BtnDeleteClick()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    BtnStopClick();
    {
        // Removing the row would emit selection changes while FFacts, the tracks and the rows
        // differ in size; blocking the table keeps RowSelected from running mid-update.
        const QSignalBlocker blocker(lvMusic);
        Tracks().Delete(row);
        FFacts.removeAt(row);
        lvMusic->removeRow(row);
        lvMusic->clearSelection();
    }
    // With rows left, the last one is selected. With none, there is nothing to select and no
    // signal, so RowSelected is called directly to disable the buttons.
    if (lvMusic->rowCount() > 0)
        SelectRow(lvMusic->rowCount() - 1);
    else
        RowSelected();
}

void TMusicForm::BtnUpClick()
{
    MoveSelected(-1);
}

void TMusicForm::BtnDownClick()
{
    MoveSelected(+1);
}

void TMusicForm::MoveSelected(int by)
{
    const int row = SelectedRow();
    // MoveTrack decides whether the move is possible, and only then are FFacts and both rows
    // changed. Example: Up on row 2 swaps rows 1 and 2 and selects row 1.
    if (row < 0 || !MoveTrack(Tracks(), row, row + by))
        return;
    FFacts.swapItemsAt(row, row + by);
    ShowRow(row);
    ShowRow(row + by);
    SelectRow(row + by);
}

void TMusicForm::BtnPlayClick()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    const QString file = Tracks().Items(row)->FileName;
    // A missing file is reported, but the open is still tried; if it fails, the player's reason is
    // shown and Play stays enabled.
    if (!QFileInfo::exists(file))
        FServices.Prompt.Message(QLatin1Char('"') + file + QStringLiteral("\" do not exist."));
    FPreview->SetVolume(PlayerVolume(tbVolume->value()));
    try {
        // Playback starts at the thumb's second, not at the segment's begin.
        FPreview->Open(file, mp3Cutter->Position() * Second);
    } catch (...) {
        const QString reason = CurrentErrorText();
        LogError(QStringLiteral("Failed to open file, error message:") + reason);
        FServices.Prompt.Message(reason);
        return;
    }
    BtnPlay->setEnabled(false);
    BtnStop->setEnabled(true);
}

void TMusicForm::BtnStopClick()
{
    FPreview->Close();
    BtnPlay->setEnabled(SelectedRow() >= 0);
    BtnStop->setEnabled(false);
}

void TMusicForm::PreviewPosition(int64_t position)
{
    // The user's drag of the thumb is not overruled by the sound it paused.
    if (FSeeking || !FPreview->IsOpen())
        return;
    // Example: a report of 90,500,000 gives second 90, and with the segment ending at 90 the
    // preview stops there.
    const int64_t seconds = position / Second;
    mp3Cutter->SetPosition(seconds);
    if (seconds >= mp3Cutter->SegEndPos())
        BtnStopClick();
}

void TMusicForm::PausePreview(bool paused)
{
    if (FPreview->IsOpen())
        FPreview->SetPaused(paused);
}

void TMusicForm::CutterMouseDown(QPoint at)
{
    // Only a press on the thumb, away from both segment handles, starts a seek: the preview pauses
    // until the mouse is released.
    if (!mp3Cutter->SegStartRect().contains(at) && !mp3Cutter->SegEndRect().contains(at) &&
        mp3Cutter->ThumbRect().contains(at)) {
        FSeeking = true;
        PausePreview(true);
        CutterMouseMove(at);
    }
    // The hint lives in the cutter's parent, so the point from mapToParent places it beside the
    // mouse.
    pnlHintTime->setParent(mp3Cutter->parentWidget());
    pnlHintTime->show();
    pnlHintTime->raise();
}

void TMusicForm::CutterMouseMove(QPoint at)
{
    pnlHintTime->move(mp3Cutter->mapToParent(at) + QPoint(10, 10));
    // Over a handle the hint shows the handle's time, which SegmentMoved sets, instead of the
    // thumb's.
    if (!mp3Cutter->SegStartRect().contains(at) && !mp3Cutter->SegEndRect().contains(at))
        pnlHintTime->setText(FormatSeconds(int(mp3Cutter->Position())));
}

void TMusicForm::CutterMouseUp()
{
    if (FSeeking && FPreview->IsOpen()) {
        // After a drag the player jumps to the thumb's new second and plays on; FSeeking is
        // cleared even when no preview was open.
        FPreview->Seek(mp3Cutter->Position() * Second);
        FPreview->SetPaused(false);
    }
    FSeeking = false;
    pnlHintTime->hide();
}

void TMusicForm::SegmentMoved(bool start)
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    FModified = true;
    const int64_t value = start ? mp3Cutter->SegStartPos() : mp3Cutter->SegEndPos();
    // When the thumb sits on the moved handle, the preview is paused and treated as seeking, so
    // its position reports do not pull the thumb away during the drag; CutterMouseUp resumes it.
    if (mp3Cutter->Position() == value) {
        FSeeking = true;
        PausePreview(true);
    }
    TAudioProj &track = *Tracks().Items(row);
    (start ? track.BeginTime : track.EndTime) = unsigned(value);
    lvMusic->item(row, start ? BeginColumn : EndColumn)->setText(FormatSeconds(int(value)));
    pnlHintTime->setText(FormatSeconds(int(value)));
}

void TMusicForm::BtnVolumeClick()
{
    tbVolume->setParent(BtnVolume->parentWidget());
    // The slider opens beside the button, centred on the button's height, and takes focus.
    tbVolume->move(BtnVolume->x() + BtnVolume->width() / 2 - 5,
                   BtnVolume->geometry().center().y() - tbVolume->height() / 2);
    tbVolume->show();
    tbVolume->raise();
    tbVolume->setFocus();
}

bool TMusicForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tbVolume && event->type() == QEvent::Leave)
        tbVolume->hide();
    return TSkinnedDialog::eventFilter(watched, event);
}

void TMusicForm::VolumeChanged(int value)
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    FModified = true;
    Tracks().Items(row)->Volume = value;
    // The track keeps the 0..100 value; the player gets it scaled by PlayerVolume.
    FPreview->SetVolume(PlayerVolume(value));
}

void TMusicForm::FadeClicked()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    FModified = true;
    TAudioProj &track = *Tracks().Items(row);
    track.FadeIn = cbxFadeIn->isChecked();
    track.FadeOut = cbxFadeOut->isChecked();
}

void TMusicForm::btnOKClick()
{
    // OK accepts whatever the outcome of the encoding; with no edits, nothing is encoded.
    BtnStopClick();
    if (FModified)
        EncodeTracks();
    accept();
}

// Every track is encoded anew, not only the changed one. A track's edited copy is named only once it was written,
// so a cancelled or failed encoding leaves the track with the copy it had, and with the cut that copy was made
// with.
void TMusicForm::EncodeTracks()
{
    TAudiosProj &tracks = Tracks();
    QList<TAudioCut> cuts;
    // encoded runs parallel to cuts, so the cut index that EncodeMusic reports finds its track.
    QList<TAudioProj *> encoded;
    for (int i = 0; i < tracks.Count(); ++i) {
        TAudioProj &track = *tracks.Items(i);
        // A missing source file is reported and left out of the encoding, so its track falls to
        // the keeping step below.
        if (!QFileInfo::exists(track.FileName)) {
            FServices.Prompt.Message(QStringLiteral("Failed to open File:") + track.FileName +
                                     QStringLiteral("\r\nError message:") + track.FileName +
                                     QStringLiteral(" does not exist."));
            continue;
        }
        const QString target = EditedMusicFile(FServices.Paths.WorkingFolder(), track);
        try {
            // The edited copy's folder is made first; if that fails, the track is skipped in the
            // same way.
            MakeFolderPath(QFileInfo(target).absolutePath());
        } catch (const EInOutError &error) {
            FServices.Prompt.Message(error.Message());
            continue;
        }
        cuts << TrackCut(track, target);
        encoded << &track;
    }
    QSet<const TAudioProj *> written;
    if (!cuts.isEmpty())
        EncodeMusic(FServices.Paths, FServices.Jobs, cuts, this, [&](int cut, bool done) {
            if (!done)
                return;
            encoded[cut]->EditedFile = cuts[cut].Target;
            written.insert(encoded[cut]);
        });
    for (int i = 0; i < tracks.Count(); ++i) {
        TAudioProj &track = *tracks.Items(i);
        // Each track not written, whether skipped, failed or cancelled, goes to
        // KeepCutOfPlayedFile with its state at opening and its measured length; FFacts.value
        // gives an empty TTrackFacts when there is no entry.
        if (!written.contains(&track))
            KeepCutOfPlayedFile(track, TrackAtStart(track.GUID), FFacts.value(i).Seconds);
    }
}

const TAudioProj *TMusicForm::TrackAtStart(const QString &guid) const
{
    // A linear search by GUID; it returns nullptr when no track had that GUID when the dialog
    // opened.
    for (const auto &track : FTracksAtStart)
        if (track->GUID == guid)
            return track.get();
    return nullptr;
}

void TMusicForm::reject()
{
    BtnStopClick();
    // Only an edited form restores the backup, and the preview is stopped before that.
    if (FModified)
        FKind.BackedUp(FProject, FGalleryIndex).Assign(*FBackup);
    TSkinnedDialog::reject();
}
