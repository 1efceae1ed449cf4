/*
 * Checks that OfferRecovery asks once for each working folder left behind under the root. The
 * folder the user declines is deleted, and the accepted one's recovery copy path is returned. Once
 * that claim ends, a new claim on the same root finds nothing to offer.
 */
#include "shell/StartupRecovery.h"
#include "LeftWorkingFolder.h"
#include "platform/RecordingPrompt.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(StartupRecovery, ALeftProjectIsOfferedAndKeptOnYesOrDeletedOnNo)
{
    QTemporaryDir dir;
    const QString root = dir.filePath("Temp");
    const QString first = LeaveFolderBehind(root, true);
    const QString second = LeaveFolderBehind(root, true);
    {
        TWorkingFolderClaim claim(root);
        TRecordingPrompt prompt;
        prompt.QueueAnswer(TPromptAnswer::No);
        prompt.QueueAnswer(TPromptAnswer::Yes);
        // Two answers are queued for two left folders. Which folder receives No depends on the
        // order OfferRecovery visits them, so the test works out the declined one from the
        // returned path.
        const QString recovered = OfferRecovery(claim, prompt);
        ASSERT_EQ(prompt.Requests().size(), 2);
        EXPECT_EQ(prompt.Requests()[0].Buttons, TPromptButtons::YesNo);
        EXPECT_TRUE(prompt.Requests()[0].Text.contains("Do you want to recover it?"));
        // One of the two was declined and deleted; the other's copy is what opens.
        const QString declined = recovered == first + TWorkspace::RecoveryCopyName ? second : first;
        EXPECT_EQ(recovered, (declined == first ? second : first) + TWorkspace::RecoveryCopyName);
        EXPECT_FALSE(QFileInfo::exists(declined));
        EXPECT_TRUE(QFileInfo(recovered).isFile());
    }
    // Gone once the program that recovered it ends.
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_FALSE(QFileInfo::exists(second));

    // The first claim's scope has closed, so this claim sees no left folders and asks nothing.
    TWorkingFolderClaim next(root);
    TRecordingPrompt prompt;
    EXPECT_TRUE(OfferRecovery(next, prompt).isEmpty());
    EXPECT_TRUE(prompt.Requests().isEmpty());
}
