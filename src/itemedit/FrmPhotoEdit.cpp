/*
 * Implements the modal item properties dialog for one gallery: a preview on the left (picture,
 * missing file, Flash facts or video) and the item's fields on the right. ShowItem chooses the
 * preview and snapshots the item into FShown. LoadFields and ReadFields move the fields between
 * the item and the controls, and Commit writes them through CommitItem. Previous and next commit
 * before moving, and cancel restores the snapshot of the shown item. Every item whose data or
 * files change is recorded in FChanged and, when a message target is set, announced by a posted
 * ItemThumbChanged message. The video seek bar counts whole seconds, and a drag on it pauses
 * playback and seeks live until the release.
 */
#include "FrmPhotoEdit.h"

#include "FlashView.h"
#include "ItemRotation.h"
#include "PictureView.h"
#include "VideoPreview.h"
#include "media/ImageUtils.h"
#include "media/ItemFiles.h"
#include "media/VideoUtils.h"
#include "model/KPProject.h"
#include "model/LostFiles.h"
#include "platform/IUtils.h"
#include "platform/Prompt.h"
#include "session/ItemRelink.h"
#include "session/ItemThumbnail.h"
#include "support/ErrorText.h"
#include "support/KPMsg.h"
#include "support/ZelLog.h"
#include "ui/ElidedLabel.h"
#include "ui/SkinButton.h"
#include "ui/ZelTrackbar.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>

namespace {
const QSize DialogSize(800, 543);
const char *const ColourProperty = "bgrColour";

// Colours are stored as BGR in a button property: the low byte is red, then green, then blue, so
// 0x0000FF shows red and 0xFF0000 blue.
void ShowColour(QPushButton *button, unsigned bgr)
{
    button->setProperty(ColourProperty, bgr);
    const QColor colour(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
    button->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour.name()));
}

unsigned ColourOf(const QPushButton *button)
{
    return button->property(ColourProperty).toUInt();
}

void PickColour(QPushButton *button)
{
    const unsigned bgr = ColourOf(button);
    const QColor chosen = QColorDialog::getColor(
        QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)), button->window());
    // A cancelled colour dialog returns an invalid colour, which leaves the stored colour
    // unchanged.
    if (chosen.isValid())
        ShowColour(button, unsigned(chosen.red()) | unsigned(chosen.green()) << 8 | unsigned(chosen.blue()) << 16);
}

// The whole seconds of a media time, as the seek bar counts.
int WholeSeconds(qint64 ms)
{
    // Rounds through the same time text that VideoOpened uses for the bar's maximum, so positions
    // and the maximum share one unit.
    return ParseHMS(FormatMediaTime(ms * 1000, false));
}
} // namespace

TPhotoEditForm::TPhotoEditForm(const TAppPaths &paths, IPrompt &prompt, QObject *messageTarget, TKPProject &project,
                               int galleryIndex, int itemIndex, QWidget *parent)
    : TSkinnedDialog(paths, QStringLiteral("File properties"), DialogSize, {}, parent), FPaths(paths), FPrompt(prompt),
      FMessageTarget(messageTarget), FProject(project), FGalleryIndex(galleryIndex),
      FGallery(*project.Galleries->Items(galleryIndex)), FIndex(itemIndex)
{
    setObjectName(QStringLiteral("PhotoEditForm"));
    auto *left = new QVBoxLayout;
    BuildPreview(Client());
    left->addWidget(pnlPhoto, 1);
    left->addWidget(pnlRotate);
    auto *row = new QHBoxLayout(Client());
    row->setContentsMargins(10, 8, 10, 6);
    row->addLayout(left, 1);
    row->addWidget(BuildProperties(Client()));
    BuildButtons();
    // The colour buttons, the video controls and the seek bar are wired after all controls exist,
    // since the builders create them.
    connect(ceTitle, &QPushButton::clicked, this, [this] { PickColour(ceTitle); });
    connect(ceDescrip, &QPushButton::clicked, this, [this] { PickColour(ceDescrip); });
    connect(btnPlayVideo, &QPushButton::clicked, this, [this] { pnlVideoPre->Resume(); });
    connect(btnStopVideo, &QPushButton::clicked, this, [this] { pnlVideoPre->Pause(); });
    connect(pnlVideoPre, &TVideoPreview::playingChanged, this, &TPhotoEditForm::UpdateVideoButtons);
    connect(pnlVideoPre, &TVideoPreview::opened, this, &TPhotoEditForm::VideoOpened);
    connect(pnlVideoPre, &TVideoPreview::positionChanged, this, &TPhotoEditForm::VideoPosition);
    connect(pnlVideoPre, &TVideoPreview::failed, this, [this](const QString &reason) {
        LogInfo(QStringLiteral("Item editor: the video cannot be played: ") + reason);
        FPrompt.Information(QStringLiteral("Failed to load video file."));
    });
    connect(tbVideo, &TZelTrackbar::mouseDown, this, &TPhotoEditForm::SeekPressed);
    connect(tbVideo, &TZelTrackbar::mouseUp, this, &TPhotoEditForm::SeekReleased);
    // These defaults stand when the item stores no duration, because LoadFields then checks
    // neither duration button.
    rbCustomTime->setChecked(true);
    rbKeepOriginal->setChecked(true);
    LoadFields();
    ShowItem(FIndex);
}

