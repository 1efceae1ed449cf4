/*
 * Tests the skinned dialog frame built from a temporary skin folder: SetUp writes the common form
 * pictures, and MakeDialog builds a dialog with three command buttons from them. The tests then
 * check title dragging, load errors for missing pieces, the title icon, the close button, the
 * rounded outline, where the buttons sit and which picture a skin button shows in each state.
 * Mouse presses and moves are sent straight to the title band's drag piece, so no real pointer is
 * involved. A QSignalSpy on systemMoveRequested counts how often the drag piece asks the system to
 * move the window.
 */
#include "ui/SkinnedDialog.h"
#include "SkinFixture.h"
#include "ui/SkinBand.h"
#include "ui/SkinButton.h"
#include "ui/SkinFiles.h"
#include "ui/SkinPiece.h"
#include "ui/WindowShape.h"

#include <QApplication>
#include <QBitmap>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class SkinnedDialog : public ::testing::Test
{
protected:
    // Every test starts from a folder holding the full common form; the missing-piece test takes
    // files out one at a time and puts each back.
    void SetUp() override { SkinFixture::WriteCommonForm(FDir.path()); }

    // A dialog as the settings dialogs build it: the frame plus OK and Cancel.
    std::unique_ptr<TSkinnedDialog> MakeDialog()
    {
        // The dialog reads its skin only from the temporary folder; 362 by 232 is the size whose
        // corners the outline test probes.
        auto dialog = std::make_unique<TSkinnedDialog>(TAppPaths::OnFolder(FDir.path()), "Sample", QSize(362, 232));
        dialog->AddCommandButton("btnOK", "OK");
        // The true flag matches the one passed to LoadButtonSkin in ButtonStatesAndTransparentKey,
        // whose pictures this button is compared with.
        dialog->AddCommandButton("btnApply", "Apply", "btnCommon", true);
        // A different picture name, so the placement test can tell the wide button from the OK
        // one.
        dialog->AddCommandButton("btnWide", "Publish", "btnCommonLONG2");
        return dialog;
    }

    QTemporaryDir FDir;
};

void SendPress(QWidget *target, QPoint at)
{
    // The global position follows the widget's current place, unlike in SendMove.
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// The global position is given, as the pointer's is, so it does not follow the window being moved.
void SendMove(QWidget *target, QPoint at, QPoint global)
{
    QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}
} // namespace

TEST_F(SkinnedDialog, TitleDragStartsOnlyNearTheTopInNormalState)
{
    struct Case
    {
        int Y;
        bool Maximised;
        int Moves;
    } cases[] = {{0, false, 1}, {28, false, 1}, {29, false, 0}, {28, true, 0}};
    for (const Case &c : cases) {
        auto dialog = MakeDialog();
        if (c.Maximised)
            dialog->showMaximized();
        else
            dialog->show();
        auto *piece = dialog->TitleBand()->DragPiece();
        ASSERT_NE(piece, nullptr);
        QSignalSpy moves(piece, &TTitleDragPiece::systemMoveRequested);
        SendPress(piece, {10, c.Y});
        // A move 10 pixels right on the same row; the spy counts a request only if the press began
        // a drag.
        SendMove(piece, {20, c.Y}, piece->mapToGlobal(QPoint(20, c.Y)));
        EXPECT_EQ(moves.count(), c.Moves) << "y=" << c.Y << " maximised=" << c.Maximised;
    }
}

// Without a window manager that takes the move (here: none), the window follows the pointer by exactly the
// distance it moved, however many move events come; the system move is asked for once per press.
TEST_F(SkinnedDialog, TitleDragWithoutSystemMoveFollowsThePointerExactly)
{
    auto dialog = MakeDialog();
    dialog->move(100, 80);
    dialog->show();
    // Read after show rather than assumed to be 100, 80, so the comparison starts from wherever
    // the window stands.
    const QPoint start = dialog->pos();
    auto *piece = dialog->TitleBand()->DragPiece();
    QSignalSpy requests(piece, &TTitleDragPiece::systemMoveRequested);
    // The pressed point in screen terms stays fixed and each step is added to it, so steps are
    // offsets from the press: the last, -25, 40, expects the window 25 left of and 40 below where
    // it started.
    const QPoint pressed = piece->mapToGlobal(QPoint(30, 10));
    SendPress(piece, {30, 10});
    for (const QPoint step : {QPoint(4, 0), QPoint(10, 0), QPoint(10, 7), QPoint(-25, 40)}) {
        // The local position is mapped after the window has already moved, as a real pointer event
        // would report it.
        SendMove(piece, piece->mapFromGlobal(pressed + step), pressed + step);
        EXPECT_EQ(dialog->pos(), start + step);
    }
    EXPECT_EQ(requests.count(), 1);
}

