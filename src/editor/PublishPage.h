#pragma once

#include <QPushButton>
#include <QToolButton>
#include <QWidget>

class TStageArea;

// The publish page `tabPublish`: the six export buttons and the preview of a preview publish.
class TPublishPage : public QWidget
{
    Q_OBJECT
public:
    explicit TPublishPage(QWidget *parent = nullptr);

    // The export buttons with their export type names, in code order.
    QList<std::pair<QPushButton *, QString>> ExportButtons() const;

    QToolButton *btnPrevious_Publish;
    QToolButton *btnBackGallery;
    QPushButton *btnExportSWF;
    QPushButton *btnExportEXE;
    QPushButton *btnExportZip;
    QPushButton *btnExportHTML;
    QPushButton *btnExportEMail;
    QPushButton *btnExportSCR;
    QWidget *pnlPreviewContainer;
    TStageArea *pnlPreview;
    QWidget *previewLoader;
    QWidget *cvPublishBar;
    QToolButton *btnStartPreview;
    QToolButton *btnStopPreview;
};
