/*
 * Edits one background node of the project in a dialog: the movie's node when the gallery index is
 * negative, otherwise that gallery's. The constructor binds the node by reference and builds the
 * controls. Fill copies the node into the controls with FLoading set. Store copies the controls
 * back, first preparing the picture's working copy so that a picture that fails leaves the node
 * untouched, and then calls Stored and Notify, which the concrete dialog overrides. The trackbar's
 * mouse and tick signals move a small hint label that shows the current transparency above the
 * thumb.
 */
#include "BackgroundForm.h"

#include "desktop/FileDialogs.h"
#include "media/BackgroundFile.h"
#include "model/KPProject.h"
#include "platform/IUtils.h"
#include "platform/Prompt.h"
#include "support/AppConfig.h"
#include "support/Exceptions.h"
#include "ui/ColorEdit.h"
#include "ui/NamedButton.h"
#include "ui/ZelTrackbar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {
// Client area size handed to the skinned dialog.
const QSize ClientSize(420, 210);
// Filter passed to the file dialogs when browsing: .bmp, .jpg, .jpeg and .png files.
const QString PictureFilter = QStringLiteral("Supported files(*.bmp;*.jpg;*.jpeg;*.png;)|*.bmp;*.jpg;*.jpeg;*.png");

// Chooses the node to edit: -1 or any negative index gives the movie background, anything else
// must name an existing gallery.
TBackgroundProj &BackgroundOf(TKPProject &project, int galleryIndex)
{
    return galleryIndex < 0 ? *project.Background : *project.Galleries->Items(galleryIndex)->Background;
}

} // namespace

// FBackground is a reference into the project, so Store writes straight into the project node and
// nothing is copied back on close.
TBackgroundForm::TBackgroundForm(const TBackgroundContext &context, int galleryIndex, const QString &labelEnd,
                                 QWidget *parent)
    : TSkinnedDialog(context.Paths, QStringLiteral("Gallery Background"), ClientSize, {}, parent), FContext(context),
      FGalleryIndex(galleryIndex), FBackground(BackgroundOf(context.Project, galleryIndex))
{
    // Runs after the members are set, because the trackbar needs FContext.Paths.
    BuildControls(labelEnd);
}

void TBackgroundForm::BuildControls(const QString &labelEnd)
{
    // Column 0 holds the captions and column 1 the controls, in rows 0 to 3.
    auto *grid = new QGridLayout(Client());
    grid->setContentsMargins(14, 12, 14, 6);
    ceBgColor = new TColorEdit(QStringLiteral("ceBgColor"), Client());
    cbBgFile = new QCheckBox(Client());
    cbBgFile->setObjectName(QStringLiteral("cbBgFile"));
    btnBgFile = new QLineEdit(Client());
    btnBgFile->setObjectName(QStringLiteral("btnBgFile"));
    // Starts disabled; EnableFile switches it on together with the browse button when the check
    // box is ticked.
    btnBgFile->setEnabled(false);
    auto *browse = new QToolButton(Client());
    browse->setObjectName(QStringLiteral("btnBgFileButton"));
    browse->setText(QStringLiteral("..."));
    browse->setEnabled(false);
    // Kept so that EnableFile can switch the browse button together with the file edit.
    FBrowse = browse;
    // Each row joins the grid at once: the trackbar below throws when its pictures are missing, and a row
    // not yet in the grid would be left behind.
    auto *fileRow = new QHBoxLayout;
    grid->addLayout(fileRow, 1, 1);
    fileRow->addWidget(cbBgFile);
    fileRow->addWidget(btnBgFile, 1);
    fileRow->addWidget(browse);

    rbTile = NewNamedButton<QRadioButton>(Client(), QStringLiteral("rbTile"), QStringLiteral("Tile"));
    rbCenter = NewNamedButton<QRadioButton>(Client(), QStringLiteral("rbCenter"), QStringLiteral("Center"));
    rbStretch = NewNamedButton<QRadioButton>(Client(), QStringLiteral("rbStretch"), QStringLiteral("Stretch"));
    rbFillMax = NewNamedButton<QRadioButton>(Client(), QStringLiteral("rbFillMax"), QStringLiteral("Fill Max"));
    // Center is the default, which is also the choice Fill makes for an unknown fill type.
    rbCenter->setChecked(true);
    auto *fillRow = new QHBoxLayout;
    grid->addLayout(fillRow, 2, 1);
    for (QRadioButton *button : {rbTile, rbCenter, rbStretch, rbFillMax})
        fillRow->addWidget(button);

    // Range 0 to 100, starting at 10 until Fill sets the node's own value.
    tbAlpha = new TZelTrackbar(FContext.Paths, Client());
    tbAlpha->setObjectName(QStringLiteral("tbAlpha"));
    tbAlpha->SetShowSegment(false);
    tbAlpha->SetShowCut(false);
    tbAlpha->SetMin(0);
    tbAlpha->SetMax(100);
    tbAlpha->SetPosition(10);
    tbAlpha->setFixedHeight(45);
    // The look is copied, given the dialog's window colour as its background, and written back.
    TTrackbarLook look = tbAlpha->Look();
    look.BGColor = palette().color(QPalette::Window);
    tbAlpha->SetLook(look);
    // Starts hidden; it is shown only while the trackbar is being dragged.
    pnlHintTime = new QLabel(QStringLiteral("100"), Client());
    pnlHintTime->setObjectName(QStringLiteral("pnlHintTime"));
    pnlHintTime->setAlignment(Qt::AlignCenter);
    pnlHintTime->setFixedSize(30, 16);
    pnlHintTime->setStyleSheet(QStringLiteral("background: rgb(255,255,225); color: black; border: 1px solid gray;"));
    pnlHintTime->hide();

    // Captions get `labelEnd` appended, e.g. ":" from the gallery dialog.
    grid->addWidget(new QLabel(QStringLiteral("Background Color") + labelEnd, Client()), 0, 0);
    grid->addWidget(ceBgColor, 0, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Background File") + labelEnd, Client()), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Fill Type:"), Client()), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Transparency") + labelEnd, Client()), 3, 0);
    grid->addWidget(tbAlpha, 3, 1);

    // `clicked` fires only on user input, not on setChecked, so Fill never opens the file choice.
    connect(cbBgFile, &QCheckBox::clicked, this, &TBackgroundForm::cbBgFileClick);
    connect(browse, &QToolButton::clicked, this, &TBackgroundForm::btnBgFileClick);
    // Press positions and shows the hint, raised above the neighbouring widgets; release hides it
    // again.
    connect(tbAlpha, &TZelTrackbar::mouseDown, this, [this] {
        MoveHint();
        pnlHintTime->show();
        pnlHintTime->raise();
    });
    connect(tbAlpha, &TZelTrackbar::mouseMove, this, &TBackgroundForm::MoveHint);
    connect(tbAlpha, &TZelTrackbar::tickChanged, this, &TBackgroundForm::MoveHint);
    connect(tbAlpha, &TZelTrackbar::mouseUp, pnlHintTime, &QWidget::hide);
}

