#pragma once

#include <QLabel>
#include <QToolButton>
#include <QWidget>

class TGalleryList;
class TThumbnailCache;

// The gallery page `tabGallery`: navigation bar, tool bar and the gallery list with its hint.
class TGalleryPage : public QWidget
{
    Q_OBJECT
public:
    explicit TGalleryPage(TThumbnailCache &thumbnails, QWidget *parent = nullptr);

    QWidget *cvNav;
    QToolButton *btnNavNext;
    QWidget *cvToolBar;
    QToolButton *btnAddGallery;
    QToolButton *btnOpenGallery;
    QToolButton *btnGalleryProp;
    QToolButton *btnDeleteGallery;
    QToolButton *btnGotoPublishTab;
    QToolButton *btnSWFMusic;
    QToolButton *btnSWFBackground;
    TGalleryList *pvGallery;
    QLabel *lbHint;
};
