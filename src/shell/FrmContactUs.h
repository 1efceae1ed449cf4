#pragma once

#include "ContactMessage.h"
#include "support/BackgroundJob.h"
#include "ui/SkinnedDialog.h"

class IPrompt;
class IShell;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TSkinButton;

// The contact form: a message with up to two attachments to our support mailbox. Sending runs on a
// thread of its own while the form stays responsive; without a mail server the message goes to the
// desktop's mail program instead.
class TContactUsForm : public TSkinnedDialog
{
    Q_OBJECT
public:
    TContactUsForm(const TAppPaths &paths, IPrompt &prompt, IShell &shell, TMailServer server,
                   QWidget *parent = nullptr);

    void SetFields(const TContactFields &fields);
    TContactFields Fields() const;
    bool Sending() const { return FSend.Running(); }

    void BtnSendClick();
    // Blocks until a running send has ended; its outcome is shown once the form's loop runs again.
    void WaitForSend() { FSend.Wait(); }

private:
    QLineEdit *AddLine(const QString &name, const QString &label, int row);
    QLineEdit *AddAttachmentLine(const QString &name, int row);
    void SendEnded();
    void ShowSendOutcome(bool failed);
    void ComposeWithMailProgram(const TContactFields &fields);

    IPrompt &FPrompt;
    IShell &FShell;
    TMailServer FServer;
    QLineEdit *FSubject = nullptr;
    QLineEdit *FFromEmail = nullptr;
    QLineEdit *FFromName = nullptr;
    QLineEdit *FAttachment = nullptr;
    QLineEdit *FAttachment2 = nullptr;
    QPlainTextEdit *FDescription = nullptr;
    QLabel *FSending = nullptr;
    TContactFields FSentFields;
    bool FOutcomePending = false;
    TBackgroundJob<int> FSend;
};

// Shows the contact form modally with the fields filled; the modal result.
int OpenContactForm(const TAppPaths &paths, IPrompt &prompt, const TContactFields &fields, QWidget *parent);
