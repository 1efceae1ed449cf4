/*
 * Builds the template tab as a horizontal splitter: on the left a fixed-width stack of the
 * template box and the decoration box, on the right a stack of two stage areas for the live and
 * preloader previews. The decoration box holds Logo and Preloader tool buttons in one button
 * group, and they switch a second stack between the logo and preloader panels. The Show methods
 * keep the left stacks, the sub-tab buttons and the right preview stack in step, so the preloader
 * preview is on screen only together with the preloader panel. The thumbnail cache is passed by
 * reference to the picture list, the preloader panel and the preloader preview.
 */
#include "TemplateTab.h"

#include "LogoPanel.h"
#include "PictureList.h"
#include "PreloaderPanel.h"
#include "StageArea.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TTemplateTab::TTemplateTab(TThumbnailCache &thumbnails, QWidget *parent) : QWidget(parent)
{
    setObjectName("tabTemplate");
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    divBoxTemplate = new QSplitter(Qt::Horizontal, this);
    divBoxTemplate->setObjectName("divBoxTemplate");
    layout->addWidget(divBoxTemplate);

    pcDecoration = new QStackedWidget(divBoxTemplate);
    pcDecoration->setObjectName("pcDecoration");
    // The fixed width makes the splitter give all resizing to the preview side, which the stretch
    // factor below also favours.
    pcDecoration->setFixedWidth(320);

    pnlTemplateBox = new QWidget(pcDecoration);
    pnlTemplateBox->setObjectName("pnlTemplateBox");
    auto *templateLayout = new QVBoxLayout(pnlTemplateBox);
    templateLayout->addWidget(new QLabel(QStringLiteral("Category:"), pnlTemplateBox));
    cbbTemplate = new QComboBox(pnlTemplateBox);
    cbbTemplate->setObjectName("cbbTemplate");
    templateLayout->addWidget(cbbTemplate);
    pvTemplate = new TPictureList(thumbnails, "pvTemplate", QSize(128, 96), pnlTemplateBox);
    templateLayout->addWidget(pvTemplate, 1);
    btnTemplateSetting = new QPushButton(QStringLiteral("Template Settings"), pnlTemplateBox);
    btnTemplateSetting->setObjectName("btnTemplateSetting");
    templateLayout->addWidget(btnTemplateSetting);
    // The first page added to each stack becomes its current page, so the tab opens on the
    // template box, the logo panel and the live preview.
    pcDecoration->addWidget(pnlTemplateBox);

    pnlDecorationBox = new QWidget(pcDecoration);
    pnlDecorationBox->setObjectName("pnlDecorationBox");
    auto *decorationLayout = new QVBoxLayout(pnlDecorationBox);
    auto *subTabs = new QHBoxLayout;
    btnLogo = new QToolButton(pnlDecorationBox);
    btnLogo->setObjectName("btnLogo");
    btnLogo->setText(QStringLiteral("Logo"));
    btnPreloader = new QToolButton(pnlDecorationBox);
    btnPreloader->setObjectName("btnPreloader");
    btnPreloader->setText(QStringLiteral("Preloader"));
    // The group is exclusive by default, so checking either button unchecks the other, whether by
    // click or by setChecked in the Show methods.
    auto *subTabGroup = new QButtonGroup(this);
    for (QToolButton *button : {btnLogo, btnPreloader}) {
        button->setCheckable(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        subTabGroup->addButton(button);
        subTabs->addWidget(button);
    }
    btnLogo->setChecked(true);
    decorationLayout->addLayout(subTabs);
    tabPreloader = new QStackedWidget(pnlDecorationBox);
    tabPreloader->setObjectName("tabPreloader");
    pnlLogo = new TLogoPanel(tabPreloader);
    pnlPreloader = new TPreloaderPanel(thumbnails, tabPreloader);
    tabPreloader->addWidget(pnlLogo);
    tabPreloader->addWidget(pnlPreloader);
    decorationLayout->addWidget(tabPreloader, 1);
    pcDecoration->addWidget(pnlDecorationBox);

    pnlTemplatePreviewParent = new QStackedWidget(divBoxTemplate);
    pnlTemplatePreviewParent->setObjectName("pnlTemplatePreviewParent");
    // Created without a parent: TStageArea reparents its content, here and for the preloader
    // preview.
    kpFrameLoader = new QWidget;
    kpFrameLoader->setObjectName("kpFrameLoader");
    kpFrameLoader->setAttribute(Qt::WA_StyledBackground);
    auto *loaderLayout = new QVBoxLayout(kpFrameLoader);
    loaderLayout->setContentsMargins(0, 0, 0, 0);
    liveArea = new TStageArea("liveArea", kpFrameLoader, pnlTemplatePreviewParent);
    preloaderPreview = new TPreloaderPreview(thumbnails);
    preloaderArea = new TStageArea("preloaderArea", preloaderPreview, pnlTemplatePreviewParent);
    pnlTemplatePreviewParent->addWidget(liveArea);
    pnlTemplatePreviewParent->addWidget(preloaderArea);
    divBoxTemplate->setStretchFactor(1, 1);

    connect(btnLogo, &QToolButton::clicked, this, &TTemplateTab::ShowLogoPanel);
    connect(btnPreloader, &QToolButton::clicked, this, &TTemplateTab::ShowPreloaderPanel);
}

void TTemplateTab::ShowTemplateBox()
{
    pcDecoration->setCurrentWidget(pnlTemplateBox);
    pnlTemplatePreviewParent->setCurrentWidget(liveArea);
}

void TTemplateTab::ShowDecorationBox()
{
    pcDecoration->setCurrentWidget(pnlDecorationBox);
    // Opening the decoration box always returns to the logo sub-tab and the live preview.
    ShowLogoPanel();
}

void TTemplateTab::ShowLogoPanel()
{
    // Checking the button here keeps the sub-tab buttons right when this is called from code
    // rather than by a click.
    btnLogo->setChecked(true);
    tabPreloader->setCurrentWidget(pnlLogo);
    pnlTemplatePreviewParent->setCurrentWidget(liveArea);
}

void TTemplateTab::ShowPreloaderPanel()
{
    btnPreloader->setChecked(true);
    tabPreloader->setCurrentWidget(pnlPreloader);
    pnlTemplatePreviewParent->setCurrentWidget(preloaderArea);
    emit preloaderShown();
}

bool TTemplateTab::IsPreloaderShown() const
{
    // Only the sub-tab stack is checked, which ShowTemplateBox leaves as it was.
    return tabPreloader->currentWidget() == pnlPreloader;
}
