#include "ProgramLook.h"

#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {
void WriteFileOfSize(const QString &path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
}
} // namespace

// Qt's own file dialog, as the program shows it on a desktop without a file dialog of its own: tool buttons
// wide enough for their pictures, a size column wide enough for its numbers. Saves it as
// "screenshots/file-dialog.png" in the build folder.
TEST(FileDialogLook, ToolPicturesAndSizesShowWhole)
{
    const TProgramLook look;
    QTemporaryDir folder;
    WriteFileOfSize(folder.filePath("beach.jpg"), 12'600);
    WriteFileOfSize(folder.filePath("harbour at dusk.jpg"), 3'400'000);
    WriteFileOfSize(folder.filePath("walk.mp4"), 128'880'000);
    QFileDialog dialog(nullptr, "Open", folder.path(), "Supported files (*.jpg *.mp4)");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.resize(760, 460);
    dialog.show();
    auto *view = dialog.findChild<QTreeView *>("treeView");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 3; }, 5000));
    QTest::qWait(50);

    for (QToolButton *button : dialog.findChildren<QToolButton *>()) {
        if (button->icon().isNull() || !button->isVisible())
            continue;
        EXPECT_GE(button->contentsRect().width(), 16) << button->objectName().toStdString();
        EXPECT_GE(button->contentsRect().height(), 16) << button->objectName().toStdString();
    }
    // A cell shows its text whole when the column holds the text and the style's margin on either side.
    const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    for (int row = 0; row < 3; ++row)
        for (int column = 1; column <= 3; ++column) {
            const QString text = view->model()->index(row, column, view->rootIndex()).data().toString();
            EXPECT_GE(view->header()->sectionSize(column), view->fontMetrics().horizontalAdvance(text) + margins)
                << text.toStdString();
        }
    EXPECT_TRUE(dialog.grab().save(ScreenshotFolder() + "/file-dialog.png"));
}