TPhotoEditForm::~TPhotoEditForm()
{
    // Disconnecting first keeps signals that Close emits from reaching the form while it is being
    // destroyed.
    pnlVideoPre->disconnect(this);
    pnlVideoPre->Close();
}

TContentProj &TPhotoEditForm::Item() const
{
    return *FGallery.Contents->Items(FIndex);
}

void TPhotoEditForm::ShowItem(int index)
{
    // FIndex is set before anything reads Item(), which Move relies on when it calls LoadFields
    // next.
    FIndex = index;
    const TContentProj &item = Item();
    // The snapshot taken here is what reject restores.
    FShown.Take(item);
    const int count = FGallery.Contents->Count();
    rbVideoLength->setEnabled(IsVideoFile(item.FileName));
    btnPre->setEnabled(index > 0);
    btnNext->setEnabled(index < count - 1);
    lbInfoFile->SetText(item.FileName);
    // Any video still open from the previously shown item is closed before the new preview is
    // chosen.
    pnlVideoPre->Close();
    // A missing file is checked first, so a missing video or Flash item still gets the
    // missing-file display.
    if (IsMissingItem(item, FPaths.WorkingFolder()))
        ShowMissing();
    else if (item.FileType == QLatin1String("swf"))
        ShowMovie();
    else if (item.FileType == QLatin1String("video"))
        PlayVideo();
    else
        ShowPicture();
}

void TPhotoEditForm::ShowPicture()
{
    btnSetThumb->setVisible(false);
    gbVideoRatio->setVisible(false);
    pnlRotate->setVisible(true);
    SWF->LoadMovie({});
    pnlPhoto->setCurrentWidget(sbPhotoBox);
    QImageReader reader(Item().ModifiedFile);
    // Auto-transform applies the picture's stored orientation, so the preview matches how the
    // picture is shown elsewhere.
    reader.setAutoTransform(true);
    imgPreview->SetPicture(reader.read());
}

void TPhotoEditForm::ShowMissing()
{
    btnSetThumb->setVisible(false);
    gbVideoRatio->setVisible(false);
    pnlRotate->setVisible(false);
    SWF->LoadMovie({});
    pnlPhoto->setCurrentWidget(sbPhotoBox);
    imgPreview->SetMissing(Item().FileName);
}

void TPhotoEditForm::ShowMovie()
{
    btnSetThumb->setVisible(true);
    gbVideoRatio->setVisible(false);
    pnlRotate->setVisible(false);
    pnlPhoto->setCurrentWidget(SWF);
    SWF->LoadMovie({});
    SWF->LoadMovie(Item().FileName);
}

void TPhotoEditForm::PlayVideo()
{
    btnSetThumb->setVisible(true);
    gbVideoRatio->setVisible(true);
    pnlRotate->setVisible(false);
    SWF->LoadMovie({});
    pnlPhoto->setCurrentWidget(pnlVideo);
    // A seek connection left from the previous video is dropped before the new one opens.
    QObject::disconnect(FSeekChange);
    // The time labels show N/A until the opened signal gives the duration.
    lbCurTime->setText(QStringLiteral("N/A"));
    lbTotalTime->setText(QStringLiteral("N/A"));
    pnlVideoPre->Open(Item().FileName);
    // The chosen ratio is applied to the new video as well.
    AspectClicked();
}

