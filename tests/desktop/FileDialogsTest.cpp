/*
 * Checks that QtFileFilter turns each "label|patterns" pair of a bar-separated filter into Qt's
 * "label (patterns)" form. The label's own bracketed list gives way to one built from the
 * patterns, semicolons become spaces, pairs are joined by ";;", and an empty filter stays empty.
 */
#include "desktop/FileDialogs.h"

#include <gtest/gtest.h>

TEST(FileDialogs, FiltersAreRewrittenForQt)
{
    const struct
    {
        const char *Filter;
        const char *Qt;
    } cases[] = {
        {"Support file(*.bmp;*.jpg;*.jpeg;*.png;)|*.bmp;*.jpg;*.jpeg;*.png", "Support file (*.bmp *.jpg *.jpeg *.png)"},
        {"Image file(*.jpg;*.png)|*.jpg;*.png|SWF file(*.swf)|*.swf", "Image file (*.jpg *.png);;SWF file (*.swf)"},
        {"All|*", "All (*)"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QtFileFilter(QString::fromLatin1(c.Filter)).toStdString(), c.Qt) << c.Filter;
}
