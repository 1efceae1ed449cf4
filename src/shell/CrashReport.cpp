/*
 * Handles an error report. It logs the message and asks whether to report it. On OK it opens the
 * contact form through the callback given at construction, prefilled with the message, the first
 * log file when it exists, and a copy of the project saved into the working folder.
 */
#include "CrashReport.h"

#include "model/KPProject.h"
#include "platform/Prompt.h"
#include "support/Exceptions.h"
#include "support/ZelLog.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString ProjectRoot = QStringLiteral("corvane");
const QString ProjectCopyName = QStringLiteral("err.xml");
} // namespace

TCrashReport::TCrashReport(TAppPaths paths, IPrompt &prompt, TContactFormOpener openContactForm)
    : FPaths(std::move(paths)), FPrompt(prompt), FOpenContactForm(std::move(openContactForm))
{
}

void TCrashReport::Report(const QString &message, const TKPProject *project)
{
    LogError(message);
    const TPromptRequest question{TPromptKind::Error, ErrorCaption,
                                  message + QStringLiteral("\r\n") + ReportQuestionText, TPromptButtons::OkCancel};
    // Any answer other than OK ends the report after the log entry.
    if (FPrompt.Show(question) != TPromptAnswer::Ok)
        return;
    const QString log = QDir(FPaths.LogFolder()).filePath(QStringLiteral("log1.txt"));
    TContactFields fields;
    fields.Subject = ErrorCaption;
    fields.Description = message;
    fields.Attachment = QFileInfo::exists(log) ? log : QString();
    // With no project, or when the copy cannot be saved, the second attachment stays empty.
    fields.Attachment2 = project ? SaveProjectCopy(*project) : QString();
    FOpenContactForm(fields);
}

QString TCrashReport::SaveProjectCopy(const TKPProject &project) const
{
    const QString file = FPaths.WorkingFolder() + ProjectCopyName;
    try {
        // The working folder is created first, since the copy is written into it; only Exception
        // is caught, logged and turned into an empty path.
        QDir().mkpath(FPaths.WorkingFolder());
        // Written from the project as it is, without taking the copy's name as the project's own.
        project.TSerialNode::SaveToFile(file, ProjectRoot);
    } catch (const Exception &error) {
        LogError(
            QStringLiteral("%1 The project copy for the report could not be saved: %2").arg(LogTag, error.Message()));
        return {};
    }
    return file;
}
