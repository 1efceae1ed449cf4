#include "InstallationFixture.h"
#include "platform/RecordingPrompt.h"
#include "shell/FrmMain.h"
#include "support/ZelLog.h"

#include <gtest/gtest.h>

// Saves a picture of the main window as "screenshots/main-window.png" in the build folder.
TEST(Screenshot, MainWindow)
{
    TInstallationFixture install;
    SkinFixture::UseBuiltSkin(install.Path(""));
    TZelLog::Start(install.Path("Log"));
    TRecordingPrompt prompt;
    {
        TMainForm form(install.Paths(), install.Folders(), prompt);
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
