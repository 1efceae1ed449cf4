#pragma once

#include <QComboBox>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QWidget>

class TLogoPanel;
class TPictureList;
class TPreloaderPanel;
class TPreloaderPreview;
class TStageArea;
class TThumbnailCache;

// The edit page's `tabTemplate`: the template or decoration box on the left, the live preview on the right.
class TTemplateTab : public QWidget
{
    Q_OBJECT
public:
    explicit TTemplateTab(TThumbnailCache &thumbnails, QWidget *parent = nullptr);

    void ShowTemplateBox();
    void ShowDecorationBox();
    void ShowLogoPanel();
    void ShowPreloaderPanel();
    bool IsPreloaderShown() const;

    QSplitter *divBoxTemplate;
    QStackedWidget *pcDecoration;
    QWidget *pnlTemplateBox;
    QComboBox *cbbTemplate;
    TPictureList *pvTemplate;
    QPushButton *btnTemplateSetting;
    QWidget *pnlDecorationBox;
    QToolButton *btnLogo;
    QToolButton *btnPreloader;
    QStackedWidget *tabPreloader;
    TLogoPanel *pnlLogo;
    TPreloaderPanel *pnlPreloader;
    // The right part: the live preview, or the preloader preview on the preloader sub-tab.
    QStackedWidget *pnlTemplatePreviewParent;
    QWidget *kpFrameLoader;
    TStageArea *liveArea;
    TPreloaderPreview *preloaderPreview;
    TStageArea *preloaderArea;

signals:
    // The preloader sub-tab was shown.
    void preloaderShown();
};
