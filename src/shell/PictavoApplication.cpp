/*
 * Wraps Qt's event dispatch so that an exception thrown while an event is handled is logged and
 * shown to the user instead of leaving the event loop.
 */
#include "PictavoApplication.h"

#include "platform/Prompt.h"
#include "support/Exceptions.h"
#include "support/ZelLog.h"

#include <QMessageBox>

TPictavoApplication::TPictavoApplication(int &argc, char **argv) : QApplication(argc, argv)
{
}

bool TPictavoApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const Exception &error) {
        ReportEventException(error.Message());
    } catch (const std::exception &error) {
        // A standard exception's what() text is decoded with the local 8-bit encoding.
        ReportEventException(QString::fromLocal8Bit(error.what()));
    }
    // After a caught exception the event is reported as not handled.
    return false;
}

namespace {
void ShowPlainError(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), message, QMessageBox::Ok);
    // Plain text keeps the message from being read as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
} // namespace

void TPictavoApplication::ReportEventException(const QString &message)
{
    try {
        LogError(LogTag + QStringLiteral(": ") + message);
    } catch (const Exception &) {
        // The box below still tells the user; a log that cannot be written must not hide the error.
    }
    // Until SetPrompt has been called, a plain QMessageBox stands in for the prompt.
    if (FPrompt)
        FPrompt->Error(message);
    else
        ShowPlainError(message);
}
