/*
 * Drives the contact form against a local SMTP process started for each test, then checks what
 * that process stored. TSmtpSink launches a python script on a free port, and the script writes
 * each accepted message as a .eml file in a temporary folder. Messages reads those files back in
 * name order. ContactUsTest aims a mail server setting at that sink, and its Send helper takes the
 * form through a whole send, including the posted end event that the form handles from its own
 * loop. Further tests call SendMail directly, check the handoff to the desktop mail program and
 * save a screenshot.
 */
#include "InstallationFixture.h"
#include "desktop/RecordingShell.h"
#include "platform/RecordingPrompt.h"
#include "shell/FrmContactUs.h"
#include "support/ZelLog.h"

#include <QDir>
#include <QNetworkInterface>
#include <QProcess>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

namespace {
const QString Account = QStringLiteral("reports@pictavo.test");
const QString Password = QStringLiteral("sesame");
const QString Support = QStringLiteral("support@pictavo.test");

// Binds a throwaway server to port 0 so the system picks an unused local port. It reads the number
// and lets the server close when it goes out of scope, so the script can bind that port next.
int FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The test's own SMTP server on 127.0.0.1: every message it accepts becomes a file; logins other
// than the account's are refused.
class TSmtpSink
{
public:
    explicit TSmtpSink(const QString &host = QStringLiteral("127.0.0.1"))
    {
        Port = FreePort();
        FProcess.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral(PICTAVO_FIXTURES_DIR "/smtp/smtp_sink.py"), QString::number(Port),
                        FFolder.path(), Account, Password, host});
        // Ready needs output within 20 seconds that contains "ready". Only the output that has
        // arrived by then is read, and SetUp refuses to run a test when this is false.
        Ready = FProcess.waitForReadyRead(20000) && FProcess.readAllStandardOutput().contains("ready");
    }
    ~TSmtpSink()
    {
        // Closes the script's standard input first. If the process has not ended within 5 seconds
        // it is killed, and the last wait reaps it so no process outlives the object.
        FProcess.closeWriteChannel();
        if (!FProcess.waitForFinished(5000))
            FProcess.kill();
        FProcess.waitForFinished();
    }
    QList<QByteArray> Messages() const
    {
        QList<QByteArray> messages;
        // Only *.eml files are read, sorted by name, so an empty folder gives an empty list and a
        // count of 1 proves exactly one message arrived.
        for (const QString &name : QDir(FFolder.path()).entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name))
            messages << ReadAll(FFolder.filePath(name));
        return messages;
    }
    // Drains standard error, so each call returns only what was written since the previous call.
    QString Errors() { return QString::fromUtf8(FProcess.readAllStandardError()); }

    int Port = 0;
    bool Ready = false;

private:
    QTemporaryDir FFolder;
    QProcess FProcess;
};

class ContactUsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a running sink every send would fail for reasons that have nothing to do with
        // the form, so the test stops here with the script's error output.
        ASSERT_TRUE(Sink.Ready) << qPrintable(Sink.Errors());
        TZelLog::Start(Install.Path("Log"));
        // These two files serve as attachments, and their contents are later looked for in base64
        // inside the stored message.
        Install.WriteFile("first.txt", "the log of the run");
        Install.WriteFile("second.xml", "<corvane/>");
    }
    void TearDown() override { TZelLog::Stop(); }

    // User and sender are the account the sink accepts, and any other password makes the sink
    // refuse the login. The 20 second timeout bounds how long a send can hang.
    TMailServer Server(const QString &password = Password) const
    {
        TMailServer server;
        server.Host = QStringLiteral("127.0.0.1");
        server.Port = Sink.Port;
        server.User = Account;
        server.Password = password;
        server.Sender = Account;
        server.Recipient = Support;
        server.Timeout = std::chrono::seconds(20);
        return server;
    }

    // Fills the form, presses Send and waits for its end.
    int Send(const TContactFields &fields, const QString &password = Password)
    {
        TContactUsForm form(Install.Paths(), Prompt, Shell, Server(password));
        form.SetFields(fields);
        form.show();
        form.BtnSendClick();
        // A second Send while the first runs is ignored.
        form.BtnSendClick();
        form.WaitForSend();
        // the job's end handler shows nothing: the form does, from its own loop
        EXPECT_EQ(Prompt.Texts(), QStringList());
        // Pressed again after the send ended but before the posted end event is delivered. The
        // tests still expect exactly one stored message.
        form.BtnSendClick();
        // Delivering the posted events runs the form's end handling, which shows the result prompt
        // and sets the dialog result returned below.
        QCoreApplication::sendPostedEvents(&form);
        return form.result();
    }

    TInstallationFixture Install;
    TSmtpSink Sink;
    TRecordingPrompt Prompt;
    TRecordingShell Shell;
};

