/*
 * Tests RepairGalleryNames, which renames galleries whose names are unusable, reserved or taken,
 * and returns the renamings in gallery order. Afterwards every name must pass GalleryNameProblem,
 * and FindGalleryByName must find no other gallery holding it. GalleryRenamingMessage must list
 * each renaming.
 */
#include "session/GalleryNameRepair.h"
#include "model/KPProject.h"
#include "session/GalleryName.h"
#include "session/GalleryRename.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {
// Collects the gallery names in index order.
QStringList Names(const TKPProject &project)
{
    QStringList names;
    for (int i = 0; i < project.Galleries->Count(); ++i)
        names << project.Galleries->Items(i)->Name;
    return names;
}
} // namespace

TEST(GalleryNameRepair, HostileNamesGetFreeSafeNamesAndTheFirstOfANameKeepsIt)
{
    // The first gallery to use a name keeps it, with names compared without letter case. Later
    // ones get the next free _N suffix, and that skips any name a later gallery keeps, such as
    // "a_2". Reserved names take a suffix even when first. Unusable names become "gallery",
    // "gallery_2" and so on, slashes and tabs become "_", and spaces are trimmed.
    struct Case
    {
        QString Old;
        QString New;
    } cases[] = {
        {"A", "A"},
        {"res", "res_2"},
        {"a", "a_3"}, // "a_2" is taken by a later gallery that keeps its name
        {"../x", ".._x"},
        {"", "gallery"},
        {" pad ", "pad"},
        {"a_2", "a_2"},
        {"URLRES", "URLRES_2"},
        {"x/y", "x_y"},
        {"tab\there", "tab_here"},
        {"..", "gallery_2"},
        {QString(300, 'x'), "gallery_3"},
        {"kpw", "kpw_2"},
        {"KPW", "KPW_3"},
        {"Summer", "Summer"},
        {"SUMMER", "SUMMER_2"},
    };
    TKPProject project;
    for (const Case &c : cases)
        project.Galleries->Add()->Name = c.Old;

    const std::vector<TGalleryRenaming> renamings = RepairGalleryNames(project);

    QStringList expected;
    for (const Case &c : cases)
        expected << c.New;
    EXPECT_EQ(Names(project), expected);
    for (int i = 0; i < project.Galleries->Count(); ++i) {
        const QString &name = project.Galleries->Items(i)->Name;
        EXPECT_EQ(GalleryNameProblem(name), "") << name.toStdString();
        // With gallery i left out of the search, -1 means no other gallery holds this name in any
        // letter case.
        EXPECT_EQ(FindGalleryByName(project, name, i), -1) << name.toStdString();
    }
    std::vector<std::pair<QString, QString>> renamed;
    for (const TGalleryRenaming &renaming : renamings)
        renamed.emplace_back(renaming.OldName, renaming.NewName);
    std::vector<std::pair<QString, QString>> expectedRenamed;
    for (const Case &c : cases)
        if (c.Old != c.New)
            expectedRenamed.emplace_back(c.Old, c.New);
    EXPECT_EQ(renamed, expectedRenamed);
}

TEST(GalleryNameRepair, TheMessageNamesEveryRenaming)
{
    TKPProject project;
    project.Galleries->Add()->Name = "Trip";
    project.Galleries->Add()->Name = "trip";
    project.Galleries->Add()->Name = "DrawThumb";
    const QString message = GalleryRenamingMessage(RepairGalleryNames(project));
    // "trip" clashes with the earlier "Trip", and "DrawThumb" is reserved. The first "Trip" keeps
    // its name and is not mentioned.
    EXPECT_TRUE(message.contains("\"trip\" is now \"trip_2\"")) << message.toStdString();
    EXPECT_TRUE(message.contains("\"DrawThumb\" is now \"DrawThumb_2\"")) << message.toStdString();
    EXPECT_FALSE(message.contains("\"Trip\" is now")) << message.toStdString();
}

TEST(GalleryNameRepair, SafeNamesAreLeftAlone)
{
    TKPProject project;
    project.Galleries->Add()->Name = "Summer";
    project.Galleries->Add()->Name = "Winter";
    EXPECT_TRUE(RepairGalleryNames(project).empty());
    EXPECT_EQ(Names(project), QStringList({"Summer", "Winter"}));
    // An empty list of renamings gives an empty message.
    EXPECT_EQ(GalleryRenamingMessage({}), "");
}
