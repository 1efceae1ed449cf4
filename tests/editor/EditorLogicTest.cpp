/*
 * Tests three pieces of editor logic without a screen. PlanReorder turns a drag of list rows into
 * removes followed by adds, and FitStage centres a stage of one aspect ratio inside an area.
 * TPendingCalls holds each call until its part reports ready, then runs the calls in the order
 * queued.
 */
#include "bridge/QtPrint.h"
#include "editor/PendingCalls.h"
#include "editor/ReorderPlan.h"
#include "editor/StageFit.h"

#include <QTest>
#include <gtest/gtest.h>

// Lets gtest print a failing edit as readable text, such as "remove 2 (from 2)".
void PrintTo(const TListEdit &edit, std::ostream *out)
{
    *out << (edit.IsAdd ? "add " : "remove ") << edit.Position << " (from " << edit.Source << ")";
}

TEST(ReorderPlan, DragsBecomeRemovesThenAdds)
{
    struct TCase
    {
        const char *What;
        int Count;
        QList<int> Dragged;
        int DropPlace;
        QList<TListEdit> Edits;
    };
    // Removes come first, highest row first, so each earlier position still names its original
    // row. For example, rows {0, 2} dropped at the end of 5 remove 2, then 0, leaving 3 rows, then
    // add at 3 and 4. A drop onto a row or right behind it leaves the order as it was, so the plan
    // is empty.
    const TCase cases[] = {
        {"third before first", 3, {2}, 0, {{false, 2, 2}, {true, 0, 2}}},
        {"first after last", 3, {0}, 3, {{false, 0, 0}, {true, 2, 0}}},
        {"first between second and third", 3, {0}, 2, {{false, 0, 0}, {true, 1, 0}}},
        {"dropped onto its own place", 3, {1}, 1, {}},
        {"dropped right behind itself", 3, {1}, 2, {}},
        {"two apart to the end", 5, {0, 2}, 5, {{false, 2, 2}, {false, 0, 0}, {true, 3, 0}, {true, 4, 2}}},
        {"two around the drop place", 4, {0, 3}, 2, {{false, 3, 3}, {false, 0, 0}, {true, 1, 0}, {true, 2, 3}}},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(PlanReorder(c.Count, c.Dragged, c.DropPlace), c.Edits) << c.What;
}

TEST(ReorderPlan, EditsReachTheDroppedOrder)
{
    const QStringList start{"a", "b", "c", "d", "e"};
    QStringList list = start;
    // Replaying the plan removes at 3 and then at 1, leaving a c e, then adds b at 0 and d at 1,
    // giving b d a c e.
    for (const TListEdit &edit : PlanReorder(5, {1, 3}, 0))
        if (edit.IsAdd)
            list.insert(edit.Position, start[edit.Source]);
        else
            list.removeAt(edit.Position);
    EXPECT_EQ(list, QStringList({"b", "d", "a", "c", "e"}));
}

TEST(StageFit, WiderStageFillsTheWidthOtherwiseTheHeight)
{
    // 1600x900 is wider than 400x300, so it fills the width at 400 x 225 and is centred at y =
    // (300 - 225) / 2 = 37.
    const std::tuple<QSize, QSize, QRect> cases[] = {
        {{1000, 600}, {800, 600}, {100, 0, 800, 600}},
        {{800, 800}, {800, 600}, {0, 100, 800, 600}},
        {{400, 300}, {1600, 900}, {0, 37, 400, 225}},
        {{400, 300}, {400, 300}, {0, 0, 400, 300}},
    };
    for (const auto &[area, stage, fitted] : cases)
        EXPECT_EQ(FitStage(area, stage), fitted) << area.width() << "x" << area.height();
}

TEST(PendingCalls, WaitUntilTheirPartIsReadyAndKeepTheirOrder)
{
    TPendingCalls pending;
    bool tabBuilt = false;
    QStringList ran;
    auto tabReady = [&] { return tabBuilt; };
    pending.RunWhenReady("tab", tabReady, [&] { ran << "categories"; });
    pending.RunWhenReady("tab", tabReady, [&] { ran << "pictures"; });
    // This call's ready test passes at once, so it runs inside RunWhenReady, ahead of the waiting
    // tab calls.
    pending.RunWhenReady(
        "other", [] { return true; }, [&] { ran << "other"; });
    pending.RunWhenReady(
        "player", [] { return false; }, [&] { ran << "never"; });
    EXPECT_EQ(ran, QStringList({"other"}));

    tabBuilt = true;
    // The waiting calls run from the event loop that qWaitFor turns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.size() == 3; }));
    EXPECT_EQ(ran, QStringList({"other", "categories", "pictures"}));

    pending.Drop("player");
    EXPECT_TRUE(pending.IsEmpty());
}