TEST_F(SkinnedDialog, EveryMissingFramePieceFailsCreationNamingTheFile)
{
    for (const QString &name : SkinFixture::CommonFormFiles()) {
        const QString file = FDir.filePath("skin/publish/CommonForm/" + name);
        const QString saved = file + ".away";
        // Renaming rather than deleting lets the file be put back for the next name; a failed
        // rename stops the test so no later name runs against a broken folder.
        ASSERT_TRUE(QFile::rename(file, saved));
        try {
            // Creation must throw ESkinLoadError; reaching the next line means it did not.
            MakeDialog();
            ADD_FAILURE() << "no load error without " << name.toStdString();
        } catch (const ESkinLoadError &error) {
            EXPECT_TRUE(error.Message().contains(name)) << error.Message().toStdString();
        }
        ASSERT_TRUE(QFile::rename(saved, file));
    }
}

TEST_F(SkinnedDialog, TitleIconOnlyWhenTheIconFileExists)
{
    auto plain = MakeDialog();
    // Without the icon file creation still succeeds and the label's pixmap stays null.
    EXPECT_TRUE(plain->Icon()->pixmap().isNull());
    SkinFixture::WriteTitleIcon(FDir.path());
    auto withIcon = MakeDialog();
    EXPECT_EQ(withIcon->Icon()->pixmap().size(), QSize(16, 16));
}

TEST_F(SkinnedDialog, CloseButtonCancels)
{
    auto dialog = MakeDialog();
    // Set to Accepted first, so Rejected afterwards proves the close click changed it.
    dialog->setResult(QDialog::Accepted);
    dialog->show();
    QTest::mouseClick(dialog->CloseButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(SkinnedDialog, OutlineIsRoundedAndCommandButtonsSitOnTheBottomBand)
{
    auto dialog = MakeDialog();
    dialog->show();
    const QRegion outline = dialog->mask();
    // The corners 0,0 and 361,231 lie outside the rounded outline, while 6,0 on the top edge and
    // the centre 181,116 lie inside.
    EXPECT_FALSE(outline.contains(QPoint(0, 0)));
    EXPECT_FALSE(outline.contains(QPoint(361, 231)));
    EXPECT_TRUE(outline.contains(QPoint(6, 0)));
    EXPECT_TRUE(outline.contains(QPoint(181, 116)));
    auto *ok = dialog->findChild<TSkinButton *>("btnOK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->size(), QSize(75, 29));
    EXPECT_EQ(ok->parentWidget(), dialog->BottomBand());
    auto *wide = dialog->findChild<TSkinButton *>("btnWide");
    // The wide button, added last, has its right pixel at the band width minus 15, and the OK
    // button stands left of it.
    EXPECT_EQ(wide->geometry().right(), dialog->BottomBand()->width() - 15) << "buttons are anchored right";
    EXPECT_LT(ok->x(), wide->x());
}

TEST_F(SkinnedDialog, ButtonStatesAndTransparentKey)
{
    auto dialog = MakeDialog();
    dialog->show();
    auto *apply = dialog->findChild<TSkinButton *>("btnApply");
    // Loaded separately from the same files, so the state pictures can be compared image by image.
    const TButtonSkin skin = LoadButtonSkin(FDir.filePath("skin/publish/CommonForm"), "btnCommon", OliveKey, true);
    const QRegion opaque(apply->CurrentPixmap().mask());
    // The corner pixel in the key colour is cut from the mask while the middle stays opaque; the
    // close button uses a different key colour.
    EXPECT_FALSE(opaque.contains(QPoint(1, 1))) << "olive corner must be transparent";
    EXPECT_TRUE(opaque.contains(QPoint(40, 15)));
    auto *close = dialog->CloseButton();
    const QRegion closeOpaque(close->CurrentPixmap().mask());
    EXPECT_FALSE(closeOpaque.contains(QPoint(1, 1))) << "fuchsia corner must be transparent";
    EXPECT_TRUE(closeOpaque.contains(QPoint(10, 10)));

    // Down and disabled each switch the button to its own picture.
    apply->setDown(true);
    EXPECT_EQ(apply->CurrentPixmap().toImage(), skin.Down.toImage());
    apply->setDown(false);
    apply->setEnabled(false);
    EXPECT_EQ(apply->CurrentPixmap().toImage(), skin.Disabled.toImage());
}
