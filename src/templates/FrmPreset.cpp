/*
 * A skinned dialog with two panels, one for the zoom-in presentation and one for the thumbnail
 * presentation. Each panel holds a bold caption, an animated preview and a radio button. Clicking
 * a radio button or its preview writes the choice into the project's UseZoomInMode at once. OK
 * runs ApplyPresentation with the checked mode and accepts. ApplyPresentation walks every gallery
 * and every item in it.
 */
#include "FrmPreset.h"

#include "model/KPProject.h"
#include "platform/InstallationFiles.h"
#include "ui/SkinButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QSize ClientSize(479, 312);
const QSize PictureSize(200, 149);
const int PanelWidth = 232;
// The recorded animations are slow; the dialog plays them at five times their speed.
const int PlaySpeedPercent = 500;
} // namespace

TPresetForm::TPresetForm(const TAppPaths &paths, TKPProject &project, QWidget *parent)
    : TSkinnedDialog(paths, QStringLiteral("Preset"), ClientSize, {45, false}, parent), FProject(project)
{
    setObjectName(QStringLiteral("PresetForm"));
    rbUseZoomInMode = new QRadioButton(QStringLiteral("Use ZoomIn Mode"), Client());
    rbUseZoomInMode->setObjectName(QStringLiteral("rbUseZoomInMode"));
    rbUseThumbnailMode = new QRadioButton(QStringLiteral("Use Thumbnail Mode"), Client());
    rbUseThumbnailMode->setObjectName(QStringLiteral("rbUseThumbnailMode"));
    auto *row = new QHBoxLayout(Client());
    row->setContentsMargins(5, 10, 5, 5);
    row->addWidget(Panel(QStringLiteral("ZoomIn Presentation"), QStringLiteral("ImgZoomIn"),
                         paths.Install(InstallationFiles::PresetZoomInPicture), rbUseZoomInMode, ImgZoomIn));
    row->addWidget(Panel(QStringLiteral("Thumbnail Presentation "), QStringLiteral("ImgThumbnail"),
                         paths.Install(InstallationFiles::PresetThumbnailPicture), rbUseThumbnailMode, ImgThumbnail));

    (FProject.Setting->UseZoomInMode ? rbUseZoomInMode : rbUseThumbnailMode)->setChecked(true);
    // A click stores the choice in the project immediately, before OK.
    connect(rbUseZoomInMode, &QRadioButton::clicked, this, [this] { Choose(true); });
    connect(rbUseThumbnailMode, &QRadioButton::clicked, this, [this] { Choose(false); });

    TSkinButton *ok = AddCommandButton(QStringLiteral("btnOK"), QStringLiteral("OK"));
    TSkinButton *cancel = AddCommandButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
    connect(ok, &TSkinButton::clicked, this, &TPresetForm::btnOKClick);
    connect(cancel, &TSkinButton::clicked, this, &TPresetForm::reject);
}

// Builds one column of caption, preview and radio button. The preview label is returned through
// `picture`, which fills ImgZoomIn or ImgThumbnail so that eventFilter can recognise it.
QWidget *TPresetForm::Panel(const QString &caption, const QString &pictureName, const QString &pictureFile,
                            QRadioButton *choice, QLabel *&picture)
{
    auto *panel = new QWidget(Client());
    panel->setFixedWidth(PanelWidth);
    auto *column = new QVBoxLayout(panel);
    auto *title = new QLabel(caption, panel);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    picture = new QLabel(panel);
    picture->setObjectName(pictureName);
    picture->setFixedSize(PictureSize);
    picture->setCursor(Qt::PointingHandCursor);
    // The movie is parented to its label, so it is freed with it; the file path comes from the
    // installation files.
    auto *movie = new QMovie(pictureFile, QByteArray(), picture);
    movie->setSpeed(PlaySpeedPercent);
    picture->setMovie(movie);
    movie->start();
    // The dialog watches the label, so a click on the preview reaches eventFilter.
    picture->installEventFilter(this);
    // Moved from Client into the panel whose layout holds it.
    choice->setParent(panel);
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addWidget(choice, 0, Qt::AlignHCenter);
    column->addStretch();
    return panel;
}

bool TPresetForm::eventFilter(QObject *watched, QEvent *event)
{
    // A mouse release on either preview counts as a click; other events go to the base class.
    if (event->type() == QEvent::MouseButtonRelease && (watched == ImgZoomIn || watched == ImgThumbnail)) {
        const bool zoomIn = watched == ImgZoomIn;
        (zoomIn ? rbUseZoomInMode : rbUseThumbnailMode)->setChecked(true);
        // Checking a radio button from code emits no clicked signal, so the choice is stored here
        // directly.
        Choose(zoomIn);
        // Returning true consumes the release.
        return true;
    }
    return TSkinnedDialog::eventFilter(watched, event);
}

void TPresetForm::Choose(bool zoomIn)
{
    FProject.Setting->UseZoomInMode = zoomIn;
}

void TPresetForm::btnOKClick()
{
    // Uses whichever radio button is checked.
    ApplyPresentation(FProject, rbUseZoomInMode->isChecked());
    accept();
}

void ApplyPresentation(TKPProject &project, bool zoomIn)
{
    // Items link as textLink for zoom-in and as fileLink for thumbnail.
    const QString link = zoomIn ? QStringLiteral("textLink") : QStringLiteral("fileLink");
    TGalleriesProj &galleries = *project.Galleries;
    // Every gallery and every item in its Contents is set; a project with no galleries is left
    // unchanged.
    for (int g = 0; g < galleries.Count(); ++g) {
        TGalleryProj &gallery = *galleries.Items(g);
        gallery.Template->ShowBigItem = zoomIn;
        for (int i = 0; i < gallery.Contents->Count(); ++i)
            gallery.Contents->Items(i)->LinkType = link;
    }
}