void TPhotoEditForm::LoadFields()
{
    const TItemFields fields = ItemFieldsOf(Item());
    edtCaption->setText(fields.Title);
    mmDescrip->setPlainText(fields.Description);
    ShowColour(ceTitle, fields.TitleColor);
    ShowColour(ceDescrip, fields.DescriptionColor);
    edtTitleSize->setText(fields.TitleSize);
    edtDescriptionSize->setText(fields.DescriptionSize);
    (fields.TextLink ? rbAsTextLink : rbAsFileLink)->setChecked(true);
    edtLinkTo->setText(fields.LinkTo);
    // Index 0 of the target box is the current window.
    cbxTarget->setCurrentIndex(fields.CurrentWindow ? 0 : 1);
    // ReadFields writes a duration only when the loaded item had one, so an item without a
    // duration keeps none.
    FDurationChosen = fields.Duration.has_value();
    if (fields.Duration)
        (*fields.Duration == TDurationChoice::VideoLength ? rbVideoLength : rbCustomTime)->setChecked(true);
    edtCustomTime->setValue(fields.CustomSeconds);
    // Applying the duration to all items is offered only with a custom time.
    cbxApplyDurationToAll->setEnabled(rbCustomTime->isChecked());
    QRadioButton *aspect = fields.Aspect == TAspectChoice::FourByThree     ? rb4x3
                           : fields.Aspect == TAspectChoice::SixteenByNine ? rb16x9
                                                                           : rbKeepOriginal;
    aspect->setChecked(true);
    AspectClicked();
}

TItemFields TPhotoEditForm::ReadFields() const
{
    TItemFields fields;
    fields.Title = edtCaption->text();
    fields.Description = mmDescrip->toPlainText();
    fields.TitleColor = ColourOf(ceTitle);
    fields.DescriptionColor = ColourOf(ceDescrip);
    fields.TitleSize = edtTitleSize->text();
    fields.DescriptionSize = edtDescriptionSize->text();
    fields.TextLink = rbAsTextLink->isChecked();
    fields.LinkTo = edtLinkTo->text();
    fields.CurrentWindow = cbxTarget->currentIndex() == 0;
    if (FDurationChosen)
        fields.Duration = rbVideoLength->isChecked() ? TDurationChoice::VideoLength : TDurationChoice::Custom;
    fields.CustomSeconds = edtCustomTime->value();
    fields.Aspect = rb4x3->isChecked()    ? TAspectChoice::FourByThree
                    : rb16x9->isChecked() ? TAspectChoice::SixteenByNine
                                          : TAspectChoice::KeepOriginal;
    return fields;
}

bool TPhotoEditForm::Commit()
{
    const TApplyToAll apply{cbxApplyLinkToAll->isChecked(), cbxApplyDurationToAll->isChecked(),
                            cbxApplyToAllRatio->isChecked()};
    try {
        // Field errors are shown as information and other failures as errors; either way the
        // method returns false and the dialog stays on the item.
        CommitItem(FGallery, FIndex, ReadFields(), apply, FProject.Setting->ThumbnailWidth);
    } catch (const EItemFieldError &error) {
        FPrompt.Information(error.Message());
        return false;
    } catch (const std::exception &) {
        FPrompt.Error(CurrentErrorText());
        return false;
    }
    FChanged.insert(FIndex);
    // Any apply-to-all choice can change every item in the gallery, so all of them are marked
    // changed.
    if (apply.Link || apply.Duration || apply.AspectRatio)
        for (int i = 0; i < FGallery.Contents->Count(); ++i)
            FChanged.insert(i);
    return true;
}

void TPhotoEditForm::Move(int step)
{
    // A failed commit keeps the current item shown with the user's input.
    if (!Commit())
        return;
    ShowItem(FIndex + step);
    // The fields are loaded after ShowItem has moved FIndex to the new item.
    LoadFields();
}

