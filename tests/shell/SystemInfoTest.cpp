/*
 * Tests the system information block: nine lines framed by two rules of 69 '=' signs, with seven
 * inner lines each starting with a 17-character label. LocaleNameField keeps names up to 18
 * characters and blanks longer ones.
 */
#include "shell/SystemInfo.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(SystemInfo, BlockHasRulesAndSevenFixedWidthLabels)
{
    TSystemInfo info = CollectSystemInfo();
    const QStringList lines = SystemInfoLines(info);
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines.first(), QString(69, '='));
    EXPECT_EQ(lines.last(), QString(69, '='));
    const QStringList labels{"System Version:  ", "Memory:          ", "Language:        ", "Country:         ",
                             "Metrics:         ", "Flash Player:    ", "Program Version: "};
    for (int i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i].size(), 17);
        EXPECT_TRUE(lines[i + 1].startsWith(labels[i])) << lines[i + 1].toStdString();
    }
    // The Flash Player line holds only its padded label, with nothing after it.
    EXPECT_EQ(lines[6], "Flash Player:    ");
    EXPECT_TRUE(lines[2].endsWith(" MB")) << lines[2].toStdString();
    EXPECT_TRUE(lines[5].contains(" X ")) << lines[5].toStdString();
    EXPECT_TRUE(lines[7].contains(QRegularExpression("^Program Version: \\d+\\.\\d+\\.\\d+\\.\\d+$")));
    EXPECT_FALSE(info.SystemVersion.isEmpty());
}

TEST(SystemInfo, LocaleNamesLongerThanEighteenAreLeftEmpty)
{
    EXPECT_EQ(LocaleNameField("United Kingdom"), "United Kingdom");
    // 18 characters is the longest name kept; "Bosnia And Herzegovina" has 22 and comes back
    // empty.
    EXPECT_EQ(LocaleNameField(QString(18, 'a')), QString(18, 'a'));
    EXPECT_EQ(LocaleNameField("Bosnia And Herzegovina"), "");
}
