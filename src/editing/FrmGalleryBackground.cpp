/*
 * Gallery version of the background form. It adds OK, Cancel, Apply and an "Apply to all
 * galleries" box to the bottom band. Apply becomes enabled when any control changes after Fill,
 * and Store runs on Apply, or on OK when changes are pending. When the box is ticked, Stored
 * copies the node to every other gallery with its own working copy. Each changed gallery is
 * announced by a message posted to the main window.
 */
#include "FrmGalleryBackground.h"

#include "desktop/FileDialogs.h"
#include "media/BackgroundFile.h"
#include "model/KPProject.h"
#include "platform/Prompt.h"
#include "support/Exceptions.h"
#include "support/KPMsg.h"
#include "ui/ColorEdit.h"
#include "ui/SkinBand.h"
#include "ui/SkinButton.h"
#include "ui/ZelTrackbar.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

TGalleryBackgroundFrom::TGalleryBackgroundFrom(const TBackgroundContext &context, int galleryIndex, QWidget *parent)
    : TBackgroundForm(context, galleryIndex, QStringLiteral(":"), parent)
{
    setObjectName(QStringLiteral("GalleryBackgroundFrom"));
    // Placed at a fixed position in the bottom band, to the left of the command buttons.
    cbxApplyToAll = new QCheckBox(QStringLiteral("Apply to all galleries"), BottomBand());
    cbxApplyToAll->setObjectName(QStringLiteral("cbxApplyToAll"));
    cbxApplyToAll->setToolTip(QStringLiteral("Check to use individual background for each gallery."));
    cbxApplyToAll->move(12, 12);
    cbxApplyToAll->adjustSize();
    TSkinButton *ok = AddCommandButton(QStringLiteral("btnOK"), QStringLiteral("OK"));
    TSkinButton *cancel = AddCommandButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
    btnAppy = AddCommandButton(QStringLiteral("btnAppy"), QStringLiteral("Apply"), QStringLiteral("btnCommon"), true);
    connect(ok, &TSkinButton::clicked, this, &TGalleryBackgroundFrom::btnOKClick);
    connect(cancel, &TSkinButton::clicked, this, &TGalleryBackgroundFrom::reject);
    connect(btnAppy, &TSkinButton::clicked, this, &TGalleryBackgroundFrom::btnAppyClick);

    // Fill runs before WatchChanges connects anything, and Apply is then disabled, so loading
    // never enables it.
    Fill();
    // The title uses the gallery's name, so `galleryIndex` must name an existing gallery.
    TitleLabel()->setText(QStringLiteral("Gallery Setting - ") + context.Project.Galleries->Items(galleryIndex)->Name);
    TitleLabel()->adjustSize();
    WatchChanges();
    btnAppy->setEnabled(false);
}

void TGalleryBackgroundFrom::WatchChanges()
{
    // One handler is shared by the change signals of every control, including the apply-to-all
    // box.
    const auto changed = [this] { Changed(); };
    connect(ceBgColor, &TColorEdit::colorChanged, this, changed);
    connect(btnBgFile, &QLineEdit::textChanged, this, changed);
    connect(cbBgFile, &QCheckBox::toggled, this, changed);
    connect(tbAlpha, &TZelTrackbar::tickChanged, this, changed);
    for (QRadioButton *button : {rbTile, rbCenter, rbStretch, rbFillMax})
        connect(button, &QRadioButton::toggled, this, changed);
    connect(cbxApplyToAll, &QCheckBox::toggled, this, changed);
}

// Ignored while Fill is loading the controls.
void TGalleryBackgroundFrom::Changed()
{
    if (!Loading())
        btnAppy->setEnabled(true);
}

// After a failed store Apply stays enabled, so OK tries again.
void TGalleryBackgroundFrom::btnAppyClick()
{
    if (Store())
        btnAppy->setEnabled(false);
}

// OK stores only when there are unapplied changes; a failed store keeps the dialog open.
void TGalleryBackgroundFrom::btnOKClick()
{
    if (btnAppy->isEnabled() && !Store())
        return;
    accept();
}

// For example, with three galleries and gallery 1 open, galleries 0 and 2 receive the node and are
// announced, and Store then announces gallery 1. Each gallery's working copy is made with its own
// index; an empty copy path keeps the previous ModifiedFile.
void TGalleryBackgroundFrom::Stored()
{
    if (!cbxApplyToAll->isChecked())
        return;
    TGalleriesProj &galleries = *FContext.Project.Galleries;
    const QString workingFolder = FContext.Paths.WorkingFolder();
    for (int index = 0; index < galleries.Count(); ++index) {
        if (index == FGalleryIndex)
            continue;
        TBackgroundProj &other = *galleries.Items(index)->Background;
        other.Assign(Background());
        // Each gallery shows its own working copy, as a project load would make it.
        if (other.UseFile) {
            const QString copy = PrepareBackgroundPicture(other.FileName, workingFolder, index);
            if (!copy.isEmpty())
                other.ModifiedFile = copy;
        }
        Notify(index);
    }
}

// Posted, so the main window reacts only once its event loop runs.
void TGalleryBackgroundFrom::Notify(int galleryIndex)
{
    PostKPMessage(FContext.MainWindow, KPMsg::GalleryBackgroundChanged, galleryIndex, 0);
}

int ShowGalleryBackground(const TBackgroundContext &context, int galleryIndex, QWidget *parent)
{
    TGalleryBackgroundFrom form(context, galleryIndex, parent);
    return form.exec();
}
