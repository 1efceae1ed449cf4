#include "desktop/DesktopShell.h"

#include <QTimer>
#include <gtest/gtest.h>

TEST(DesktopShell, RunProgramTellsTheExitCode)
{
    TDesktopShell shell;
    EXPECT_EQ(shell.RunProgram("sh", {"-c", "exit 3"}), 3);
    EXPECT_EQ(shell.RunProgram("sh", {"-c", "exit 0"}), 0);
    EXPECT_EQ(shell.RunProgram("/nonexistent/program", {}), -1);
}

// The mail program may take its time: the window's events go on being served meanwhile.
TEST(DesktopShell, EventsAreServedWhileAProgramRuns)
{
    TDesktopShell shell;
    bool served = false;
    QTimer::singleShot(20, [&] { served = true; });
    EXPECT_EQ(shell.RunProgram("sh", {"-c", "sleep 0.5"}), 0);
    EXPECT_TRUE(served);
}
