/*
 * A skinned dialog for the project's gallery settings: output stage size with an optional
 * recommended aspect ratio, play and loop modes, photo and thumbnail pixel sizes, visible player
 * buttons and a few options. The constructor reads the ratio from the first gallery's template,
 * builds the controls and fills them from the project. OK runs Store, which checks every entered
 * number before writing any field and shows a refusal without closing. Check boxes are kept by
 * object name in FChecks, which both Fill and Store use. RunGallerySettings shows the dialog
 * modally and returns its result.
 */
#include "FrmSettings.h"

#include "DigitKeyFilter.h"
#include "model/KPProject.h"
#include "model/SettingLimits.h"
#include "platform/InstallationFiles.h"
#include "platform/Prompt.h"
#include "publish/MiniTemplate.h"
#include "support/Exceptions.h"
#include "ui/IntegerField.h"
#include "ui/NamedButton.h"
#include "ui/SkinBand.h"
#include "ui/SkinButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {
const QSize ClientSize(442, 432);
const QString OriginalSize = QStringLiteral("Original size");

// Each pixel combo is editable so the user can enter a size of their own. NoInsert keeps typed
// values out of the list, and the digit filter, owned by the combo, limits typing to 0 to 9.
QComboBox *PixelCombo(QWidget *parent, const QString &name, const QStringList &entries)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(entries);
    combo->lineEdit()->installEventFilter(new TDigitKeyFilter(combo));
    return combo;
}

// Selects the entry that reads `text`; a value of the user's own stays as the combo's text.
void ShowComboText(QComboBox &combo, const QString &text)
{
    // findText gives -1 for a value not in the list. Setting index -1 clears the selection, and
    // setEditText then shows the value, so a stored 750 reads 750 with no entry selected.
    const int index = combo.findText(text, Qt::MatchExactly);
    combo.setCurrentIndex(index);
    if (index < 0)
        combo.setEditText(text);
}
} // namespace

TSettingsForm::TSettingsForm(const TAppPaths &paths, IPrompt &prompt, TKPProject &project, QWidget *parent)
    : TSkinnedDialog(paths, QStringLiteral("Gallery Setting"), ClientSize, {}, parent), FPrompt(prompt),
      FProject(project)
{
    setObjectName(QStringLiteral("SettingsForm"));
    const TMiniTemplate mini(paths.Install(InstallationFiles::MiniList));
    // The recommended ratio comes only from the first gallery's template. It is used only when
    // that template is found in the list with both recommended sides above zero; otherwise FRatio
    // keeps the value it starts with.
    if (FProject.Galleries->Count() > 0) {
        TMiniTemplate found = mini;
        if (found.Find(FProject.Galleries->Items(0)->Template->FileName) && found.RecommendWidth() > 0 &&
            found.RecommendHeight() > 0)
            FRatio = QSize(found.RecommendWidth(), found.RecommendHeight());
    }
    // BuildControls needs FRatio for the ratio caption, and Fill needs the controls, hence this
    // order.
    BuildControls();
    Fill();
}

void TSettingsForm::BuildControls()
{
    auto *grid = new QGridLayout(Client());
    grid->setContentsMargins(10, 8, 10, 4);
    // The output and pixels groups span both columns; play and loop share row 1, and the two
    // option groups share row 4.
    grid->addWidget(OutputGroup(), 0, 0, 1, 2);
    grid->addWidget(PlayGroup(), 1, 0);
    grid->addWidget(LoopGroup(), 1, 1);
    grid->addWidget(PixelsGroup(), 2, 0, 1, 2);
    grid->addWidget(ButtonsGroup(), 3, 0, 1, 2);
    grid->addWidget(
        OptionGroup(QStringLiteral("Video Option"), AddCheck(QStringLiteral("cbxStopMusicWhenVideo"),
                                                             QStringLiteral("Stop background music when play video"))),
        4, 0);
    grid->addWidget(
        OptionGroup(QStringLiteral("Button ToolTip"), AddCheck(QStringLiteral("cbBtnTip"), "Show button tooltip")), 4,
        1);

    // Made through AddCheck so that Fill and Store find it in FChecks, then moved onto the bottom
    // band at a fixed spot.
    QCheckBox *fullScreen = AddCheck(QStringLiteral("cbFullScreen"), QStringLiteral("Open in Full-Screen"));
    fullScreen->setParent(BottomBand());
    fullScreen->move(12, 12);
    fullScreen->adjustSize();
    TSkinButton *ok = AddCommandButton(QStringLiteral("btnOK"), QStringLiteral("OK"));
    TSkinButton *cancel = AddCommandButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
    connect(ok, &TSkinButton::clicked, this, &TSettingsForm::btnOKClick);
    connect(cancel, &TSkinButton::clicked, this, &TSettingsForm::reject);
}