void TPhotoEditForm::btnPreClick()
{
    if (FIndex > 0)
        Move(-1);
}

void TPhotoEditForm::btnNextClick()
{
    if (FIndex < FGallery.Contents->Count() - 1)
        Move(1);
}

void TPhotoEditForm::btnOKClick()
{
    pnlVideoPre->Close();
    if (Commit())
        accept();
}

void TPhotoEditForm::reject()
{
    // Only the item shown now is restored; items left earlier with previous or next stay
    // committed.
    pnlVideoPre->Close();
    RestoreShownItem();
    TSkinnedDialog::reject();
}

void TPhotoEditForm::RestoreShownItem()
{
    try {
        FShown.Restore(Item());
    } catch (const std::exception &) {
        FPrompt.Error(CurrentErrorText());
    }
    // When the snapshot kept files, the item's thumbnail is announced as changed even if the
    // restore failed.
    if (FShown.KeptFiles())
        ItemFilesChanged();
}

void TPhotoEditForm::DurationClicked()
{
    cbxApplyDurationToAll->setEnabled(rbCustomTime->isChecked());
    if (rbVideoLength->isChecked())
        edtCustomTime->setValue(GetMediaDuration(Item().FileName) / 1000.0);
}

void TPhotoEditForm::AspectClicked()
{
    // 0.0 stands for keeping the original ratio.
    pnlVideoPre->SetDisplayRatio(rb4x3->isChecked() ? 4.0 / 3.0 : rb16x9->isChecked() ? 16.0 / 9.0 : 0.0);
}

void TPhotoEditForm::ItemFilesChanged()
{
    FChanged.insert(FIndex);
    if (FMessageTarget)
        PostKPMessage(FMessageTarget, KPMsg::ItemThumbChanged, FGalleryIndex, FIndex);
}

void TPhotoEditForm::btnSetThumbClick()
{
    // The still comes from the Flash view while it is on screen, otherwise from the current video
    // frame.
    const QImage still = SWF->isVisible() ? SWF->Still() : pnlVideoPre->CurrentFrame();
    const QString folder = DrawThumbFolder(FProject, FPaths.WorkingFolder());
    try {
        // Each file is kept in the snapshot before the thumbnail is rewritten, so cancel can put
        // it back.
        FShown.KeepFile(DrawThumbFileOf(Item(), folder));
        FShown.KeepFile(Item().Thumb);
        SetThumbnailFromStill(Item(), still, folder);
    } catch (const std::exception &) {
        FPrompt.Error(CurrentErrorText());
    }
    // The item is announced as changed even when making the thumbnail failed part way.
    ItemFilesChanged();
}

void TPhotoEditForm::ReplaceFileClick()
{
    const QString folder = QFileInfo(Item().FileName).absolutePath();
    const QString file =
        FChooseFile ? FChooseFile(folder) : QFileDialog::getOpenFileName(this, QStringLiteral("Replace File"), folder);
    if (file.isEmpty())
        return;
    const QFileInfo chosen(file);
    const TItemPlace place{FGalleryIndex, FIndex};
    QList<TItemRelink> relinks{{place, chosen.absoluteFilePath()}};
    // This dialog edits one gallery: only its items follow.
    QList<TItemRelink> others = MissingItemsIn(FProject, chosen.absolutePath(), FPaths.WorkingFolder(), place);
    others.removeIf([this](const TItemRelink &other) { return other.Place.Gallery != FGalleryIndex; });
    // The question is asked only when such items exist, with their count.
    if (!others.isEmpty() &&
        FPrompt.Show(RelinkAllQuestion(chosen.absolutePath(), others.size())) == TPromptAnswer::Yes)
        relinks += others;
    try {
        RelinkItems(FProject, relinks, {FPaths.InstallDir(), FPaths.WorkingFolder()});
    } catch (const std::exception &) {
        FPrompt.Error(CurrentErrorText());
    }
    // Every planned relink is marked changed and announced, even when RelinkItems threw.
    for (const TItemRelink &relink : relinks) {
        FChanged.insert(relink.Place.Item);
        if (FMessageTarget)
            PostKPMessage(FMessageTarget, KPMsg::ItemThumbChanged, FGalleryIndex, relink.Place.Item);
    }
    // The current item is shown again so the preview follows its new file.
    ShowItem(FIndex);
}

