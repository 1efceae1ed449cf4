/*
 * A modal dialog that lists the project's files that could not be read and offers Keep, Delete and
 * Cancel. Keep accepts at once, Delete first removes the files with DeleteLostFiles and then
 * accepts, and Cancel rejects. Because Keep and Delete both return Accepted, the result code alone
 * does not tell them apart.
 */
#include "FrmLostFile.h"

#include "model/LostFiles.h"
#include "ui/SkinButton.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
// Plain text format, so a file name is never read as rich text; long explanations wrap.
QLabel *AddExplanation(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

// The set is moved into FUnreadable, so the same set is both listed and, on Delete, removed.
TLostFileForm::TLostFileForm(const TAppPaths &paths, TKPProject &project, QSet<QString> unreadable, QWidget *parent)
    : TSkinnedDialog(paths, QStringLiteral("Warning: File lost"), QSize(509, 299), {}, parent), FProject(project),
      FUnreadable(std::move(unreadable))
{
    setModal(true);
    auto *layout = new QVBoxLayout(Client());
    mmInfo = new QPlainTextEdit(Client());
    mmInfo->setObjectName(QStringLiteral("mmInfo"));
    mmInfo->setReadOnly(true);
    mmInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Both scroll bars are always shown, since the lines do not wrap.
    mmInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // One line per entry from LostFileLines, for the same project and set that Delete uses.
    mmInfo->setPlainText(LostFileLines(project, FUnreadable).join(QLatin1Char('\n')));
    layout->addWidget(mmInfo, 1);
    layout->addWidget(AddExplanation(Client(), QStringLiteral("Keep: Keep the lost files in the project, marked as "
                                                              "missing; publishing leaves them out until they can be "
                                                              "read again.")));
    layout->addWidget(AddExplanation(Client(), QStringLiteral("Delete: Delete all lost files from current project.")));
    layout->addWidget(AddExplanation(Client(), QStringLiteral("Cancel: Keep the current project open.")));
    btnKeep = AddCommandButton(QStringLiteral("btnKeep"), QStringLiteral("Keep"));
    btnDelete = AddCommandButton(QStringLiteral("btnDelete"), QStringLiteral("Delete"));
    btnCancel = AddCommandButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
    connect(btnKeep, &QAbstractButton::clicked, this, &TLostFileForm::accept);
    connect(btnDelete, &QAbstractButton::clicked, this, &TLostFileForm::btnDeleteClick);
    connect(btnCancel, &QAbstractButton::clicked, this, &TLostFileForm::reject);
    btnClose = CloseButton();
}

void TLostFileForm::btnDeleteClick()
{
    DeleteLostFiles(FProject, FUnreadable);
    accept();
}

// The caller's set is copied into the form.
int RunLostFiles(const TAppPaths &paths, TKPProject &project, const QSet<QString> &unreadable, QWidget *parent)
{
    TLostFileForm form(paths, project, unreadable, parent);
    return form.exec();
}
