#pragma once

#include "ui/SkinnedDialog.h"

#include <QStringList>

class TSkinButton;
class QLabel;
class QPlainTextEdit;

// Collects web addresses, one per line.
class TAddURLResourceForm : public TSkinnedDialog
{
public:
    explicit TAddURLResourceForm(const TAppPaths &paths, QWidget *parent = nullptr);

    QLabel *lbHint = nullptr;
    QPlainTextEdit *mmURL = nullptr;
    TSkinButton *btnOK = nullptr;
    TSkinButton *btnCancel = nullptr;
};

// Appends every line of the text that is not blank, as typed (untrimmed).
void AppendURLLines(const QString &text, QStringList &urls);

// Shows the dialog modally; whatever the answer, appends the entered lines to `urls`. Returns the result.
int AskForURLs(const TAppPaths &paths, QStringList &urls, QWidget *parent = nullptr);
