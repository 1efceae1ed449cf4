/*
 * Collects the publish folder and movie name for the project, then gets that folder ready before
 * the dialog may close. The constructor builds the controls and fills them from the configuration
 * and project. OK checks the name, clears or creates the folder, sets the project's export file,
 * optionally writes the CD auto-run files, and stores the path for next time. Any failure or
 * refusal tells the user and leaves the dialog open, so nothing is accepted half-prepared.
 */
#include "FrmOutput.h"

#include "desktop/ShellOperations.h"
#include "model/KPProject.h"
#include "platform/AutorunFiles.h"
#include "platform/IUtils.h"
#include "platform/Prompt.h"
#include "publish/ExportFlag.h"
#include "publish/OutputFolder.h"
#include "support/AppConfig.h"
#include "ui/SkinButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {
const QString EmptyFolderQuestion = QStringLiteral("The output folder is not empty, do you want to empty the folder?");
} // namespace

TOutputForm::TOutputForm(const TAppPaths &paths, TOutputContext context, QString exportType, TKPProject &project,
                         QWidget *parent)
    : TSkinnedDialog(paths, QStringLiteral("Output"), QSize(448, 218), {}, parent), FPaths(paths),
      FContext(std::move(context)), FExportType(std::move(exportType)), FProject(project)
{
    // Modal, so the nested event loop that exec starts blocks input to the parent until OK or
    // Cancel.
    setObjectName(QStringLiteral("OutputForm"));
    setModal(true);
    // The controls are built before FormShow because FormShow writes into them, and the network
    // toggle handler is already connected when FormShow checks a radio button.
    BuildControls();
    FormShow();
}

