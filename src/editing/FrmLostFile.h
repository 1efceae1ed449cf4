#pragma once

#include "ui/SkinnedDialog.h"

class QPlainTextEdit;
class TKPProject;
class TSkinButton;

// Lists the files of the project that are lost. Delete drops them all from the project and closes with
// Accepted; Cancel and the close button leave the project as it is and close with Rejected.
class TLostFileForm : public TSkinnedDialog
{
public:
    TLostFileForm(const TAppPaths &paths, TKPProject &project, QWidget *parent = nullptr);

    QPlainTextEdit *mmInfo = nullptr;
    TSkinButton *btnDelete = nullptr;
    TSkinButton *btnCancel = nullptr;
    TSkinButton *btnClose = nullptr;

private:
    void btnDeleteClick();

    TKPProject &FProject;
};

// Shows the dialog modally and returns its result.
int RunLostFiles(const TAppPaths &paths, TKPProject &project, QWidget *parent = nullptr);