TEST_F(ContactUsTest, SendsOneMessageWithTheSenderAndBothAttachmentsInFieldOrder)
{
    const TContactFields fields{QStringLiteral("Crash in the editor"),
                                QStringLiteral(" ann@example.org "),
                                QStringLiteral("Ann Lee"),
                                Install.Path("second.xml"),
                                Install.Path("first.txt"),
                                QStringLiteral("It stopped when I clicked Add.")};
    // Spaces around the sender field are dropped in the From header, while the envelope sender
    // stays the configured account. Attachments keep field order, so second.xml comes before
    // first.txt even though it sorts later by name.
    EXPECT_EQ(Send(fields), QDialog::Accepted);
    EXPECT_EQ(Prompt.Texts(), QStringList{"Thanks for your feedback, we will reply you as soon as possible."});
    const QList<QByteArray> messages = Sink.Messages();
    ASSERT_EQ(messages.size(), 1);
    const QByteArray &mail = messages.first();
    EXPECT_TRUE(mail.contains("X-Envelope-From: " + Account.toLatin1() + "\r\n")) << mail.constData();
    EXPECT_TRUE(mail.contains("From: \"Ann Lee\" <ann@example.org>\r\n")) << mail.constData();
    EXPECT_TRUE(mail.contains("To: " + Support.toLatin1() + "\r\n"));
    EXPECT_TRUE(mail.contains("Subject: Crash in the editor\r\n"));
    EXPECT_TRUE(mail.contains("It stopped when I clicked Add."));
    const qsizetype second = mail.indexOf("filename=\"second.xml\"");
    const qsizetype first = mail.indexOf("filename=\"first.txt\"");
    ASSERT_GE(second, 0);
    ASSERT_GE(first, 0);
    EXPECT_LT(second, first);
    EXPECT_TRUE(mail.contains(QByteArray("the log of the run").toBase64()));
    EXPECT_TRUE(mail.contains(QByteArray("<corvane/>").toBase64()));
}

TEST_F(ContactUsTest, WithoutASenderTheReportMailboxSendsAndTheThanksPromiseNoReply)
{
    // A sender of only spaces counts as none, so From falls back to the account with "reports" as
    // display name. A missing attachment file is left out rather than failing the send.
    const TContactFields fields{
        QStringLiteral("Hello"),       QStringLiteral("  "), {}, Install.Path("missing.txt"), {},
        QStringLiteral("Just saying.")};
    EXPECT_EQ(Send(fields), QDialog::Accepted);
    EXPECT_EQ(Prompt.Texts(), QStringList{"Thanks for your feedback."});
    const QList<QByteArray> messages = Sink.Messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains("From: \"reports\" <" + Account.toLatin1() + ">\r\n"))
        << messages.first().constData();
    EXPECT_FALSE(messages.first().contains("filename="));
}

TEST_F(ContactUsTest, ARefusedLoginSaysSoAndKeepsTheFormOpenWithItsContents)
{
    // Built by hand instead of through Send, so the prompt can be checked both before and after
    // the posted end event is delivered.
    TContactUsForm form(Install.Paths(), Prompt, Shell, Server(QStringLiteral("wrong")));
    const TContactFields fields{QStringLiteral("Hello"), {}, {}, {}, {}, QStringLiteral("Text")};
    form.SetFields(fields);
    form.show();
    form.BtnSendClick();
    form.WaitForSend();
    EXPECT_EQ(Prompt.Texts(), QStringList());
    QCoreApplication::sendPostedEvents(&form);
    EXPECT_EQ(Prompt.Texts(), QStringList{"Failed to send email."});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Fields().Description, QStringLiteral("Text"));
    EXPECT_TRUE(Sink.Messages().isEmpty());
    EXPECT_FALSE(ReadAll(Install.Path("Log/log1.txt")).contains(Password.toLatin1()));
}

