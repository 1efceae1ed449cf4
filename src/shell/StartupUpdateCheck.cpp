/*
 * Starts a silent update check through an update form parented to the main form, with 5-second
 * connect and stall limits and a 20-second total limit.
 */
#include "StartupUpdateCheck.h"

#include "FrmMain.h"
#include "FrmUpdate.h"
#include "desktop/DesktopShell.h"
#include "session/ProjectSession.h"

#include <QPointer>
#include <QTimer>

namespace {
TDownloadOptions ShortTimeouts()
{
    TDownloadOptions options;
    options.ConnectTimeout = std::chrono::seconds(5);
    options.StallTimeout = std::chrono::seconds(5);
    options.TotalTimeout = std::chrono::seconds(20);
    return options;
}
} // namespace

void CheckForUpdateSilently(TMainForm &form, TConfig &config, IPrompt &prompt)
{
    auto *update = new TUpdateForm(form.Session().Paths(), config, prompt, DesktopShell(), &form);
    update->CheckSilently(ShortTimeouts(), [update](bool newer) {
        // Shown from the event loop, not from inside the fetch's own end.
        QTimer::singleShot(0, update, [update, newer] {
            if (newer)
                update->exec();
            // The form is deleted in both cases; when an update was shown, deletion comes after
            // its modal run ends.
            update->deleteLater();
        });
    });
}
