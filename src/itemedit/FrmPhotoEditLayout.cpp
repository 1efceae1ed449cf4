// The item editor's controls and where they sit.
#include "FlashView.h"
#include "FrmPhotoEdit.h"
#include "PictureView.h"
#include "VideoPreview.h"
#include "platform/InstallationFiles.h"
#include "ui/ElidedLabel.h"
#include "ui/SkinBand.h"
#include "ui/SkinButton.h"
#include "ui/ZelTrackbar.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>

namespace {
// Fixed width in pixels of the column of property groups that BuildProperties builds.
constexpr int PropertiesWidth = 350;
// Height of the description box, in text lines.
constexpr int DescriptionLines = 4;

// Returns the widget it was given, so a widget can be made, named and stored in one expression.
template <typename T> T *Named(T *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// A fixed 40 by 22 button with no text, whose tooltip names the colour it stands for.
QPushButton *ColourButton(const QString &name, const QString &hint, QWidget *parent)
{
    auto *button = Named(new QPushButton(parent), name);
    button->setToolTip(hint);
    button->setFixedSize(40, 22);
    return button;
}

// A 50-pixel edit for a font size; its text is checked only when WriteItemFields reads it, and
// must be a whole number from 0 to 1000.
QLineEdit *SizeEdit(const QString &name, const QString &hint, QWidget *parent)
{
    auto *edit = Named(new QLineEdit(parent), name);
    edit->setToolTip(hint);
    edit->setFixedWidth(50);
    return edit;
}
} // namespace

// Builds the preview stack and the turn buttons. The stack's pages get indices in the order they
// are added: the scrolled picture is 0, the movie view 1 and the video panel 2.
void TPhotoEditForm::BuildPreview(QWidget *parent)
{
    pnlPhoto = Named(new QStackedWidget(parent), QStringLiteral("pnlPhoto"));
    sbPhotoBox = Named(new QScrollArea(pnlPhoto), QStringLiteral("sbPhotoBox"));
    sbPhotoBox->setAlignment(Qt::AlignCenter);
    imgPreview = Named(new TPictureView(sbPhotoBox), QStringLiteral("imgPreview"));
    sbPhotoBox->setWidget(imgPreview);
    // The picture view is resized to fill the scroll area's viewport.
    sbPhotoBox->setWidgetResizable(true);
    // The movie view gets the installed placeholder file from the application paths; it is left
    // without an object name.
    SWF = new TFlashView(FPaths.Install(InstallationFiles::FlashPlaceholder), pnlPhoto);

    pnlVideo = Named(new QWidget(pnlPhoto), QStringLiteral("pnlVideo"));
    pnlVideoPre = Named(new TVideoPreview(pnlVideo), QStringLiteral("pnlVideoPre"));
    tbVideo = Named(new TZelTrackbar(FPaths, pnlVideo), QStringLiteral("tbVideo"));
    // Only a plain position bar is shown, with no segment and no cut marks.
    tbVideo->SetShowSegment(false);
    tbVideo->SetShowCut(false);
    btnPlayVideo = Named(new QPushButton(QStringLiteral("Play"), pnlVideo), QStringLiteral("btnPlayVideo"));
    btnStopVideo = Named(new QPushButton(QStringLiteral("Stop"), pnlVideo), QStringLiteral("btnStopVideo"));
    // The time labels start as N/A, before any video is open.
    lbCurTime = Named(new QLabel(QStringLiteral("N/A"), pnlVideo), QStringLiteral("lbCurTime"));
    lbTotalTime = Named(new QLabel(QStringLiteral("N/A"), pnlVideo), QStringLiteral("lbTotalTime"));
    auto *controls = new QHBoxLayout;
    controls->addWidget(btnPlayVideo);
    controls->addWidget(btnStopVideo);
    controls->addStretch(1);
    controls->addWidget(lbCurTime);
    controls->addWidget(new QLabel(QStringLiteral("/"), pnlVideo));
    controls->addWidget(lbTotalTime);
    auto *video = new QVBoxLayout(pnlVideo);
    video->setContentsMargins(0, 0, 0, 0);
    // The video picture takes all spare height; the bar and the buttons keep their own.
    video->addWidget(pnlVideoPre, 1);
    video->addWidget(tbVideo);
    video->addLayout(controls);

    pnlPhoto->addWidget(sbPhotoBox);
    pnlPhoto->addWidget(SWF);
    pnlPhoto->addWidget(pnlVideo);

    // The turn buttons sit outside the stack, as a child of the given parent, so they are not one
    // of its pages.
    pnlRotate = Named(new QWidget(parent), QStringLiteral("pnlRotate"));
    auto *left = Named(new QPushButton(QStringLiteral("-90"), pnlRotate), QStringLiteral("btnRotateLeft"));
    auto *right = Named(new QPushButton(QStringLiteral("90"), pnlRotate), QStringLiteral("btnRotateRight"));
    left->setToolTip(QStringLiteral("Turn the picture a quarter turn to the left"));
    right->setToolTip(QStringLiteral("Turn the picture a quarter turn to the right"));
    auto *turns = new QHBoxLayout(pnlRotate);
    turns->setContentsMargins(0, 0, 0, 0);
    turns->addStretch(1);
    turns->addWidget(left);
    turns->addWidget(right);
    turns->addStretch(1);
    // -1 turns left and +1 right, as TurnPicture expects.
    connect(left, &QPushButton::clicked, this, [this] { TurnPicture(-1); });
    connect(right, &QPushButton::clicked, this, [this] { TurnPicture(1); });
}

QGroupBox *TPhotoEditForm::BuildTitleGroup(QWidget *parent)
{
    gbTitle = Named(new QGroupBox(QStringLiteral("Title and description"), parent), QStringLiteral("gbTitle"));
    edtCaption = Named(new QLineEdit(gbTitle), QStringLiteral("edtCaption"));
    mmDescrip = Named(new QPlainTextEdit(gbTitle), QStringLiteral("mmDescrip"));
    // Four text lines plus 8 pixels; with a 16-pixel line spacing that is 72 pixels.
    mmDescrip->setFixedHeight(mmDescrip->fontMetrics().lineSpacing() * DescriptionLines + 8);
    ceTitle = ColourButton(QStringLiteral("ceTitle"), QStringLiteral("Title Font Color"), gbTitle);
    ceDescrip = ColourButton(QStringLiteral("ceDescrip"), QStringLiteral("Description Font Color"), gbTitle);
    edtTitleSize = SizeEdit(QStringLiteral("edtTitleSize"), QStringLiteral("Title Font Size"), gbTitle);
    edtDescriptionSize =
        SizeEdit(QStringLiteral("edtDescriptionSize"), QStringLiteral("Description Font Size"), gbTitle);
    // Each text box spans the group under its label, which carries the text's colour and size.
    auto *grid = new QGridLayout(gbTitle);
    // Column 0 takes the spare width, so the colour button and size edit keep their own size in
    // columns 1 and 2.
    grid->setColumnStretch(0, 1);
    grid->setVerticalSpacing(3);
    grid->addWidget(new QLabel(QStringLiteral("Title:"), gbTitle), 0, 0);
    grid->addWidget(ceTitle, 0, 1);
    grid->addWidget(edtTitleSize, 0, 2);
    grid->addWidget(edtCaption, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Description:"), gbTitle), 2, 0);
    grid->addWidget(ceDescrip, 2, 1);
    grid->addWidget(edtDescriptionSize, 2, 2);
    grid->addWidget(mmDescrip, 3, 0, 1, 3);
    return gbTitle;
}

QGroupBox *TPhotoEditForm::BuildLinkGroup(QWidget *parent)
{
    gbox = Named(new QGroupBox(QStringLiteral("Link"), parent), QStringLiteral("gbox"));
    // The two link kinds share one group box as parent, so choosing one radio button clears the
    // other.
    rbAsTextLink = Named(new QRadioButton(QStringLiteral("As text link"), gbox), QStringLiteral("rbAsTextLink"));
    rbAsFileLink = Named(new QRadioButton(QStringLiteral("As file link"), gbox), QStringLiteral("rbAsFileLink"));
    edtLinkTo = Named(new QLineEdit(gbox), QStringLiteral("edtLinkTo"));
    cbxTarget = Named(new QComboBox(gbox), QStringLiteral("cbxTarget"));
    // Index 0 is Current Window and index 1 is New Window.
    cbxTarget->addItems({QStringLiteral("Current Window"), QStringLiteral("New Window")});
    cbxApplyLinkToAll =
        Named(new QCheckBox(QStringLiteral("Apply to all files"), gbox), QStringLiteral("cbxApplyLinkToAll"));
    auto *kind = new QHBoxLayout;
    kind->addWidget(rbAsTextLink);
    kind->addWidget(rbAsFileLink);
    auto *targetRow = new QHBoxLayout;
    targetRow->addWidget(cbxTarget);
    targetRow->addWidget(cbxApplyLinkToAll);
    // The form layout puts the link kind row and the target row at full width and labels only the
    // address.
    auto *form = new QFormLayout(gbox);
    form->addRow(kind);
    form->addRow(QStringLiteral("Link To:"), edtLinkTo);
    form->addRow(targetRow);
    for (QRadioButton *button : {rbAsTextLink, rbAsFileLink})
        connect(button, &QRadioButton::clicked, this, &TPhotoEditForm::DurationClicked);
    return gbox;
}

QGroupBox *TPhotoEditForm::BuildDurationGroup(QWidget *parent)
{
    gbDuration = Named(new QGroupBox(QStringLiteral("File Duration"), parent), QStringLiteral("gbDuration"));
    rbCustomTime = Named(new QRadioButton(QStringLiteral("Custom"), gbDuration), QStringLiteral("rbCustomTime"));
    rbVideoLength =
        Named(new QRadioButton(QStringLiteral("Video Duration"), gbDuration), QStringLiteral("rbVideoLength"));
    edtCustomTime = Named(new QDoubleSpinBox(gbDuration), QStringLiteral("edtCustomTime"));
    // One decimal, from 0.1 to 9999999 seconds, in half-second steps. The start value of 3.0
    // matches the default CustomSeconds of TItemFields and the commit's 3000 ms fallback.
    edtCustomTime->setDecimals(1);
    edtCustomTime->setRange(0.1, 9999999);
    edtCustomTime->setSingleStep(0.5);
    edtCustomTime->setValue(3.0);
    edtCustomTime->setSuffix(QStringLiteral(" s"));
    cbxApplyDurationToAll =
        Named(new QCheckBox(QStringLiteral("Apply to all"), gbDuration), QStringLiteral("cbxApplyDurationToAll"));
    auto *grid = new QGridLayout(gbDuration);
    grid->addWidget(rbCustomTime, 0, 0);
    grid->addWidget(edtCustomTime, 0, 1);
    grid->addWidget(rbVideoLength, 1, 0);
    grid->addWidget(cbxApplyDurationToAll, 1, 1);
    for (QRadioButton *button : {rbCustomTime, rbVideoLength})
        connect(button, &QRadioButton::clicked, this, [this] {
            // The flag is set first, so it is already true when DurationClicked runs.
            FDurationChosen = true;
            DurationClicked();
        });
    return gbDuration;
}

QGroupBox *TPhotoEditForm::BuildRatioGroup(QWidget *parent)
{
    gbVideoRatio = Named(new QGroupBox(QStringLiteral("Video AspectRatio"), parent), QStringLiteral("gbVideoRatio"));
    // The three ratio buttons share a parent, so choosing one clears the others.
    rb4x3 = Named(new QRadioButton(QStringLiteral("4:3"), gbVideoRatio), QStringLiteral("rb4x3"));
    rb16x9 = Named(new QRadioButton(QStringLiteral("16:9"), gbVideoRatio), QStringLiteral("rb16x9"));
    rbKeepOriginal =
        Named(new QRadioButton(QStringLiteral("Keeping original"), gbVideoRatio), QStringLiteral("rbKeepOriginal"));
    cbxApplyToAllRatio =
        Named(new QCheckBox(QStringLiteral("Apply to all videos"), gbVideoRatio), QStringLiteral("cbxApplyToAllRatio"));
    auto *grid = new QGridLayout(gbVideoRatio);
    grid->addWidget(rb4x3, 0, 0);
    grid->addWidget(rb16x9, 0, 1);
    grid->addWidget(rbKeepOriginal, 0, 2);
    grid->addWidget(cbxApplyToAllRatio, 1, 0, 1, 3);
    for (QRadioButton *button : {rb4x3, rb16x9, rbKeepOriginal})
        connect(button, &QRadioButton::clicked, this, &TPhotoEditForm::AspectClicked);
    return gbVideoRatio;
}

// Stacks the four property groups top to bottom in a column of fixed width; the closing stretch
// keeps them at the top when the panel is taller.
QWidget *TPhotoEditForm::BuildProperties(QWidget *parent)
{
    auto *panel = Named(new QWidget(parent), QStringLiteral("pnlProperties"));
    panel->setFixedWidth(PropertiesWidth);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(BuildTitleGroup(panel));
    column->addWidget(BuildLinkGroup(panel));
    column->addWidget(BuildDurationGroup(panel));
    column->addWidget(BuildRatioGroup(panel));
    column->addStretch(1);
    return panel;
}

// Builds the bottom band's command buttons and the file label on the title band. Set to thumbnail
// and Replace File… are moved to the first two places of the band, ahead of the buttons added
// after them.
void TPhotoEditForm::BuildButtons()
{
    btnSetThumb = AddCommandButton(QStringLiteral("btnSetThumb"), QStringLiteral("Set to thumbnail"),
                                   QStringLiteral("btnCommonLONG2"));
    btnSetThumb->setToolTip(QStringLiteral("Set current image as thumbnail of current file."));
    // The thumbnail button stands apart, at the left end of the band.
    auto *band = static_cast<QHBoxLayout *>(BottomBand()->layout());
    band->removeWidget(btnSetThumb);
    band->insertWidget(0, btnSetThumb, 0, Qt::AlignVCenter);
    btnReplaceFile = AddCommandButton(QStringLiteral("btnReplaceFile"), QStringLiteral("Replace File…"),
                                      QStringLiteral("btnCommonLONG2"));
    btnReplaceFile->setToolTip(QStringLiteral("Choose the file this item shows."));
    band->removeWidget(btnReplaceFile);
    // Index 1 puts Replace File… right after Set to thumbnail.
    band->insertWidget(1, btnReplaceFile, 0, Qt::AlignVCenter);
    btnPre = AddCommandButton(QStringLiteral("btnPre"), QStringLiteral("Previous"), QStringLiteral("btnCommon"), true);
    btnNext = AddCommandButton(QStringLiteral("btnNext"), QStringLiteral("Next"), QStringLiteral("btnCommon"), true);
    // OK and Cancel are held only long enough to connect them.
    TSkinButton *ok = AddCommandButton(QStringLiteral("btnOK"), QStringLiteral("OK"));
    TSkinButton *cancel = AddCommandButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
    connect(btnSetThumb, &TSkinButton::clicked, this, &TPhotoEditForm::btnSetThumbClick);
    connect(btnReplaceFile, &TSkinButton::clicked, this, &TPhotoEditForm::ReplaceFileClick);
    connect(btnPre, &TSkinButton::clicked, this, &TPhotoEditForm::btnPreClick);
    connect(btnNext, &TSkinButton::clicked, this, &TPhotoEditForm::btnNextClick);
    connect(ok, &TSkinButton::clicked, this, &TPhotoEditForm::btnOKClick);
    // Cancel runs the reject override directly, the same slot QDialog calls on Escape.
    connect(cancel, &TSkinButton::clicked, this, &TPhotoEditForm::reject);

    lbInfoFile = Named(new TElidedLabel(TitleBand()), QStringLiteral("lbInfoFile"));
    // Mouse events pass through the label to the title band below it.
    lbInfoFile->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The label is placed by hand at fixed coordinates on the title band, outside any layout, at
    // 560 by 18 pixels.
    lbInfoFile->setGeometry(150, 7, 560, 18);
}
