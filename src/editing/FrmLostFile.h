#pragma once

#include "ui/SkinnedDialog.h"

#include <QSet>

class QPlainTextEdit;
class TKPProject;
class TSkinButton;

// Lists the files of the project that are lost, with the web addresses a load could not read. Keep leaves them in
// the project, marked as missing, and Delete drops them all from it; both close with Accepted. Cancel and the
// close button leave the project as it is and close with Rejected.
class TLostFileForm : public TSkinnedDialog
{
public:
    TLostFileForm(const TAppPaths &paths, TKPProject &project, QSet<QString> unreadable = {},
                  QWidget *parent = nullptr);

    QPlainTextEdit *mmInfo = nullptr;
    TSkinButton *btnKeep = nullptr;
    TSkinButton *btnDelete = nullptr;
    TSkinButton *btnCancel = nullptr;
    TSkinButton *btnClose = nullptr;

private:
    void btnDeleteClick();

    TKPProject &FProject;
    QSet<QString> FUnreadable;
};

// Shows the dialog modally and returns its result.
int RunLostFiles(const TAppPaths &paths, TKPProject &project, const QSet<QString> &unreadable = {},
                 QWidget *parent = nullptr);
