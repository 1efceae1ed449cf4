#pragma once

#include "publish/OutputFolder.h"
#include "ui/SkinnedDialog.h"

#include <QStringList>

class IPrompt;
class IShell;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TConfig;
class TKPProject;
class TSkinButton;

// What the output dialog works with besides the project.
struct TOutputContext
{
    IPrompt &Prompt;
    IShell &Shell;
    TConfig &Config;
    // Folders that an output folder must keep clear of (the working folders and the installation folder).
    QStringList ProgramFolders;
    QString HomeFolder;
};

// Asks where to publish and prepares the output folder: on OK the folder exists, with its parents (emptied
// when the user agreed), and the project's export file names the movie in it.
class TOutputForm : public TSkinnedDialog
{
public:
    TOutputForm(const TAppPaths &paths, TOutputContext context, QString exportType, TKPProject &project,
                QWidget *parent = nullptr);

    QLabel *lblOutputPath = nullptr;
    QLineEdit *tFilePath = nullptr;
    QToolButton *btnFilePath = nullptr;
    QLabel *lblFileName = nullptr;
    QLineEdit *tFileName = nullptr;
    QRadioButton *rbUseNetwork = nullptr;
    QRadioButton *rbUseLocal = nullptr;
    QCheckBox *cbxAutoRunFile = nullptr;
    TSkinButton *btnOK = nullptr;
    TSkinButton *btnCancel = nullptr;

    void btnOKClick();
    void FilePathButtonClick();

private:
    void BuildControls();
    void FormShow();
    // False, after telling the user why, when the output folder must not be used as asked.
    bool PrepareFolder(const QString &folder);

    TAppPaths FPaths;
    TOutputContext FContext;
    QString FExportType;
    TKPProject &FProject;
};

// Shows the output dialog modally; 0 at once when one is open already, else its result.
int ShowOutputDialog(const TAppPaths &paths, const TOutputContext &context, const QString &exportType,
                     TKPProject &project, QWidget *parent);