QWidget *TSettingsForm::OutputGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Output Options"), Client());
    auto *grid = new QGridLayout(group);
    edtSwfWd = new QLineEdit(group);
    edtSwfWd->setObjectName(QStringLiteral("edtSwfWd"));
    edtSwfWd->setToolTip(QStringLiteral("Output Swf Width"));
    edtSwfHt = new QLineEdit(group);
    edtSwfHt->setObjectName(QStringLiteral("edtSwfHt"));
    edtSwfHt->setToolTip(QStringLiteral("Output Swf Height"));
    // The caption shows the ratio read in the constructor, such as 4:3.
    cbxKeepAspectRatio = new QCheckBox(
        QStringLiteral("Keep recommended aspect ratio:  %1:%2").arg(FRatio.width()).arg(FRatio.height()), group);
    cbxKeepAspectRatio->setObjectName(QStringLiteral("cbxKeepAspectRatio"));
    grid->addWidget(new QLabel(QStringLiteral("Width:"), group), 0, 0);
    grid->addWidget(edtSwfWd, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Height:"), group), 0, 2);
    grid->addWidget(edtSwfHt, 0, 3);
    grid->addWidget(cbxKeepAspectRatio, 1, 0, 1, 4);
    // textChanged also fires for text set from code, which is why Fill and FollowSide guard with
    // FLinking.
    connect(edtSwfWd, &QLineEdit::textChanged, this, &TSettingsForm::WidthChanged);
    connect(edtSwfHt, &QLineEdit::textChanged, this, &TSettingsForm::HeightChanged);
    connect(cbxKeepAspectRatio, &QCheckBox::clicked, this, &TSettingsForm::KeepRatioClicked);
    return group;
}

QWidget *TSettingsForm::PlayGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Play Option"), Client());
    auto *layout = new QVBoxLayout(group);
    rbManualPlay = NewNamedButton<QRadioButton>(group, QStringLiteral("rbManualPlay"), QStringLiteral("Manual Play"));
    rbAutoPlay = NewNamedButton<QRadioButton>(group, QStringLiteral("rbAutoPlay"), QStringLiteral("AutoPlay"));
    layout->addWidget(rbManualPlay);
    layout->addWidget(rbAutoPlay);
    return group;
}

QWidget *TSettingsForm::LoopGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Loop Option"), Client());
    auto *layout = new QVBoxLayout(group);
    const QString current = QStringLiteral("Loop play current gallery");
    rbNoLoop = NewNamedButton<QRadioButton>(group, QStringLiteral("rbNoLoop"), QStringLiteral("No Loop"), current);
    rbLoopCurGallery =
        NewNamedButton<QRadioButton>(group, QStringLiteral("rbLoopCurGallery"), QStringLiteral("Auto Loop"), current);
    rbLoopAllGallery =
        NewNamedButton<QRadioButton>(group, QStringLiteral("rbLoopAllGallery"), QStringLiteral("Loop All Galleries"),
                                     QStringLiteral("Loop play all galleries."));
    // The third loop choice is hidden, but Fill still checks it when LoopType is neither 0 nor 1,
    // and Store then writes it back as 2.
    rbLoopAllGallery->hide();
    layout->addWidget(rbNoLoop);
    layout->addWidget(rbLoopCurGallery);
    layout->addWidget(rbLoopAllGallery);
    return group;
}

