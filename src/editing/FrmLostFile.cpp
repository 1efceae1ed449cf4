#include "FrmLostFile.h"

#include "model/LostFiles.h"
#include "ui/SkinButton.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
QLabel *AddExplanation(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

TLostFileForm::TLostFileForm(const TAppPaths &paths, TKPProject &project, QWidget *parent)
    : TSkinnedDialog(paths, QStringLiteral("Warning: File lost"), QSize(509, 299), {}, parent), FProject(project)
{
    setModal(true);
    auto *layout = new QVBoxLayout(Client());
    mmInfo = new QPlainTextEdit(Client());
    mmInfo->setObjectName(QStringLiteral("mmInfo"));
    mmInfo->setReadOnly(true);
    mmInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmInfo->setPlainText(LostFileLines(project).join(QLatin1Char('\n')));
    layout->addWidget(mmInfo, 1);
    layout->addWidget(AddExplanation(Client(), QStringLiteral("Delete: Delete all lost files from current project.")));
    layout->addWidget(AddExplanation(Client(), QStringLiteral("Cancel: Keep the current project open.")));
    btnDelete = AddCommandButton(QStringLiteral("btnDelete"), QStringLiteral("Delete"));
    btnCancel = AddCommandButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
    connect(btnDelete, &QAbstractButton::clicked, this, &TLostFileForm::btnDeleteClick);
    connect(btnCancel, &QAbstractButton::clicked, this, &TLostFileForm::reject);
    btnClose = CloseButton();
}

void TLostFileForm::btnDeleteClick()
{
    DeleteLostFiles(FProject);
    accept();
}

int RunLostFiles(const TAppPaths &paths, TKPProject &project, QWidget *parent)
{
    TLostFileForm form(paths, project, parent);
    return form.exec();
}
