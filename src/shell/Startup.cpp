#include "Startup.h"

#include "EditorSession.h"
#include "FrmMain.h"
#include "FrmSplash.h"
#include "PictavoApplication.h"
#include "ProductInfo.h"
#include "SystemInfo.h"
#include "Version.h"
#include "editor/NativeGalleryPlayer.h"
#include "session/ProjectSession.h"
#include "support/ErrorText.h"
#include "support/Exceptions.h"
#include "support/ZelLog.h"
#include "ui/MessageBoxPrompt.h"
#include "ui/ProgramStyle.h"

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
    auto mainForm = std::make_unique<TMainForm>(std::make_unique<TProjectSession>(paths, userFolders, prompt), prompt);
    mainForm->SetEditorSession(std::make_unique<TEditorSession>(*mainForm, prompt, &TNativeGalleryPlayer::Create));
    return mainForm;
}

int RunPictavo(int argc, char **argv)
{
    TPictavoApplication app(argc, argv);
    ProgramStyle::Apply(app);
    app.setApplicationVersion(QString::fromLatin1(PictavoVersionText));
    const TAppPaths paths = TAppPaths::FromApplication();
    try {
        TZelLog::Start(paths.LogFolder());
    } catch (const Exception &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    }
    TMessageBoxPrompt prompt;
    app.SetPrompt(&prompt);
    // A log that stops being writable is said once, in the program's own error box.
    TZelLog::SetFailureHandler([&prompt](const QString &message) { prompt.Error(message); });
    const auto dropFailureHandler = qScopeGuard([] { TZelLog::SetFailureHandler({}); });
    try {
        std::unique_ptr<TMainForm> mainForm = StartMainWindow(paths, TUserFolders::FromSystem(), prompt);
        mainForm->show();
        mainForm->EditorSession()->Start();
        return app.exec();
    } catch (const std::exception &) {
        const QString failure = CurrentErrorText();
        LogError(LogTag + QStringLiteral(": Error in DPR:") + failure);
        prompt.Error(failure);
    }
    return 1;
}