QWidget *TSettingsForm::PixelsGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Pixels And Quality"), Client());
    auto *grid = new QGridLayout(group);
    cbxPhotoQuality = PixelCombo(group, QStringLiteral("cbxPhotoQuality"),
                                 {OriginalSize, "1200", "1024", "900", "800", "600", "400", "200"});
    cbxThumbnailPixels =
        PixelCombo(group, QStringLiteral("cbxThumbnailPixels"), {"200", "160", "120", "80", "60", "40"});
    grid->addWidget(new QLabel(QStringLiteral("Photo Quality:"), group), 0, 0);
    grid->addWidget(cbxPhotoQuality, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("pixels"), group), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Thumbnail Quality:"), group), 1, 0);
    grid->addWidget(cbxThumbnailPixels, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("pixels"), group), 1, 2);
    return group;
}

QWidget *TSettingsForm::ButtonsGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Visible Button"), Client());
    auto *grid = new QGridLayout(group);
    // Seven check boxes laid out four to a row: index 4, Volume, lands at row 1, column 0.
    const std::pair<const char *, const char *> buttons[] = {
        {"cbxPlay", "Play"},          {"cbxNextItem", "Next Item"},
        {"cbxNextPage", "Next Page"}, {"cbxFullscreen", "Fullscreen"},
        {"cbxVolume", "Volume"},      {"cbxNextItem_Big", "Next Item (Big)"},
        {"cbxGallery", "Gallery"}};
    int index = 0;
    for (const auto &[name, caption] : buttons) {
        QCheckBox *check = AddCheck(QLatin1String(name), QLatin1String(caption));
        check->setParent(group);
        grid->addWidget(check, index / 4, index % 4);
        ++index;
    }
    return group;
}

QWidget *TSettingsForm::OptionGroup(const QString &caption, QWidget *control)
{
    auto *group = new QGroupBox(caption, Client());
    auto *layout = new QVBoxLayout(group);
    control->setParent(group);
    layout->addWidget(control);
    return group;
}

QCheckBox *TSettingsForm::AddCheck(const QString &name, const QString &caption)
{
    auto *check = NewNamedButton<QCheckBox>(Client(), name, caption);
    // Keyed by object name; Fill and Store look boxes up by these same names.
    FChecks.insert(name, check);
    return check;
}

void TSettingsForm::Fill()
{
    const TGallerySettingProj &setting = *FProject.Setting;
    const TButtonsProj &buttons = *setting.Buttons;
    // FLinking is set while both sizes are loaded, so FollowSide cannot rewrite the stored height
    // from the width.
    FLinking = true;
    edtSwfWd->setText(QString::number(setting.SWFWd));
    edtSwfHt->setText(QString::number(setting.SWFHt));
    FLinking = false;
    (setting.PlayType == QLatin1String("auto") ? rbAutoPlay : rbManualPlay)->setChecked(true);
    // A PhotoQuality of 0 stands for the original size and is shown as that entry.
    const QString photo = setting.PhotoQuality == 0 ? OriginalSize : QString::number(setting.PhotoQuality);
    ShowComboText(*cbxPhotoQuality, photo);
    // A ThumbnailWidth of 0 is shown as 160.
    const QString thumb = setting.ThumbnailWidth == 0 ? QStringLiteral("160") : QString::number(setting.ThumbnailWidth);
    ShowComboText(*cbxThumbnailPixels, thumb);
    (setting.LoopType == 0 ? rbNoLoop : setting.LoopType == 1 ? rbLoopCurGallery : rbLoopAllGallery)->setChecked(true);
    FChecks["cbFullScreen"]->setChecked(setting.OpenInFullScreen);
    FChecks["cbxStopMusicWhenVideo"]->setChecked(setting.StopMusicWhenVideo);
    FChecks["cbxPlay"]->setChecked(buttons.play);
    FChecks["cbxNextItem"]->setChecked(buttons.nextItem);
    FChecks["cbxNextPage"]->setChecked(buttons.nextPage);
    FChecks["cbxFullscreen"]->setChecked(buttons.fullscreen);
    FChecks["cbxVolume"]->setChecked(buttons.volume);
    FChecks["cbxNextItem_Big"]->setChecked(buttons.nextItem_big);
    FChecks["cbxGallery"]->setChecked(buttons.gallery);
    FChecks["cbBtnTip"]->setChecked(buttons.showToolTip);
}

