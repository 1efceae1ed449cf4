#pragma once

#include "ContactMessage.h"
#include "platform/AppPaths.h"

#include <functional>

class IPrompt;
class TKPProject;

inline const QString ReportQuestionText = QStringLiteral("Click \"OK\" to report this bug to us.");

// Offers to mail a failure to us: logs it, asks, and on OK opens the contact form with the subject
// "Error", the message, the log and (for the editor screen's failures) a copy of the project attached.
class TCrashReport
{
public:
    using TContactFormOpener = std::function<void(const TContactFields &fields)>;

    TCrashReport(TAppPaths paths, IPrompt &prompt, TContactFormOpener openContactForm);

    void Report(const QString &message, const TKPProject *project = nullptr);
    void SetContactFormOpener(TContactFormOpener openContactForm) { FOpenContactForm = std::move(openContactForm); }

private:
    QString SaveProjectCopy(const TKPProject &project) const;

    TAppPaths FPaths;
    IPrompt &FPrompt;
    TContactFormOpener FOpenContactForm;
};
