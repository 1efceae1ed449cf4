/*
 * Builds the contact form on a skinned dialog's client area and sends its fields as mail. A send
 * click snapshots the fields. With a mail server set, it shows a sending panel and starts a
 * background job; the job's end hides the panel and queues the outcome message. Without a server,
 * it asks and hands the message to the desktop's mail program. The job's running state and
 * FOutcomePending block a second send until the outcome has been shown. OpenContactForm ties these
 * together for modal use with prefilled fields.
 */
#include "FrmContactUs.h"

#include "ProductInfo.h"
#include "desktop/DesktopShell.h"
#include "desktop/ShellOperations.h"
#include "platform/InstallationFiles.h"
#include "platform/Prompt.h"
#include "support/ZelLog.h"
#include "ui/SkinButton.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {
// The client area size the dialog is built for; the sending panel is centred on it too.
const QSize ClientSize(488, 373);
const QString NoServerQuestion =
    QStringLiteral("No mail server is set up. Do you want to write this message with your mail program?");
} // namespace

TContactUsForm::TContactUsForm(const TAppPaths &paths, IPrompt &prompt, IShell &shell, TMailServer server,
                               QWidget *parent)
    : TSkinnedDialog(paths, QStringLiteral("Contact Us"), ClientSize, {}, parent), FPrompt(prompt), FShell(shell),
      FServer(std::move(server)), FSend({{}, {}, [this] { SendEnded(); }})
{
    setObjectName(QStringLiteral("ContactUsForm"));
    // The grid must be set on Client() before AddLine and AddAttachmentLine run, because they
    // fetch it again through Client()->layout().
    auto *grid = new QGridLayout(Client());
    grid->setContentsMargins(12, 10, 12, 6);
    FSubject = AddLine(QStringLiteral("EdtSubject"), QStringLiteral("Subject:"), 0);
    FFromEmail = AddLine(QStringLiteral("EdtFromEmail"), QStringLiteral("Your Email:"), 1);
    FFromName = AddLine(QStringLiteral("EdtFromName"), QStringLiteral("Your Name:"), 2);
    auto *hint = new QLabel(QStringLiteral("Please input your email if your want us reply you."), Client());
    hint->setObjectName(QStringLiteral("lbHint"));
    grid->addWidget(hint, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Attachments: "), Client()), 4, 0);
    // Rows 4 and 5 share the one Attachments label in column 0. Each line has its own browse
    // button.
    FAttachment = AddAttachmentLine(QStringLiteral("edtAttachment"), 4);
    FAttachment2 = AddAttachmentLine(QStringLiteral("edtAttachment2"), 5);
    grid->addWidget(new QLabel(QStringLiteral("Description: "), Client()), 6, 0, Qt::AlignTop);
    FDescription = new QPlainTextEdit(Client());
    FDescription->setObjectName(QStringLiteral("mmDescrip"));
    grid->addWidget(FDescription, 6, 1);
    // Only the description row takes extra height when the dialog grows.
    grid->setRowStretch(6, 1);

    FSending = new QLabel(QStringLiteral("Sending, please wait..."), Client());
    FSending->setObjectName(QStringLiteral("pnlSending"));
    FSending->setAlignment(Qt::AlignCenter);
    FSending->setAutoFillBackground(true);
    FSending->setFrameShape(QFrame::Box);
    FSending->setGeometry(QRect(QPoint(0, 0), QSize(220, 48)));
    // The sending panel sits outside the grid, centred by hand: a 220 by 48 panel on the 488 by
    // 373 client goes to (134, 162), over the fields.
    FSending->move((ClientSize.width() - FSending->width()) / 2, (ClientSize.height() - FSending->height()) / 2);
    FSending->hide();

    TSkinButton *send = AddCommandButton(QStringLiteral("BtnSend"), QStringLiteral("Send"));
    TSkinButton *cancel = AddCommandButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"));
    connect(send, &TSkinButton::clicked, this, &TContactUsForm::BtnSendClick);
    connect(cancel, &TSkinButton::clicked, this, &TContactUsForm::reject);
}

QLineEdit *TContactUsForm::AddLine(const QString &name, const QString &label, int row)
{
    auto *grid = static_cast<QGridLayout *>(Client()->layout());
    auto *edit = new QLineEdit(Client());
    edit->setObjectName(name);
    grid->addWidget(new QLabel(label, Client()), row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

QLineEdit *TContactUsForm::AddAttachmentLine(const QString &name, int row)
{
    auto *grid = static_cast<QGridLayout *>(Client()->layout());
    auto *line = new QWidget(Client());
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *edit = new QLineEdit(line);
    edit->setObjectName(name);
    auto *browse = new QToolButton(line);
    browse->setObjectName(name + QStringLiteral("Button"));
    browse->setText(QStringLiteral("..."));
    browse->setToolTip(QStringLiteral("Choose a file"));
    browse->setFixedWidth(28);
    layout->addWidget(edit, 1);
    layout->addWidget(browse);
    grid->addWidget(line, row, 1);
    // The file dialog starts from the line's current text, and cancelling it leaves the line
    // unchanged.
    connect(browse, &QToolButton::clicked, this, [this, edit] {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Attachment"), edit->text());
        if (!file.isEmpty())
            edit->setText(file);
    });
    return edit;
}

void TContactUsForm::SetFields(const TContactFields &fields)
{
    FSubject->setText(fields.Subject);
    FFromEmail->setText(fields.FromEmail);
    FFromName->setText(fields.FromName);
    FAttachment->setText(fields.Attachment);
    FAttachment2->setText(fields.Attachment2);
    FDescription->setPlainText(fields.Description);
}

TContactFields TContactUsForm::Fields() const
{
    // The braces follow the member order of TContactFields: subject, from email, from name, two
    // attachments, description.
    return {FSubject->text(),    FFromEmail->text(),   FFromName->text(),
            FAttachment->text(), FAttachment2->text(), FDescription->toPlainText()};
}

void TContactUsForm::BtnSendClick()
{
    if (FSend.Running() || FOutcomePending)
        return;
    // Kept for the thanks message, which names what was actually sent even if the fields are
    // edited while the job runs.
    FSentFields = Fields();
    if (!FServer.IsSet())
        return ComposeWithMailProgram(FSentFields);
    FSending->show();
    FSending->raise();
    // repaint draws the panel now, before the job starts, instead of waiting for the next paint
    // event.
    FSending->repaint();
    // The lambda owns copies of the server and of the message built here, so the thread reads
    // nothing from the form's widgets; StopRequested is passed to SendMail as its stop test.
    FSend.Start([server = FServer, message = BuildContactMessage(FSentFields, FServer)](TJobContext<int> &context) {
        SendMail(server, message, [&context] { return context.StopRequested(); });
    });
}

// The job's end only reports: the message is shown from the form's own loop, never inside the handler.
void TContactUsForm::SendEnded()
{
    FSending->hide();
    FOutcomePending = true;
    // The outcome is judged now, from whether the job's Failure text is non-empty.
    QMetaObject::invokeMethod(
        this, [this, failed = !FSend.Failure().isEmpty()] { ShowSendOutcome(failed); }, Qt::QueuedConnection);
}

void TContactUsForm::ShowSendOutcome(bool failed)
{
    // Cleared before the message, so after a failure the form can send again once the box is
    // closed.
    FOutcomePending = false;
    if (failed) {
        FPrompt.Information(SendFailedText);
        return;
    }
    FPrompt.Information(ContactThanksText(FSentFields));
    // Only a successful send closes the form; a failure keeps the fields for another try.
    accept();
}

void TContactUsForm::ComposeWithMailProgram(const TContactFields &fields)
{
    if (FPrompt.Question(NoServerQuestion, TPromptButtons::YesNo) != TPromptAnswer::Yes)
        return;
    const TMailMessage message = BuildContactMessage(fields, FServer);
    const int result = ComposeMail({FServer.Recipient, message.Subject, message.Body, message.Attachments}, FShell);
    LogInfo(QStringLiteral("%1 Contact message handed to the mail program: result %2").arg(LogTag).arg(result));
    // The mail program's result is logged either way. Any result other than 0 counts as a failure
    // and keeps the form open.
    if (result != 0) {
        FPrompt.Information(SendFailedText);
        return;
    }
    accept();
}

// The mail server is read from the installation's URL file, with the support address passed along.
// The return value is exec's result, Accepted only after a successful send or a hand-over to the
// mail program.
int OpenContactForm(const TAppPaths &paths, IPrompt &prompt, const TContactFields &fields, QWidget *parent)
{
    TContactUsForm form(paths, prompt, DesktopShell(),
                        ReadMailServer(paths.Install(InstallationFiles::UrlFile), SupportMail), parent);
    form.SetFields(fields);
    return form.exec();
}
