/*
 * Asks about each left-over working folder in the order the claim lists them. Each question is
 * Yes/No and shows the recovery copy's last change in the short local date format. The first Yes
 * keeps that folder and returns its copy's path. Each folder declined before it is discarded, and
 * folders after it are never asked about.
 */
#include "StartupRecovery.h"

#include "platform/Prompt.h"
#include "session/WorkingFolderClaim.h"
#include "session/Workspace.h"
#include "support/ZelLog.h"

#include <QFileInfo>
#include <QLocale>

namespace {
QString RecoveryQuestion(const QString &copy)
{
    const QString when = QLocale().toString(QFileInfo(copy).lastModified(), QLocale::ShortFormat);
    return QStringLiteral("Pictavo ended without closing while a project was being edited (last kept at %1).\n\n"
                          "Do you want to recover it? It opens as an untitled project. No deletes it.")
        .arg(when);
}
} // namespace

QString OfferRecovery(TWorkingFolderClaim &claim, IPrompt &prompt)
{
    for (const QString &folder : claim.LeftOver()) {
        const QString copy = folder + TWorkspace::RecoveryCopyName;
        if (prompt.Question(RecoveryQuestion(copy), TPromptButtons::YesNo) == TPromptAnswer::Yes) {
            LogInfo(QStringLiteral("%1 Recovering the project left in %2").arg(LogTag, folder));
            claim.KeepUntilEnd(folder);
            return copy;
        }
        LogInfo(QStringLiteral("%1 The project left in %2 was declined and deleted").arg(LogTag, folder));
        claim.Discard(folder);
    }
    return {};
}