// Centres the label over the thumb, just above the trackbar. For example, a trackbar at x 100 with
// its thumb at 40 and a 30-wide label gives left 100 + 40 - 15 + 5 = 130.
void TBackgroundForm::MoveHint()
{
    pnlHintTime->setText(QString::number(tbAlpha->Position()));
    const int left = tbAlpha->x() + tbAlpha->ThumbRect().left() - pnlHintTime->width() / 2 + 5;
    pnlHintTime->move(left, tbAlpha->y() - pnlHintTime->height());
}

// While FLoading is set, subclasses can tell these programmatic changes apart from user edits.
void TBackgroundForm::Fill()
{
    FLoading = true;
    cbBgFile->setChecked(FBackground.UseFile);
    ceBgColor->SetRgb(FBackground.Color);
    btnBgFile->setText(FBackground.FileName);
    tbAlpha->SetPosition(FBackground.Transparency);
    // Called directly because setChecked does not emit `clicked`.
    EnableFile(cbBgFile->isChecked());
    // Any fill value other than tile, stretch or fillMax, including an empty one, checks Center.
    const QString &fill = FBackground.FillType;
    (fill == QLatin1String("tile")      ? rbTile
     : fill == QLatin1String("stretch") ? rbStretch
     : fill == QLatin1String("fillMax") ? rbFillMax
                                        : rbCenter)
        ->setChecked(true);
    FLoading = false;
}

void TBackgroundForm::EnableFile(bool enabled)
{
    btnBgFile->setEnabled(enabled);
    FBrowse->setEnabled(enabled);
}

// If the user cancels the file choice, the box stays ticked with an empty file name.
void TBackgroundForm::cbBgFileClick()
{
    EnableFile(cbBgFile->isChecked());
    if (cbBgFile->isChecked() && btnBgFile->text().isEmpty())
        btnBgFileClick();
}

// Only the first chosen file is used. Its folder is saved as PhotoPath so that the next browse
// starts there. An empty result (cancel) changes nothing.
void TBackgroundForm::btnBgFileClick()
{
    const QStringList chosen = FContext.FileDialogs.OpenFiles({FContext.Config.PhotoPath, PictureFilter, false});
    if (chosen.isEmpty())
        return;
    btnBgFile->setText(chosen.first());
    FContext.Config.Set(QStringLiteral("PhotoPath"), ParentFolder(chosen.first()));
}

// Produces the same strings that Fill reads, with center as the fallback.
QString TBackgroundForm::ChosenFillType() const
{
    if (rbTile->isChecked())
        return QStringLiteral("tile");
    if (rbStretch->isChecked())
        return QStringLiteral("stretch");
    if (rbFillMax->isChecked())
        return QStringLiteral("fillMax");
    return QStringLiteral("center");
}

// A working copy is prepared only when the box is ticked. With the box unticked, UseFile becomes
// false, but the file name is still stored and the earlier ModifiedFile is kept.
bool TBackgroundForm::Store()
{
    const QString file = btnBgFile->text();
    QString workingCopy;
    // The copy is made first: a file that is no picture leaves the background as it was.
    if (cbBgFile->isChecked()) {
        try {
            workingCopy = PrepareBackgroundPicture(file, FContext.Paths.WorkingFolder(), FGalleryIndex);
        } catch (const Exception &error) {
            FContext.Prompt.Error(error.Message());
            return false;
        }
    }
    FBackground.UseFile = cbBgFile->isChecked();
    FBackground.Color = ceBgColor->Rgb();
    FBackground.FileName = file;
    FBackground.Transparency = int(tbAlpha->Position());
    FBackground.FillType = ChosenFillType();
    // An empty copy path keeps the previous ModifiedFile.
    if (!workingCopy.isEmpty())
        FBackground.ModifiedFile = workingCopy;
    // Stored runs before this node's own Notify, so the gallery dialog's other galleries are
    // announced first.
    Stored();
    Notify(FGalleryIndex);
    return true;
}
