/*
 * Runs the program from its arguments to the message loop. It claims the single instance, creates
 * the per-user folders, opens the log, takes over former settings, claims a working folder and
 * offers recovery. Only then does StartMainWindow build the session, the main form and the editor
 * session. Each object is created before, and outlives, the parts that use it. A std::exception
 * escaping start-up or the message loop is logged and reported, and the exit code is 1.
 */
#include "Startup.h"

#include "CrashReport.h"
#include "EditorSession.h"
#include "FrmContactUs.h"
#include "FrmMain.h"
#include "FrmSplash.h"
#include "PictavoApplication.h"
#include "ProductInfo.h"
#include "ProjectHandOver.h"
#include "StartupRecovery.h"
#include "StartupUpdateCheck.h"
#include "SystemInfo.h"
#include "Version.h"
#include "editor/NativeGalleryPlayer.h"
#include "platform/FormerUserFiles.h"
#include "platform/SingleInstance.h"
#include "session/ProjectSession.h"
#include "session/RecoveryCopy.h"
#include "session/WorkingFolderClaim.h"
#include "support/ErrorText.h"
#include "support/Exceptions.h"
#include "support/ZelLog.h"
#include "ui/MessageBoxPrompt.h"
#include "ui/ProgramStyle.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <cstdio>

std::unique_ptr<TMainForm> StartMainWindow(const TAppPaths &paths, const TUserFolders &userFolders, IPrompt &prompt)
{
    WriteSystemInfoBlock(CollectSystemInfo());
    LogInfo(QStringLiteral("[Pictavo]: Start Pictavo"));
    auto splash = std::make_unique<TSplashForm>(paths);
    splash->ShowNow();
    QApplication::setApplicationName(ProductName);
    QApplication::setApplicationDisplayName(ProductName);
    // The editor session needs the finished form, so it is attached only after the form exists.
    auto mainForm = std::make_unique<TMainForm>(std::make_unique<TProjectSession>(paths, userFolders, prompt), prompt);
    mainForm->SetEditorSession(std::make_unique<TEditorSession>(*mainForm, prompt, &TNativeGalleryPlayer::Create));
    return mainForm;
}

namespace {
// Settings of an earlier version, which kept them in the installation folder or the per-user data folder.
void TakeOverFormerSettings(const TAppPaths &paths)
{
    try {
        // A failure here is only logged, and start-up goes on without the former settings.
        TakeOverFormerUserFiles(paths, UserFolder("DATA"));
    } catch (const Exception &error) {
        LogError(QStringLiteral("%1 The former settings were not taken over: %2").arg(LogTag, error.Message()));
    }
}
} // namespace

int RunPictavo(int argc, char **argv)
{
    TPictavoApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    // Before the log: a second start must not rotate the log files of the running one.
    TSingleInstance instance;
    if (!instance.Claim()) {
        // A second start always exits with 0; when it has arguments it first hands them over, and
        // it writes to stderr when the running instance did not take them.
        if (!arguments.isEmpty() && !instance.HandOver(HandOverText(arguments)))
            std::fprintf(stderr, "The running Pictavo did not take the project.\n");
        return 0;
    }
    ProgramStyle::Apply(app);
    app.setApplicationVersion(QString::fromLatin1(PictavoVersionText));
    const TAppPaths userPaths = TAppPaths::FromApplication();
    try {
        CreatePerUserFolders(userPaths);
        TZelLog::Start(userPaths.LogFolder());
    } catch (const Exception &error) {
        // No prompt exists yet at this point, so the failure goes to stderr.
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    }
    TMessageBoxPrompt prompt;
    app.SetPrompt(&prompt);
    // A log that stops being writable is said once, in the program's own error box.
    TZelLog::SetFailureHandler([&prompt](const QString &message) { prompt.Error(message); });
    // The handler captures the local prompt, so it is removed when this function returns, before
    // the prompt is destroyed.
    const auto dropFailureHandler = qScopeGuard([] { TZelLog::SetFailureHandler({}); });
    // The recovery question comes before the main window; it carries the program's name all the same.
    QApplication::setApplicationDisplayName(ProductName);
    TakeOverFormerSettings(userPaths);
    // Outlives the main window: the session removes the folder, then the lock goes.
    std::unique_ptr<TWorkingFolderClaim> workingFolder;
    try {
        workingFolder = std::make_unique<TWorkingFolderClaim>(userPaths.WorkingFoldersRoot());
    } catch (const Exception &error) {
        LogError(LogTag + QLatin1Char(' ') + error.Message());
        prompt.Error(error.Message());
        return 1;
    }
    // From here on the paths name the claimed working folder.
    const TAppPaths paths = userPaths.WithWorkingFolder(workingFolder->Folder());
    try {
        const QString recovered = OfferRecovery(*workingFolder, prompt);
        std::unique_ptr<TMainForm> mainForm = StartMainWindow(paths, TUserFolders::FromSystem(), prompt);
        mainForm->SetRecoveredProject(recovered);
        const TRecoveryCopy recoveryCopy(mainForm->Session());
        // A relative start path is made absolute against the current directory; only the first
        // argument is used, unlike the joined text of a hand-over.
        if (!arguments.isEmpty())
            mainForm->SetStartProject(QFileInfo(arguments.first()).absoluteFilePath());
        // Hand-overs that arrive during the message loop reach the form's hand-over object through
        // this connection.
        QObject::connect(&instance, &TSingleInstance::textReceived, &mainForm->HandOver(), &TProjectHandOver::Receive);
        mainForm->SetStartupUpdateCheck(
            [form = mainForm.get(), &prompt] { CheckForUpdateSilently(*form, form->Session().Config(), prompt); });
        mainForm->show();
        mainForm->EditorSession()->Start();
        return app.exec();
    } catch (const std::exception &) {
        const QString failure = CurrentErrorText();
        LogError(LogTag + QStringLiteral(": Error in DPR:") + failure);
        TCrashReport(paths, prompt, [&](const TContactFields &fields) {
            OpenContactForm(paths, prompt, fields, nullptr);
        }).Report(failure);
    }
    return 1;
}
