/*
 * A modal dialog with a plain-text box for web addresses and OK and Cancel buttons; AskForURLs
 * runs it and appends every non-blank line to the caller's list.
 */
#include "FrmAddURLResource.h"

#include "ui/SkinButton.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TAddURLResourceForm::TAddURLResourceForm(const TAppPaths &paths, QWidget *parent)
    : TSkinnedDialog(paths, QStringLiteral("Add URL Resource"), QSize(479, 315), {}, parent)
{
    auto *layout = new QVBoxLayout(Client());
    lbHint = new QLabel(QStringLiteral("Add one URL per line"), Client());
    lbHint->setObjectName(QStringLiteral("lbHint"));
    mmURL = new QPlainTextEdit(Client());
    mmURL->setObjectName(QStringLiteral("mmURL"));
    // No wrapping, so each address stays on one visible line.
    mmURL->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(lbHint);
    layout->addWidget(mmURL, 1);
    btnOK = AddCommandButton(QStringLiteral("btnOK"), QStringLiteral("OK"));
    btnCancel = AddCommandButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
    connect(btnOK, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

// Splits on '\n' only. For example, "a\n  \nb" appends "a" and "b" and skips the blank middle
// line.
void AppendURLLines(const QString &text, QStringList &urls)
{
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            urls.append(line);
}

int AskForURLs(const TAppPaths &paths, QStringList &urls, QWidget *parent)
{
    TAddURLResourceForm form(paths, parent);
    const int result = form.exec();
    // Read after exec returns, whatever the answer; the form lives on the stack until the function
    // ends.
    AppendURLLines(form.mmURL->toPlainText(), urls);
    return result;
}
