#pragma once

#include "ui/SkinnedDialog.h"

#include <functional>

class IShell;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class TKPProject;
class TSkinButton;

// Follows a published folder: the folder to upload, the HTML code that shows it in a web page, to copy,
// and Browse, which shows the folder in the file manager. Given `upload`, Upload sends the folder to a server.
class TPublishAsSWFForm : public TSkinnedDialog
{
public:
    TPublishAsSWFForm(const TAppPaths &paths, IShell &shell, const TKPProject &project, QWidget *parent = nullptr,
                      std::function<void()> upload = {});

    QGroupBox *gbHTMLCode = nullptr;
    QLabel *lbInfo = nullptr;
    TSkinButton *btnCopyHTMLCode = nullptr;
    QPlainTextEdit *mmHTMLCode = nullptr;
    TSkinButton *btnUpload = nullptr;
    TSkinButton *btnOK = nullptr;
    TSkinButton *BtnCancel = nullptr;

    void btnCopyHTMLCodeClick();
    void btnOKClick();

private:
    IShell &FShell;
    QString FExportFile;
};

int ShowPublishAsSWF(const TAppPaths &paths, IShell &shell, const TKPProject &project, QWidget *parent,
                     std::function<void()> upload = {});
