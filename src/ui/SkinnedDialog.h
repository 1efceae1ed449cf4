#pragma once

#include "platform/AppPaths.h"

#include <QDialog>

class QLabel;
class TSkinBand;
class TSkinButton;

struct TFrameOptions
{
    int BottomHeight = 45;
    // The preset dialog keeps its side edges as designed and does not load them.
    bool SideEdges = true;
};

// The borderless frame every dialog shares: title band with icon, title and close button,
// client panel with side edges, bottom band carrying the command buttons, rounded outline.
// All pieces are read from "skin/publish/CommonForm" at creation; a missing one raises
// ESkinLoadError from the constructor.
class TSkinnedDialog : public QDialog
{
    Q_OBJECT
public:
    TSkinnedDialog(const TAppPaths &paths, const QString &title, const QSize &clientSize, TFrameOptions options = {},
                   QWidget *parent = nullptr);

    // Where the dialog puts its own controls.
    QWidget *Client() const { return FClient; }
    TSkinBand *TitleBand() const { return FTitleBand; }
    TSkinBand *BottomBand() const { return FBottomBand; }
    TSkinButton *CloseButton() const { return FCloseButton; }
    QLabel *TitleLabel() const { return FTitle; }
    QLabel *Icon() const { return FIcon; }

    // A 75 x 29 command button on the bottom band, right-aligned after the ones added before.
    // `skinBase` names the bitmaps ("btnCommon", "btnCommonLONG2"); `withDisabled` also loads "_dis".
    TSkinButton *AddCommandButton(const QString &name, const QString &caption,
                                  const QString &skinBase = QStringLiteral("btnCommon"), bool withDisabled = false);

    QString SkinFile(const QString &name) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void BuildTitleBand();
    void BuildClient(bool sideEdges);
    void BuildBottomBand(int height);
    void LoadIcon();

    TAppPaths FPaths;
    TSkinBand *FTitleBand = nullptr;
    TSkinBand *FBottomBand = nullptr;
    QWidget *FCenter = nullptr;
    QWidget *FClient = nullptr;
    QLabel *FIcon = nullptr;
    QLabel *FTitle = nullptr;
    TSkinButton *FCloseButton = nullptr;
};
