#include "shell/MainDialogs.h"
#include "InstallationFixture.h"
#include "model/KPProject.h"
#include "platform/RecordingPrompt.h"
#include "templates/FrmGalleryProp.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
int VisibleGalleryPropDialogs()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return int(std::count_if(windows.begin(), windows.end(), [](QWidget *widget) {
        return qobject_cast<TGalleryPropForm *>(widget) && widget->isVisible();
    }));
}
} // namespace

// A request that arrives while the gallery properties dialog runs its own loop is answered as
// cancelled instead of opening a second dialog; once closed, the dialog opens again.
TEST(MainDialogs, OneGalleryPropertiesDialogAtATime)
{
    TInstallationFixture install;
    TRecordingPrompt prompt;
    TKPProject project;
    TMainDialogs dialogs(install.Paths(), prompt, nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::optional<TGalleryPropAnswer> nested = TGalleryPropAnswer{};
        int dialogsOpen = 0;
        QTimer::singleShot(0, [&] {
            auto *first = qobject_cast<TGalleryPropForm *>(QApplication::activeModalWidget());
            ASSERT_NE(first, nullptr);
            // Counts the dialogs while the nested request runs, and closes a second one should it open.
            // `first` by value: a refused nested request returns at once, ending this lambda before the timer runs.
            QTimer::singleShot(0, [&dialogsOpen, first] {
                dialogsOpen = VisibleGalleryPropDialogs();
                if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != first)
                    modal->close();
            });
            nested = dialogs.GalleryProperties(project, -1, "gallery_2", "");
            QTimer::singleShot(0, first, &TGalleryPropForm::btnOKClick);
        });
        const auto answer = dialogs.GalleryProperties(project, -1, "gallery_1", "");
        EXPECT_FALSE(nested.has_value());
        EXPECT_EQ(dialogsOpen, 1);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->Name, "gallery_1");
    }
}
