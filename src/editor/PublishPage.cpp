/*
 * Builds the publish page's widgets: a navigation bar, a column of six export buttons and a
 * preview area with its start and stop bar. ExportButtons pairs each export button with its export
 * type name; the constructor also uses that list to lay the buttons out, so the column order and
 * the pairing are the same. The page only creates and arranges widgets and connects no signals
 * itself.
 */
#include "PublishPage.h"

#include "EditorWidgets.h"
#include "StageArea.h"
#include "bridge/FuncNameConst.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Gives every export button the same fixed 242x45 size and 24x24 icon, plus a dynamic exportButton
// property that style rules can match.
QPushButton *MakeExportButton(const char *name, const QString &text, QStyle::StandardPixmap icon, QWidget *parent)
{
    auto *button = new QPushButton(parent->style()->standardIcon(icon), text, parent);
    button->setObjectName(name);
    button->setProperty("exportButton", true);
    button->setFixedSize(242, 45);
    button->setIconSize(QSize(24, 24));
    return button;
}
} // namespace

TPublishPage::TPublishPage(QWidget *parent) : QWidget(parent)
{
    setObjectName("tabPublish");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QWidget *nav = MakeBar("navPublish", 90, this);
    auto *navLayout = static_cast<QHBoxLayout *>(nav->layout());
    btnPrevious_Publish =
        MakeNavButton("btnPrevious_Publish", QStringLiteral("Back to editing"), QStyle::SP_ArrowBack, nav);
    btnBackGallery = MakeNavButton("btnBackGallery", QStringLiteral("Back to galleries"), QStyle::SP_DirHomeIcon, nav);
    auto *title = new QLabel(QStringLiteral("Publish"), nav);
    title->setObjectName("lbNavTitle");
    navLayout->addWidget(btnPrevious_Publish);
    navLayout->addWidget(btnBackGallery);
    navLayout->addSpacing(16);
    navLayout->addWidget(title);
    navLayout->addStretch();
    layout->addWidget(nav);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(16);
    auto *exports = new QVBoxLayout;
    exports->setSpacing(10);
    btnExportSWF = MakeExportButton("btnExportSWF", QStringLiteral("Gallery Folder"), QStyle::SP_DirIcon, this);
    btnExportEXE =
        MakeExportButton("btnExportEXE", QStringLiteral("Stand-alone Program"), QStyle::SP_ComputerIcon, this);
    btnExportZip = MakeExportButton("btnExportZip", QStringLiteral("ZIP Archive"), QStyle::SP_DriveFDIcon, this);
    btnExportHTML = MakeExportButton("btnExportHTML", QStringLiteral("Web Page"), QStyle::SP_DriveNetIcon, this);
    btnExportEMail =
        MakeExportButton("btnExportEMail", QStringLiteral("Send by E-mail"), QStyle::SP_MessageBoxInformation, this);
    btnExportSCR = MakeExportButton("btnExportSCR", QStringLiteral("Screensaver"), QStyle::SP_DesktopIcon, this);
    // Taking the order from ExportButtons keeps the column order equal to the pairing order.
    for (const auto &[button, type] : ExportButtons())
        exports->addWidget(button);
    exports->addStretch();
    body->addLayout(exports);

    pnlPreviewContainer = new QWidget(this);
    pnlPreviewContainer->setObjectName("pnlPreviewContainer");
    auto *previewLayout = new QVBoxLayout(pnlPreviewContainer);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    // Created with no parent and handed to TStageArea together with the preview container.
    previewLoader = new QWidget;
    previewLoader->setObjectName("previewLoader");
    // Without this attribute a plain QWidget does not paint a style-sheet background.
    previewLoader->setAttribute(Qt::WA_StyledBackground);
    // The layout is installed on previewLoader by its constructor; only its margins are set
    // afterwards.
    new QVBoxLayout(previewLoader);
    previewLoader->layout()->setContentsMargins(0, 0, 0, 0);
    pnlPreview = new TStageArea("pnlPreview", previewLoader, pnlPreviewContainer);
    previewLayout->addWidget(pnlPreview, 1);
    cvPublishBar = MakeBar("cvPublishBar", 44, pnlPreviewContainer);
    // Created with the page as parent; adding them to the bar's layout below moves them into the
    // bar.
    btnStartPreview = MakeToolButton("btnStartPreview", QStringLiteral("Preview"), QStyle::SP_MediaPlay, this);
    btnStopPreview = MakeToolButton("btnStopPreview", QStringLiteral("Stop"), QStyle::SP_MediaStop, this);
    // Stop starts disabled, so only Preview can be pressed at first.
    btnStopPreview->setEnabled(false);
    // Stretches on both sides centre the two preview buttons in the bar.
    static_cast<QHBoxLayout *>(cvPublishBar->layout())->addStretch();
    cvPublishBar->layout()->addWidget(btnStartPreview);
    cvPublishBar->layout()->addWidget(btnStopPreview);
    static_cast<QHBoxLayout *>(cvPublishBar->layout())->addStretch();
    previewLayout->addWidget(cvPublishBar);
    body->addWidget(pnlPreviewContainer, 1);
    layout->addLayout(body, 1);
}

QList<std::pair<QPushButton *, QString>> TPublishPage::ExportButtons() const
{
    using namespace FuncName;
    // The type names come from the FuncName constants, one for each button.
    return {{btnExportSWF, ExportType_SWF},   {btnExportEXE, ExportType_EXE},     {btnExportZip, ExportType_ZIP},
            {btnExportHTML, ExportType_HTML}, {btnExportEMail, ExportType_EMAIL}, {btnExportSCR, ExportType_SCR}};
}
