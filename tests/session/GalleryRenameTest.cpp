/*
 * Checks that RewriteFolderPrefix rewrites a folder only when it is a whole path component with
 * the same case, and leaves an empty path empty.
 */
#include "session/GalleryRename.h"

#include <gtest/gtest.h>

TEST(GalleryRename, OnlyWholeFolderComponentsAreRewritten)
{
    EXPECT_EQ(RewriteFolderPrefix("/t/Temp/Summer/a.jpg", "/t/Temp/Summer", "/t/Temp/Beach"), "/t/Temp/Beach/a.jpg");
    EXPECT_EQ(RewriteFolderPrefix("/t/Temp/Summer2/a.jpg", "/t/Temp/Summer", "/t/Temp/Beach"), "/t/Temp/Summer2/a.jpg");
    EXPECT_EQ(RewriteFolderPrefix("/t/Temp/summer/a.jpg", "/t/Temp/Summer", "/t/Temp/Beach"), "/t/Temp/summer/a.jpg");
    EXPECT_EQ(RewriteFolderPrefix("", "/t/Temp/Summer", "/t/Temp/Beach"), "");
}
