/*
 * Tests GalleryNameProblem, which returns empty text exactly when a name can serve as a single
 * folder name, and the wording of the duplicate-name message.
 */
#include "session/GalleryName.h"

#include <gtest/gtest.h>

TEST(GalleryName, OnlySingleSafeFolderNamesPass)
{
    // Refused are empty or padded names, path separators, "." and "..", control characters, 256
    // characters or more, and reserved names matched whole in any letter case. Names that only
    // resemble them, such as "res 2", "resources" or "kpw.swf", pass.
    struct Case
    {
        QString Name;
        bool Accepted;
    } cases[] = {
        {"gallery_1", true},
        {"Summer 2024", true},
        {"Été à Paris", true},
        {"a.b", true},
        {"", false},
        {"   ", false},
        {" lead", false},
        {"trail ", false},
        {"a/b", false},
        {"a\\b", false},
        {".", false},
        {"..", false},
        {"tab\there", false},
        {"new\nline", false},
        {QString(256, 'x'), false},
        // The working folder's own names, in any letter case, and names only like them.
        {"res", false},
        {"RES", false},
        {"Res", false},
        {"urlres", false},
        {"DrawThumb", false},
        {"drawTHUMB", false},
        {"kpw", false},
        {"KPW", false},
        {"temp.kp", false},
        {"Gallery.SWF", false},
        {"gallery.xml", false},
        {"GALLERY_FULL.xml", false},
        {"tempphotostr.xml", false},
        {"TempGalleryStr.XML", false},
        {"resources", true},
        {"res 2", true},
        {"Temp", true},
        {"kpw.swf", true},
        {"gallery", true},
        {"URLRES_2", true},
    };
    for (const Case &c : cases) {
        const QString problem = GalleryNameProblem(c.Name);
        // Empty problem text means the name is accepted. A refusal's text is printed when a case
        // fails.
        EXPECT_EQ(problem.isEmpty(), c.Accepted) << c.Name.toStdString() << ": " << problem.toStdString();
    }
}

TEST(GalleryName, DuplicateMessageNamesTheTypedName)
{
    // The message quotes the typed name exactly as given.
    EXPECT_EQ(DuplicateGalleryNameMessage("gallery_3"),
              "The name \"gallery_3\" already exists, please use another one.");
}
