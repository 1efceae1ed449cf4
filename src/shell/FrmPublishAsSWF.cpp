#include "FrmPublishAsSWF.h"

#include "desktop/ShellOperations.h"
#include "model/KPProject.h"
#include "publish/EmbedCode.h"
#include "ui/SkinButton.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TPublishAsSWFForm::TPublishAsSWFForm(const TAppPaths &paths, IShell &shell, const TKPProject &project, QWidget *parent)
    : TSkinnedDialog(paths, QStringLiteral("Published Successfully"), QSize(450, 362), {}, parent), FShell(shell),
      FExportFile(project.ExportFile)
{
    setObjectName(QStringLiteral("PublishAsSWFForm"));
    setModal(true);
    auto *outer = new QVBoxLayout(Client());
    gbHTMLCode = new QGroupBox(QStringLiteral("HTML Code"), Client());
    outer->addWidget(gbHTMLCode);
    auto *layout = new QVBoxLayout(gbHTMLCode);
    lbInfo = new QLabel(
        QStringLiteral("Please copy and paste this code to every webpage you want the gallery to appear."), gbHTMLCode);
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    lbInfo->setWordWrap(true);
    layout->addWidget(lbInfo);
    mmHTMLCode = new QPlainTextEdit(gbHTMLCode);
    mmHTMLCode->setObjectName(QStringLiteral("mmHTMLCode"));
    mmHTMLCode->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmHTMLCode->setReadOnly(true);
    const QString code = EmbedCode(QFileInfo(FExportFile).fileName(), project.Setting->SWFWd, project.Setting->SWFHt);
    mmHTMLCode->setPlainText(QString(code).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    layout->addWidget(mmHTMLCode, 1);
    btnCopyHTMLCode = AddCommandButton(QStringLiteral("btnCopyHTMLCode"), QStringLiteral("Copy HTML Code"),
                                       QStringLiteral("btnCommonLONG2"));
    btnOK = AddCommandButton(QStringLiteral("btnOK"), QStringLiteral("Browse"));
    BtnCancel = AddCommandButton(QStringLiteral("BtnCancel"), QStringLiteral("Close"));
    connect(btnCopyHTMLCode, &QAbstractButton::clicked, this, &TPublishAsSWFForm::btnCopyHTMLCodeClick);
    connect(btnOK, &QAbstractButton::clicked, this, &TPublishAsSWFForm::btnOKClick);
    connect(BtnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    btnOK->setFocus();
}

void TPublishAsSWFForm::btnCopyHTMLCodeClick()
{
    mmHTMLCode->selectAll();
    // Pasted into a web page as the code was made, with CR LF line ends.
    QGuiApplication::clipboard()->setText(mmHTMLCode->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")));
}

void TPublishAsSWFForm::btnOKClick()
{
    accept();
    OpenFolderSelecting(FExportFile, FShell);
}

int ShowPublishAsSWF(const TAppPaths &paths, IShell &shell, const TKPProject &project, QWidget *parent)
{
    TPublishAsSWFForm form(paths, shell, project, parent);
    return form.exec();
}
