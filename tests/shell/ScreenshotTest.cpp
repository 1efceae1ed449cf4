#include "InstallationFixture.h"
#include "editor/EditorScreen.h"
#include "platform/RecordingPrompt.h"
#include "session/GalleryCreation.h"
#include "session/ProjectSession.h"
#include "shell/EditorSession.h"
#include "shell/FrmMain.h"
#include "shell/Startup.h"
#include "support/ZelLog.h"

#include <QTest>
#include <gtest/gtest.h>

// Saves a picture of the main window as "screenshots/main-window.png" in the build folder.
TEST(Screenshot, MainWindow)
{
    TInstallationFixture install;
    SkinFixture::UseBuiltSkin(install.Path(""));
    TZelLog::Start(install.Path("Log"));
    TRecordingPrompt prompt;
    {
        TMainForm form(std::make_unique<TProjectSession>(install.Paths(), install.Folders(), prompt), prompt);
        form.show();
        form.ShowPhotoInfo(12);
        const QString folder = QStringLiteral(PICTAVO_BUILD_DIR) + "/screenshots";
        QDir().mkpath(folder);
        const QImage picture = form.grab().toImage();
        EXPECT_EQ(picture.size(), form.size());
        EXPECT_TRUE(picture.save(folder + "/main-window.png"));
    }
    TZelLog::Stop();
}

// Starts the main window as the program does and saves it with the editor screen in its centre as
// "screenshots/main-window-editor.png" in the build folder.
TEST(Screenshot, MainWindowWithEditorScreen)
{
    TInstallationFixture install;
    SkinFixture::UseBuiltSkin(install.Path(""));
    TZelLog::Start(install.Path("Log"));
    TRecordingPrompt prompt;
    {
        install.WriteFile("res/blank.jpg", ReadAll(QStringLiteral(PICTAVO_DIST_DIR) + "/res/blank.jpg"));
        std::unique_ptr<TMainForm> form = StartMainWindow(install.Paths(), install.Folders(), prompt);
        for (const QString name : {"Holiday", "Family"})
            CreateGallery(form->Session().Project(), name, QString(),
                          {form->Session().Workspace().Folder(), install.Paths().InstallDir()});
        form->show();
        form->EditorSession()->Start();
        // The last step of the editor's ready request installs the live preview's player.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(install.Path("Temp/gallery.swf")); }));
        QWidget *screen = form->findChild<QWidget *>("pnlCenter")->findChild<QWidget *>("SWF");
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen, &form->EditorSession()->Screen());
        EXPECT_TRUE(screen->isVisible());
        EXPECT_GT(screen->height(), 400);
        EXPECT_TRUE(prompt.Requests().isEmpty());
        const QString folder = QStringLiteral(PICTAVO_BUILD_DIR) + "/screenshots";
        QDir().mkpath(folder);
        EXPECT_TRUE(form->grab().toImage().save(folder + "/main-window-editor.png"));
    }
    TZelLog::Stop();
}