void TSettingsForm::WidthChanged()
{
    // The height follows the width times the ratio's height over its width: with a 4:3 ratio,
    // typing 800 sets the height to 600.
    if (cbxKeepAspectRatio->isChecked())
        FollowSide(*edtSwfWd, *edtSwfHt, FRatio.height(), FRatio.width());
}

void TSettingsForm::HeightChanged()
{
    // The width follows the height the other way round: with 4:3, a height of 600 gives a width of
    // 800.
    if (cbxKeepAspectRatio->isChecked())
        FollowSide(*edtSwfHt, *edtSwfWd, FRatio.width(), FRatio.height());
}

void TSettingsForm::KeepRatioClicked()
{
    // Runs on every click, also when the box is being cleared, and sets the height from the
    // current width.
    FollowSide(*edtSwfWd, *edtSwfHt, FRatio.height(), FRatio.width());
}

void TSettingsForm::FollowSide(const QLineEdit &from, QLineEdit &to, int numerator, int denominator)
{
    // Writing the other side must not start its own rule.
    if (FLinking)
        return;
    FLinking = true;
    // toInt gives 0 for text that is not a number, so the other side becomes 0. The product is
    // taken in qint64 so it cannot overflow int before the division. The division truncates: 801
    // at 4:3 gives 2403 / 4, which is 600.
    to.setText(QString::number(qint64(from.text().toInt()) * numerator / denominator));
    FLinking = false;
}

void TSettingsForm::Store()
{
    // Every value is checked before any is stored, so a refused field leaves the settings as they were.
    const QString photo = cbxPhotoQuality->currentText();
    // Original size maps back to 0; any other text must be a whole number from 1 to
    // MaxPhotoQuality. A refusal raises, and btnOKClick catches it as an Exception.
    const int photoQuality = photo == OriginalSize ? 0 : IntegerTextValue(photo, 1, MaxPhotoQuality);
    const int thumbnailWidth = IntegerTextValue(cbxThumbnailPixels->currentText(), 1, MaxThumbnailWidth);
    const int width = IntegerFieldValue(*edtSwfWd, 1, MaxStageSide);
    const int height = IntegerFieldValue(*edtSwfHt, 1, MaxStageSide);

    TGallerySettingProj &setting = *FProject.Setting;
    TButtonsProj &buttons = *setting.Buttons;
    setting.PhotoQuality = photoQuality;
    setting.ThumbnailWidth = thumbnailWidth;
    // The reverse of Fill's mapping, with 2 for the hidden all-galleries choice.
    setting.LoopType = rbNoLoop->isChecked() ? 0 : rbLoopCurGallery->isChecked() ? 1 : 2;
    // Stored as the text auto or manual; Fill treats anything other than auto as manual.
    setting.PlayType = rbAutoPlay->isChecked() ? QStringLiteral("auto") : QStringLiteral("manual");
    setting.SWFWd = width;
    setting.SWFHt = height;
    setting.OpenInFullScreen = FChecks["cbFullScreen"]->isChecked();
    setting.StopMusicWhenVideo = FChecks["cbxStopMusicWhenVideo"]->isChecked();
    buttons.gallery = FChecks["cbxGallery"]->isChecked();
    buttons.play = FChecks["cbxPlay"]->isChecked();
    buttons.nextItem = FChecks["cbxNextItem"]->isChecked();
    buttons.nextPage = FChecks["cbxNextPage"]->isChecked();
    buttons.nextItem_big = FChecks["cbxNextItem_Big"]->isChecked();
    buttons.fullscreen = FChecks["cbxFullscreen"]->isChecked();
    buttons.volume = FChecks["cbxVolume"]->isChecked();
    buttons.showToolTip = FChecks["cbBtnTip"]->isChecked();
}

void TSettingsForm::btnOKClick()
{
    // On a refusal the message is shown, and the dialog stays open with the values as entered.
    try {
        Store();
    } catch (const Exception &error) {
        FPrompt.Error(error.Message());
        return;
    }
    accept();
}

int RunGallerySettings(const TAppPaths &paths, IPrompt &prompt, TKPProject &project, QWidget *parent)
{
    TSettingsForm form(paths, prompt, project, parent);
    // The result is the one exec returns; OK accepts only after Store has written the settings.
    return form.exec();
}