TEST_F(ContactUsTest, HeaderTextsCannotAddHeadersOfTheirOwn)
{
    // A CR LF inside the subject or the sender name must not start a new header line. The checks
    // look for each injected name right after a CR LF.
    const TContactFields fields{QStringLiteral("Hi\r\nBcc: victim@example.org"),
                                {},
                                QStringLiteral("Eve\r\nX-Evil: 1"),
                                {},
                                {},
                                QStringLiteral("Body")};
    EXPECT_EQ(Send(fields), QDialog::Accepted);
    const QList<QByteArray> messages = Sink.Messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_FALSE(messages.first().contains("\r\nBcc:"));
    EXPECT_FALSE(messages.first().contains("\r\nX-Evil:"));
}

TEST(ContactUsMail, APasswordIsNotSentToAServerElsewhereWithoutEncryption)
{
    QString address;
    // Keeps a non-loopback IPv4 address of this machine. When there are several, the last one
    // listed wins.
    for (const QHostAddress &candidate : QNetworkInterface::allAddresses())
        if (candidate.protocol() == QAbstractSocket::IPv4Protocol && !candidate.isLoopback())
            address = candidate.toString();
    if (address.isEmpty())
        GTEST_SKIP() << "no address besides the loopback one";
    TSmtpSink sink(QStringLiteral("0.0.0.0"));
    ASSERT_TRUE(sink.Ready) << qPrintable(sink.Errors());
    TMailServer server;
    server.Host = address;
    server.Port = sink.Port;
    server.User = Account;
    server.Password = Password;
    server.Sender = Account;
    server.Recipient = Support;
    // Sending to the non-loopback address must end in ESendMailError and leave nothing stored. The
    // same sink then accepts the identical call over 127.0.0.1.
    EXPECT_THROW(SendMail(server, {Support, Account, {}, QStringLiteral("Hi"), QStringLiteral("Body"), {}}),
                 ESendMailError);
    EXPECT_TRUE(sink.Messages().isEmpty());
    // The same server on this machine takes it.
    server.Host = QStringLiteral("127.0.0.1");
    EXPECT_NO_THROW(SendMail(server, {Support, Account, {}, QStringLiteral("Hi"), QStringLiteral("Body"), {}}));
    EXPECT_EQ(sink.Messages().size(), 1);
}

TEST(ContactUsForm, WithoutAMailServerTheMessageGoesToTheMailProgramWithTheAttachments)
{
    TInstallationFixture install;
    install.WriteFile("first.txt", "log");
    TRecordingPrompt prompt;
    TRecordingShell shell;
    // Only the recipient is set and there is no host, so the form hands the message to the shell
    // instead of sending it. The recording shell keeps the program and arguments it was asked to
    // run.
    TMailServer server;
    server.Recipient = Support;
    TContactUsForm form(install.Paths(), prompt, shell, server);
    form.SetFields({QStringLiteral("Error"), {}, {}, install.Path("first.txt"), {}, QStringLiteral("Boom")});
    form.BtnSendClick();
    EXPECT_EQ(shell.Program, QStringLiteral("xdg-email"));
    const QStringList arguments = shell.Arguments;
    EXPECT_TRUE(arguments.contains(QStringLiteral("--attach")));
    EXPECT_TRUE(arguments.contains(install.Path("first.txt")));
    EXPECT_EQ(arguments.last(), Support);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST(ContactUsForm, Screenshot)
{
    TInstallationFixture install;
    TRecordingPrompt prompt;
    TRecordingShell shell;
    // An empty server setting is enough because nothing is sent. The image goes into a screenshots
    // folder under the build directory, created first if absent.
    TContactUsForm form(install.Paths(), prompt, shell, {});
    form.SetFields({QStringLiteral("Error"), {}, {}, install.Path("Log/log1.txt"), {}, QStringLiteral("Boom")});
    form.show();
    const QString folder = QStringLiteral(PICTAVO_BUILD_DIR) + "/screenshots";
    QDir().mkpath(folder);
    EXPECT_TRUE(form.grab().toImage().save(folder + "/contact-us.png"));
}
} // namespace
