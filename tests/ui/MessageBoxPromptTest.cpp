/*
 * Checks where TMessageBoxPrompt places a parentless message box: the box must take the active
 * window as its parent and sit centred on it.
 */
#include "ui/MessageBoxPrompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// A prompt without a parent, as the program's workers report, stands over the window in use.
TEST(MessageBoxPrompt, ABoxWithoutAParentIsCentredOnTheWindowInUse)
{
    QWidget window;
    window.setGeometry(40, 60, 900, 700);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    TMessageBoxPrompt prompt;
    QWidget *owner = nullptr;
    QPoint centre;
    // Show blocks in the box's own event loop, so this zero-delay timer runs there: it records the
    // box's parent and centre, then clicks a button to close the box.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        owner = box->parentWidget();
        centre = box->frameGeometry().center();
        box->buttons().first()->click();
    });
    prompt.Show({TPromptKind::Information, "Pictavo", "3 files added", TPromptButtons::Ok});
    EXPECT_EQ(owner, &window);
    EXPECT_LE((centre - window.frameGeometry().center()).manhattanLength(), 4) << centre.x() << "," << centre.y();
}
