/*
 * Builds the whole gallery page in the constructor. From top to bottom: a 90 px navigation bar
 * with the title and the Next button; a 37 px toolbar with the gallery actions on the left and the
 * movie music and background buttons on the right after a stretch; then the gallery list, which
 * fills the rest of the page. The widgets are public members and the constructor connects no
 * signals.
 */
#include "GalleryPage.h"

#include "EditorWidgets.h"
#include "GalleryList.h"

#include <QGridLayout>
#include <QVBoxLayout>

TGalleryPage::TGalleryPage(TThumbnailCache &thumbnails, QWidget *parent) : QWidget(parent)
{
    setObjectName("tabGallery");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    cvNav = MakeBar("cvNav", 90, this);
    auto *title = new QLabel(QStringLiteral("My Galleries"), cvNav);
    title->setObjectName("lbNavTitle");
    btnNavNext = MakeNavButton("btnNavNext", QStringLiteral("Next"), QStyle::SP_ArrowForward, cvNav);
    cvNav->layout()->addWidget(title);
    // The cast is needed because QWidget::layout() returns a QLayout, which has no addStretch; it
    // holds because MakeBar always installs a QHBoxLayout.
    static_cast<QHBoxLayout *>(cvNav->layout())->addStretch();
    cvNav->layout()->addWidget(btnNavNext);
    layout->addWidget(cvNav);

    cvToolBar = MakeBar("cvToolBar", 37, this);
    cvToolBar->layout()->setContentsMargins(8, 2, 8, 2);
    // Tool buttons are created with the page as parent and are reparented to cvToolBar when its
    // layout adds them.
    btnAddGallery =
        MakeToolButton("btnAddGallery", QStringLiteral("Add Gallery"), QStyle::SP_FileDialogNewFolder, this);
    btnOpenGallery = MakeToolButton("btnOpenGallery", QStringLiteral("Open"), QStyle::SP_DirOpenIcon, this);
    btnGalleryProp =
        MakeToolButton("btnGalleryProp", QStringLiteral("Properties"), QStyle::SP_FileDialogInfoView, this);
    btnDeleteGallery = MakeToolButton("btnDeleteGallery", QStringLiteral("Delete"), QStyle::SP_TrashIcon, this);
    btnGotoPublishTab =
        MakeToolButton("btnGotoPublishTab", QStringLiteral("Publish"), QStyle::SP_DialogSaveButton, this);
    btnSWFMusic = MakeToolButton("btnSWFMusic", QStringLiteral("Movie Music"), QStyle::SP_MediaVolume, this);
    btnSWFBackground =
        MakeToolButton("btnSWFBackground", QStringLiteral("Movie Background"), QStyle::SP_DesktopIcon, this);
    for (QToolButton *button : {btnAddGallery, btnOpenGallery, btnGalleryProp, btnDeleteGallery, btnGotoPublishTab})
        cvToolBar->layout()->addWidget(button);
    static_cast<QHBoxLayout *>(cvToolBar->layout())->addStretch();
    cvToolBar->layout()->addWidget(btnSWFMusic);
    cvToolBar->layout()->addWidget(btnSWFBackground);
    layout->addWidget(cvToolBar);

    auto *listArea = new QWidget(this);
    // The list and the hint share cell 0,0 of one grid, so the label lies over the list.
    // WA_TransparentForMouseEvents below lets clicks through to the list.
    auto *overlay = new QGridLayout(listArea);
    overlay->setContentsMargins(0, 0, 0, 0);
    pvGallery = new TGalleryList(thumbnails, listArea);
    lbHint = new QLabel(QStringLiteral("Click \"Add Gallery\" button to add a new Gallery"), listArea);
    lbHint->setObjectName("lbHint");
    lbHint->setAlignment(Qt::AlignCenter);
    lbHint->setWordWrap(true);
    lbHint->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont hintFont = lbHint->font();
    hintFont.setPointSize(28);
    lbHint->setFont(hintFont);
    overlay->addWidget(pvGallery, 0, 0);
    overlay->addWidget(lbHint, 0, 0);
    // Stretch 1 gives the list area all the height the two bars leave.
    layout->addWidget(listArea, 1);
}
