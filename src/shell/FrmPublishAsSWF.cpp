/*
 * Shown after a successful publish. It tells the user which folder to upload and offers HTML code
 * that embeds the gallery in a page placed beside that folder. Copy puts the code on the
 * clipboard, and Browse closes the dialog and shows the folder in the file manager. An Upload
 * button appears only when a callback is given.
 */
#include "FrmPublishAsSWF.h"

#include "desktop/ShellOperations.h"
#include "model/KPProject.h"
#include "publish/EmbedCode.h"
#include "ui/SkinButton.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TPublishAsSWFForm::TPublishAsSWFForm(const TAppPaths &paths, IShell &shell, const TKPProject &project, QWidget *parent,
                                     std::function<void()> upload)
    : TSkinnedDialog(paths, QStringLiteral("Published Successfully"), QSize(450, 362), {}, parent), FShell(shell),
      FExportFile(project.ExportFile)
{
    setObjectName(QStringLiteral("PublishAsSWFForm"));
    setModal(true);
    auto *outer = new QVBoxLayout(Client());
    gbHTMLCode = new QGroupBox(QStringLiteral("HTML Code"), Client());
    outer->addWidget(gbHTMLCode);
    auto *layout = new QVBoxLayout(gbHTMLCode);
    // The folder is what goes to the web site; the code shows its page in any page uploaded beside it.
    const QString folder = QFileInfo(FExportFile).absolutePath();
    lbInfo = new QLabel(QStringLiteral("Upload the folder \"%1\" to your web site, next to the web pages that "
                                       "should show the gallery, and paste this code into each of those pages.")
                            .arg(QDir::toNativeSeparators(folder)),
                        gbHTMLCode);
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    // Plain text, so characters in the folder path are shown literally rather than read as markup.
    lbInfo->setTextFormat(Qt::PlainText);
    lbInfo->setWordWrap(true);
    layout->addWidget(lbInfo);
    mmHTMLCode = new QPlainTextEdit(gbHTMLCode);
    mmHTMLCode->setObjectName(QStringLiteral("mmHTMLCode"));
    mmHTMLCode->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mmHTMLCode->setReadOnly(true);
    // Only the folder's last name, "Trip" in the example, goes into the code. The page that holds
    // the code must therefore sit next to the folder, as the info text asks. Width and height come
    // from the project settings.
    mmHTMLCode->setPlainText(EmbedCode(QFileInfo(folder).fileName(), project.Setting->SWFWd, project.Setting->SWFHt));
    layout->addWidget(mmHTMLCode, 1);
    btnCopyHTMLCode = AddCommandButton(QStringLiteral("btnCopyHTMLCode"), QStringLiteral("Copy HTML Code"),
                                       QStringLiteral("btnCommonLONG2"));
    // With an empty callback there is no Upload button at all, so no click can reach a missing
    // function.
    if (upload) {
        btnUpload = AddCommandButton(QStringLiteral("btnUpload"), QStringLiteral("Upload"));
        connect(btnUpload, &QAbstractButton::clicked, this, std::move(upload));
    }
    btnOK = AddCommandButton(QStringLiteral("btnOK"), QStringLiteral("Browse"));
    BtnCancel = AddCommandButton(QStringLiteral("BtnCancel"), QStringLiteral("Close"));
    connect(btnCopyHTMLCode, &QAbstractButton::clicked, this, &TPublishAsSWFForm::btnCopyHTMLCodeClick);
    connect(btnOK, &QAbstractButton::clicked, this, &TPublishAsSWFForm::btnOKClick);
    connect(BtnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    btnOK->setFocus();
}

void TPublishAsSWFForm::btnCopyHTMLCodeClick()
{
    // The selection only marks the code visibly; the clipboard gets the full text either way.
    mmHTMLCode->selectAll();
    QGuiApplication::clipboard()->setText(mmHTMLCode->toPlainText());
}

void TPublishAsSWFForm::btnOKClick()
{
    // The dialog is accepted first, so the file manager opens after the modal loop is told to end.
    accept();
    OpenFolderSelecting(QFileInfo(FExportFile).absolutePath(), FShell);
}

int ShowPublishAsSWF(const TAppPaths &paths, IShell &shell, const TKPProject &project, QWidget *parent,
                     std::function<void()> upload)
{
    TPublishAsSWFForm form(paths, shell, project, parent, std::move(upload));
    return form.exec();
}
