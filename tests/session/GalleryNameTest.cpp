#include "session/GalleryName.h"

#include <gtest/gtest.h>

TEST(GalleryName, OnlySingleSafeFolderNamesPass)
{
    struct Case
    {
        QString Name;
        bool Accepted;
    } cases[] = {
        {"gallery_1", true},  {"Summer 2024", true}, {"Été à Paris", true},
        {"a.b", true},        {"", false},           {"   ", false},
        {" lead", false},     {"trail ", false},     {"a/b", false},
        {"a\\b", false},      {".", false},          {"..", false},
        {"tab\there", false}, {"new\nline", false},  {QString(256, 'x'), false},
    };
    for (const Case &c : cases) {
        const QString problem = GalleryNameProblem(c.Name);
        EXPECT_EQ(problem.isEmpty(), c.Accepted) << c.Name.toStdString() << ": " << problem.toStdString();
    }
}

TEST(GalleryName, DuplicateMessageNamesTheTypedName)
{
    EXPECT_EQ(DuplicateGalleryNameMessage("gallery_3"),
              "The name \"gallery_3\" already exists, please use another one.");
}
