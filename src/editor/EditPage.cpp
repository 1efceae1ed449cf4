/*
 * Builds the edit page as three rows. The first is a navigation bar with back and next buttons,
 * three tab buttons and the gallery picker. The second is a tool bar stack, with one bar for the
 * file tab and one shared by the template and decoration tabs. The third is a content stack
 * holding the item list and a holder for the template tab. ShowTab switches both stacks together
 * and builds the template tab on first use, announcing it through templateTabBuilt so the owner
 * can wire it up. The controls are public fields for the owning screen to connect.
 */
#include "EditPage.h"

#include "EditorWidgets.h"
#include "ItemList.h"
#include "TemplateTab.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TEditPage::TEditPage(TThumbnailCache &thumbnails, QWidget *parent) : QWidget(parent), FThumbnails(thumbnails)
{
    setObjectName("tabEdit");
    auto *layout = new QVBoxLayout(this);
    // Zero margins and spacing let the bars and content sit flush against each other.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QWidget *nav = MakeBar("navEdit", 90, this);
    // The cast assumes MakeBar gives its bar a QHBoxLayout; the same holds for the two tool bars
    // below.
    auto *navLayout = static_cast<QHBoxLayout *>(nav->layout());
    btnPrevious_Style =
        MakeNavButton("btnPrevious_Style", QStringLiteral("Back to galleries"), QStyle::SP_ArrowBack, nav);
    navLayout->addWidget(btnPrevious_Style);
    navLayout->addStretch();
    // The group is exclusive by default, so checking one tab button unchecks the other two.
    auto *tabGroup = new QButtonGroup(this);
    btnAddFileTab = MakeToolButton("btnAddFileTab", QStringLiteral("Files"), QStyle::SP_FileIcon, nav);
    btnTabTemplate = MakeToolButton("btnTabTemplate", QStringLiteral("Template"), QStyle::SP_FileDialogListView, nav);
    btnTabDecoration =
        MakeToolButton("btnTabDecoration", QStringLiteral("Decoration"), QStyle::SP_FileDialogContentsView, nav);
    for (QToolButton *button : {btnAddFileTab, btnTabTemplate, btnTabDecoration}) {
        button->setCheckable(true);
        button->setMinimumSize(120, 40);
        tabGroup->addButton(button);
        navLayout->addWidget(button);
    }
    // The file tab starts checked to match FTab's initial value of FileTab.
    btnAddFileTab->setChecked(true);
    navLayout->addSpacing(24);
    cbbCurGallery = new QComboBox(nav);
    cbbCurGallery->setObjectName("cbbCurGallery");
    cbbCurGallery->setMinimumWidth(160);
    cbbCurGallery->setToolTip(QStringLiteral("Current gallery"));
    navLayout->addWidget(cbbCurGallery);
    navLayout->addStretch();
    btnNext_Style = MakeNavButton("btnNext_Style", QStringLiteral("Go to publish"), QStyle::SP_ArrowForward, nav);
    navLayout->addWidget(btnNext_Style);
    layout->addWidget(nav);

    pcToolBar = new QStackedWidget(this);
    pcToolBar->setObjectName("pcToolBar");
    pcToolBar->setFixedHeight(37);
    pnlToolBar_Photo = MakeBar("pnlToolBar_Photo", 37, pcToolBar);
    pnlToolBar_Photo->layout()->setContentsMargins(8, 2, 8, 2);
    // These buttons are parented to the page at first and are reparented onto the photo bar when
    // added to its layout.
    btnFileProp = MakeToolButton("btnFileProp", QStringLiteral("Edit"), QStyle::SP_FileDialogDetailedView, this);
    btnAddFile2 = MakeToolButton("btnAddFile2", QStringLiteral("Add File"), QStyle::SP_FileDialogNewFolder, this);
    btnDeleteFile = MakeToolButton("btnDeleteFile", QStringLiteral("Delete"), QStyle::SP_TrashIcon, this);
    btnSetToThumb = MakeToolButton("btnSetToThumb", QStringLiteral("Thumbnail"), QStyle::SP_DialogApplyButton, this);
    btnSetToThumb->setToolTip(QStringLiteral("Set as gallery thumbnail"));
    btnAddURL = MakeToolButton("btnAddURL", QStringLiteral("Add URL"), QStyle::SP_DriveNetIcon, this);
    mnuAddURL = new QMenu(btnAddURL);
    actAddURL = mnuAddURL->addAction(QStringLiteral("Add URL Resource"));
    actAddURL->setObjectName("actAddURL");
    btnAddURL->setMenu(mnuAddURL);
    // With an instant popup, a click opens the menu at once; the button has no action of its own.
    btnAddURL->setPopupMode(QToolButton::InstantPopup);
    btnSortFiles = MakeToolButton("btnSortFiles", QStringLiteral("Sort"), QStyle::SP_ArrowDown, this);
    btnSortFiles->setToolTip(QStringLiteral("Sort the files of this gallery"));
    mnuSortFiles = new QMenu(btnSortFiles);
    actSortByDate = mnuSortFiles->addAction(QStringLiteral("Sort by Date Taken"));
    actSortByDate->setObjectName("actSortByDate");
    actSortByName = mnuSortFiles->addAction(QStringLiteral("Sort by Name"));
    actSortByName->setObjectName("actSortByName");
    actReverseOrder = mnuSortFiles->addAction(QStringLiteral("Reverse Order"));
    actReverseOrder->setObjectName("actReverseOrder");
    btnSortFiles->setMenu(mnuSortFiles);
    btnSortFiles->setPopupMode(QToolButton::InstantPopup);
    lbCurGallery = new TElidedLabel(pnlToolBar_Photo);
    lbCurGallery->setObjectName("lbCurGallery");
    for (QWidget *control : std::initializer_list<QWidget *>{btnFileProp, btnAddFile2, btnDeleteFile, btnSetToThumb,
                                                             btnAddURL, btnSortFiles})
        pnlToolBar_Photo->layout()->addWidget(control);
    // The stretch pushes the gallery label to the right edge of the bar.
    static_cast<QHBoxLayout *>(pnlToolBar_Photo->layout())->addStretch();
    pnlToolBar_Photo->layout()->addWidget(lbCurGallery);
    pnlToolBar_Template = MakeBar("pnlToolBar_Template", 37, pcToolBar);
    pnlToolBar_Template->layout()->setContentsMargins(8, 2, 8, 2);
    btnGalleryMusic = MakeToolButton("btnGalleryMusic", QStringLiteral("Gallery Music"), QStyle::SP_MediaVolume, this);
    btnGalleryBackground =
        MakeToolButton("btnGalleryBackground", QStringLiteral("Gallery Background"), QStyle::SP_DesktopIcon, this);
    lbCurGallery2 = new TElidedLabel(pnlToolBar_Template);
    lbCurGallery2->setObjectName("lbCurGallery2");
    pnlToolBar_Template->layout()->addWidget(btnGalleryMusic);
    pnlToolBar_Template->layout()->addWidget(btnGalleryBackground);
    static_cast<QHBoxLayout *>(pnlToolBar_Template->layout())->addStretch();
    pnlToolBar_Template->layout()->addWidget(lbCurGallery2);
    // The first widget added to a stack becomes current, so the photo bar shows until ShowTab is
    // called.
    pcToolBar->addWidget(pnlToolBar_Photo);
    pcToolBar->addWidget(pnlToolBar_Template);
    layout->addWidget(pcToolBar);

    pcEdit = new QStackedWidget(this);
    pcEdit->setObjectName("pcEdit");
    tabFile = new QWidget(pcEdit);
    tabFile->setObjectName("tabFile");
    auto *fileLayout = new QGridLayout(tabFile);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    pvPhoto = new TItemList(thumbnails, tabFile);
    btnAddFile = new QPushButton(QStringLiteral("Add File"), tabFile);
    btnAddFile->setObjectName("btnAddFile");
    btnAddFile->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    btnAddFile->setIconSize(QSize(32, 32));
    // The item list and the add button share cell 0,0, so the centred button floats over the list;
    // ShowEmptyGallery shows or hides it.
    fileLayout->addWidget(pvPhoto, 0, 0);
    fileLayout->addWidget(btnAddFile, 0, 0, Qt::AlignCenter);
    tabTemplate = new QWidget(pcEdit);
    tabTemplate->setObjectName("tabTemplateHolder");
    // The holder gets its layout now, so BuildTemplateTab can later add the tab straight into it.
    new QVBoxLayout(tabTemplate);
    tabTemplate->layout()->setContentsMargins(0, 0, 0, 0);
    pcEdit->addWidget(tabFile);
    pcEdit->addWidget(tabTemplate);
    // Stretch 1 gives the content stack all the height the bars leave.
    layout->addWidget(pcEdit, 1);
}

