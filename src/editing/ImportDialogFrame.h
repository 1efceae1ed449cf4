#pragma once

#include "platform/AppPaths.h"

#include <QDialog>

class QAbstractButton;
class QHBoxLayout;

// The frame of the import dialogs: title, client area, command buttons along the bottom and a close
// button. It offers the members of the shared skinned frame that these dialogs use, on a plain dialog,
// so the dialogs move onto that frame by changing their base class only.
class TImportDialogFrame : public QDialog
{
public:
    TImportDialogFrame(const TAppPaths &paths, const QString &title, const QSize &clientSize,
                       QWidget *parent = nullptr);

    // Where the dialog puts its own controls.
    QWidget *Client() const { return FClient; }
    // Rejects the dialog, as the frame's close button does.
    QAbstractButton *CloseButton() const { return FCloseButton; }
    // A command button on the bottom band, right-aligned after the ones added before.
    QAbstractButton *AddCommandButton(const QString &name, const QString &caption);

private:
    QWidget *FClient = nullptr;
    QAbstractButton *FCloseButton = nullptr;
    QHBoxLayout *FButtons = nullptr;
};