void TPhotoEditForm::TurnPicture(int quarterTurns)
{
    try {
        // The modified file, its sharp working copy and the thumbnail are kept before the turn so
        // that cancel can restore them.
        FShown.KeepFile(Item().ModifiedFile);
        FShown.KeepFile(SharpWorkingCopy(Item().ModifiedFile));
        FShown.KeepFile(Item().Thumb);
        TurnPictureItem(Item(), quarterTurns, FProject.Setting->ThumbnailWidth, FPaths.WorkingFolder());
    } catch (const std::exception &) {
        FPrompt.Error(CurrentErrorText());
        // After a failure the preview is not refreshed and nothing is announced.
        return;
    }
    ShowPicture();
    ItemFilesChanged();
}

void TPhotoEditForm::VideoOpened(qint64 durationMs)
{
    const QString total = FormatMediaTime(durationMs * 1000, false);
    lbTotalTime->setText(total);
    // The bar's maximum is the whole seconds of the duration text, so a video of 2:05 gives 125.
    tbVideo->SetMax(ParseHMS(total));
    tbVideo->SetSegEndPos(tbVideo->Max());
    tbVideo->SetPosition(0);
}

void TPhotoEditForm::VideoPosition(qint64 positionMs)
{
    // Playback positions are ignored during a seek so they do not move the thumb under the user's
    // drag.
    if (FSeeking)
        return;
    lbCurTime->setText(FormatMediaTime(positionMs * 1000, false));
    tbVideo->SetPosition(WholeSeconds(positionMs));
}

void TPhotoEditForm::SeekPressed(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint at)
{
    if (button != Qt::LeftButton)
        return;
    FSeeking = true;
    // Playback is paused for the seek and resumes on release only if it was playing at the press.
    FPlayingBeforeSeek = pnlVideoPre->IsPlaying();
    pnlVideoPre->Pause();
    // Each tick change during the drag seeks at once; the connection lasts until the release or
    // until another video opens.
    FSeekChange = connect(tbVideo, &TZelTrackbar::tickChanged, this, &TPhotoEditForm::SeekToBar);
    // A press beside the thumb jumps there, as a seek bar does.
    if (!tbVideo->ThumbRect().contains(at) && tbVideo->TrackRect().contains(at))
        tbVideo->SetPosition(tbVideo->PixelToValue(at.x()));
}

void TPhotoEditForm::SeekReleased()
{
    // A release without a matching left press is ignored.
    if (!FSeeking)
        return;
    FSeeking = false;
    QObject::disconnect(FSeekChange);
    SeekToBar();
    if (FPlayingBeforeSeek)
        pnlVideoPre->Resume();
    UpdateVideoButtons();
}

void TPhotoEditForm::SeekToBar()
{
    // A maximum of 0, as before any video has opened, would divide by zero.
    if (tbVideo->Max() <= 0)
        return;
    // The bar position maps linearly onto the duration: 30 of 120 on a 120000 ms video seeks to
    // 30000 ms.
    const qint64 target = pnlVideoPre->DurationMs() * tbVideo->Position() / tbVideo->Max();
    lbCurTime->setText(FormatMediaTime(target * 1000, false));
    pnlVideoPre->Seek(target);
}

void TPhotoEditForm::UpdateVideoButtons()
{
    const bool playing = pnlVideoPre->IsPlaying();
    btnPlayVideo->setEnabled(!playing);
    btnStopVideo->setEnabled(playing);
}

TPhotoEditResult RunPhotoEdit(const TAppPaths &paths, IPrompt &prompt, QObject *messageTarget, TKPProject &project,
                              int galleryIndex, int itemIndex, QWidget *parent)
{
    TPhotoEditForm form(paths, prompt, messageTarget, project, galleryIndex, itemIndex, parent);
    const int result = form.exec();
    // The changed items are returned whatever the dialog's result, since files changed before a
    // cancel are reported too.
    return {result, form.ChangedItems()};
}