TTemplateTab *TEditPage::BuildTemplateTab()
{
    // The tab is built once; later calls return the same one. The signal goes out after the tab is
    // in the layout, so listeners see it placed.
    if (!FTemplateTab) {
        FTemplateTab = new TTemplateTab(FThumbnails, tabTemplate);
        tabTemplate->layout()->addWidget(FTemplateTab);
        emit templateTabBuilt(FTemplateTab);
    }
    return FTemplateTab;
}

void TEditPage::ShowTab(TTab tab)
{
    FTab = tab;
    QToolButton *buttons[] = {btnAddFileTab, btnTabTemplate, btnTabDecoration};
    // The array is indexed by the enum, which relies on FileTab, TemplateTab and DecorationTab
    // being 0, 1 and 2 in that order.
    buttons[tab]->setChecked(true);
    // The template and decoration tabs share the template tool bar.
    pcToolBar->setCurrentWidget(tab == FileTab ? pnlToolBar_Photo : pnlToolBar_Template);
    if (tab == FileTab)
        return pcEdit->setCurrentWidget(tabFile);
    pcEdit->setCurrentWidget(tabTemplate);
    TTemplateTab *part = BuildTemplateTab();
    // Both the template and the decoration tab live in the one template tab part; only the box it
    // shows differs.
    tab == TemplateTab ? part->ShowTemplateBox() : part->ShowDecorationBox();
}

void TEditPage::SetGalleryName(const QString &name)
{
    // Both tool bars carry the name, so it shows whichever bar is current.
    lbCurGallery->SetText(QStringLiteral("Current Gallery: ") + name);
    lbCurGallery2->SetText(QStringLiteral("Current Gallery: ") + name);
}

void TEditPage::ShowEmptyGallery(bool empty)
{
    // Visible only while the item list is empty, as RefreshItems passes it.
    btnAddFile->setVisible(empty);
}