void TOutputForm::BuildControls()
{
    auto *grid = new QGridLayout(Client());
    lblOutputPath = new QLabel(QStringLiteral("Output Path:"), Client());
    tFilePath = new QLineEdit(Client());
    tFilePath->setObjectName(QStringLiteral("tFilePath"));
    btnFilePath = new QToolButton(Client());
    btnFilePath->setObjectName(QStringLiteral("btnFilePath"));
    btnFilePath->setText(QStringLiteral("..."));
    lblFileName = new QLabel(QStringLiteral("FileName:"), Client());
    tFileName = new QLineEdit(QStringLiteral("My Gallery"), Client());
    tFileName->setObjectName(QStringLiteral("tFileName"));
    rbUseNetwork = new QRadioButton(QStringLiteral("Use in network"), Client());
    rbUseNetwork->setObjectName(QStringLiteral("rbUseNetwork"));
    rbUseLocal = new QRadioButton(QStringLiteral("Use in local"), Client());
    rbUseLocal->setObjectName(QStringLiteral("rbUseLocal"));
    cbxAutoRunFile = new QCheckBox(QStringLiteral("Create auto-run file for CD"), Client());
    cbxAutoRunFile->setObjectName(QStringLiteral("cbxAutoRunFile"));
    grid->addWidget(lblOutputPath, 0, 0);
    grid->addWidget(tFilePath, 0, 1);
    grid->addWidget(btnFilePath, 0, 2);
    grid->addWidget(lblFileName, 1, 0);
    grid->addWidget(tFileName, 1, 1, 1, 2);
    grid->addWidget(rbUseNetwork, 2, 1);
    grid->addWidget(rbUseLocal, 3, 1);
    // Shares its cell with rbUseNetwork; FormShow shows only one of the two, depending on whether
    // the export type is EXE.
    grid->addWidget(cbxAutoRunFile, 2, 1);
    grid->setRowStretch(4, 1);
    btnOK = AddCommandButton(QStringLiteral("btnOK"), QStringLiteral("OK"));
    btnCancel = AddCommandButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
    connect(btnOK, &QAbstractButton::clicked, this, &TOutputForm::btnOKClick);
    connect(btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(btnFilePath, &QAbstractButton::clicked, this, &TOutputForm::FilePathButtonClick);
    // The setting follows the buttons at once and stays when the dialog is cancelled.
    connect(rbUseNetwork, &QAbstractButton::toggled, this,
            [this](bool checked) { FProject.Setting->UseNetwork = checked; });
}

void TOutputForm::FormShow()
{
    tFilePath->setText(FContext.Config.OutputPath);
    (FProject.Setting->UseNetwork ? rbUseNetwork : rbUseLocal)->setChecked(true);
    // The proposed name comes from the project's file name and replaces the "My Gallery"
    // placeholder.
    tFileName->setText(ProposedOutputName(FProject.ProjectFileName));
    const bool exe = FExportType == ExportTypeEXE;
    cbxAutoRunFile->setVisible(exe);
    rbUseNetwork->setVisible(!exe);
    rbUseLocal->setVisible(!exe);
}

void TOutputForm::FilePathButtonClick()
{
    QString folder = tFilePath->text();
    // A cancelled folder browse returns false and leaves the path field as it was.
    if (!BrowseForFolder(QStringLiteral("Select Directory"), QString(), folder, this, FContext.Shell))
        return;
    tFilePath->setText(folder);
    // Stores the chosen folder's parent, not the folder itself, under the ProjectPath key.
    FContext.Config.Set(QStringLiteral("ProjectPath"), ParentFolder(folder));
}

// A folder that must never be emptied is refused before the question, so no answer can lose its files.
bool TOutputForm::PrepareFolder(const QString &folder)
{
    // QDir::exists asks the file system on each call. The second check below therefore sees the
    // folder as the deletion left it.
    const QDir dir(folder);
    if (dir.exists() && !IsFolderEmpty(folder)) {
        const QString refusal =
            EmptyingRefusal(folder, {FProject.ProjectFileName, FContext.ProgramFolders, FContext.HomeFolder});
        if (!refusal.isEmpty()) {
            FContext.Prompt.Error(refusal);
            return false;
        }
        // Answering No keeps the existing files and still goes on. Only Yes removes the tree.
        if (FContext.Prompt.Show({TPromptKind::Information, InformationCaption, EmptyFolderQuestion,
                                  TPromptButtons::YesNo}) == TPromptAnswer::Yes)
            DeleteFolderTree(folder);
    }
    // This covers a folder that never existed and one the tree deletion removed. mkpath also
    // creates missing parents, so "out/a/b" with only "out" present creates both a and b.
    if (!dir.exists() && !QDir().mkpath(folder)) {
        FContext.Prompt.Error(
            QStringLiteral("Cannot create the output folder \"%1\".").arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    return true;
}

void TOutputForm::btnOKClick()
{
    const QString name = tFileName->text();
    const QString error = OutputNameError(name);
    // The name is checked before any folder work, so an invalid name never touches the disk.
    if (!error.isEmpty())
        return FContext.Prompt.Error(error);
    const QString path = tFilePath->text();
    const QString folder = OutputFolderPath(path, name);
    if (!PrepareFolder(folder))
        return;
    FProject.ExportFile = OutputExportFile(folder, name);
    // The executable name comes from the export file. completeBaseName drops only the last suffix,
    // so "Trip.v2.dat" gives "Trip.v2.exe".
    if (FExportType == ExportTypeEXE && cbxAutoRunFile->isChecked())
        WriteAutorunFiles(folder, QFileInfo(FProject.ExportFile).completeBaseName() + QStringLiteral(".exe"),
                          FPaths.Install(QStringLiteral("res/ico.ico")), QApplication::windowIcon());
    // Saved only once the folder is ready, so a refused or failed folder leaves the remembered
    // path unchanged.
    FContext.Config.Set(QStringLiteral("OutputPath"), path);
    accept();
}

int ShowOutputDialog(const TAppPaths &paths, const TOutputContext &context, const QString &exportType,
                     TKPProject &project, QWidget *parent)
{
    // The flag spans calls, so a second request made while exec's event loop is still running
    // returns 0 at once. That value equals QDialog::Rejected.
    static bool open = false;
    if (open)
        return 0;
    open = true;
    TOutputForm form(paths, context, exportType, project, parent);
    const int result = form.exec();
    open = false;
    return result;
}
