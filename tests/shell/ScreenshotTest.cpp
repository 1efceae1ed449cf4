#include "InstallationFixture.h"
#include "platform/RecordingPrompt.h"
#include "shell/FrmMain.h"
#include "support/ZelLog.h"

#include <QDirIterator>
#include <gtest/gtest.h>

namespace {
// The skin drawn by the build, when there is one, so the picture shows the real look.
void UseBuiltSkin(const TInstallationFixture &install)
{
    const QString built = QStringLiteral(PICTAVO_DIST_DIR) + "/skin";
    QDirIterator it(built, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = install.Path("skin/" + QDir(built).relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        QFile::copy(file, target);
    }
}
} // namespace

// Saves a picture of the main window as "screenshots/main-window.png" in the build folder.
TEST(Screenshot, MainWindow)
{
    TInstallationFixture install;
    UseBuiltSkin(install);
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
