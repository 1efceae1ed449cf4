#pragma once

#include "ui/ElidedLabel.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QWidget>

class TItemList;
class TTemplateTab;
class TThumbnailCache;

// The edit page `tabEdit`: tab buttons, tool bars and the file and template tabs of the current gallery.
// The template tab is built the first time it is needed.
class TEditPage : public QWidget
{
    Q_OBJECT
public:
    enum TTab { FileTab, TemplateTab, DecorationTab };

    explicit TEditPage(TThumbnailCache &thumbnails, QWidget *parent = nullptr);

    TTemplateTab *BuildTemplateTab();
    TTemplateTab *TemplateTabPart() const { return FTemplateTab; }
    void ShowTab(TTab tab);
    TTab CurrentTab() const { return FTab; }
    void SetGalleryName(const QString &name);
    // The large add button is shown only while the gallery has no item.
    void ShowEmptyGallery(bool empty);

    QToolButton *btnAddFileTab;
    QToolButton *btnTabTemplate;
    QToolButton *btnTabDecoration;
    QComboBox *cbbCurGallery;
    QToolButton *btnPrevious_Style;
    QToolButton *btnNext_Style;
    QStackedWidget *pcToolBar;
    QWidget *pnlToolBar_Photo;
    QToolButton *btnFileProp;
    QToolButton *btnAddFile2;
    QToolButton *btnDeleteFile;
    QToolButton *btnSetToThumb;
    QToolButton *btnAddURL;
    QMenu *mnuAddURL;
    QAction *actAddURL;
    QToolButton *btnSortFiles;
    QMenu *mnuSortFiles;
    QAction *actSortByDate;
    QAction *actSortByName;
    QAction *actReverseOrder;
    TElidedLabel *lbCurGallery;
    QWidget *pnlToolBar_Template;
    QToolButton *btnGalleryMusic;
    QToolButton *btnGalleryBackground;
    TElidedLabel *lbCurGallery2;
    QStackedWidget *pcEdit;
    QWidget *tabFile;
    TItemList *pvPhoto;
    QPushButton *btnAddFile;
    QWidget *tabTemplate;

signals:
    void templateTabBuilt(TTemplateTab *tab);

private:
    TThumbnailCache &FThumbnails;
    TTemplateTab *FTemplateTab = nullptr;
    TTab FTab = FileTab;
};
