/*
 * Tests the editable-settings table on a fixture that lays out an install folder in a temporary
 * directory. The folder holds four template movies in two categories, a PNG, a text file and a
 * 3-second WAV, and the fixture adds a project with galleries "Summer" and "Winter".
 * FindEditableSetting looks up a setting by owner and name. Apply writes a text to the project, at
 * a gallery index or -1 for the project. Value shows the value back, and Range gives the accepted
 * values, which an error message must quote.
 */
#include "session/EditableSettings.h"

#include "FFmpegTool.h"
#include "model/KPProject.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class EditableSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each movie holds only the three signature bytes. The template range and file names later
        // come from these paths.
        for (const char *movie : {"template/General/Carousel.swf", "template/General/Grid.swf",
                                  "template/Travel/Grid.swf", "template/Travel/Mosaic.swf"})
            Write(movie, "FWS");
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(Path("sky.png")));
        Write("notes.txt", "not a picture and no sound");
        // RunFFmpeg returns an empty string on success. The 440 Hz sine lasts 3 seconds, which
        // later shows up as the track's EndTime.
        ASSERT_EQ(RunFFmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=3", Path("song.wav")}), QString());
        // Cases edit gallery 0. Gallery 1, "Winter", makes "winter" a name clash that differs only
        // in letter case.
        FProject.Galleries->Add()->Name = QStringLiteral("Summer");
        FProject.Galleries->Add()->Name = QStringLiteral("Winter");
    }

    void Write(const QString &relative, const QByteArray &data) const
    {
        // mkpath creates the nested template folders before the file is opened.
        QDir().mkpath(QFileInfo(Path(relative)).absolutePath());
        QFile file(Path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    QString Path(const QString &relative) const { return FDir.filePath(relative); }
    // The install folder is given with a trailing slash.
    QString InstallDir() const { return FDir.path() + QLatin1Char('/'); }

    QTemporaryDir FDir;
    TKPProject FProject;
};
} // namespace

// Each setting takes a value in its range and shows it back; a value out of its range is refused with a message
// naming the setting and its range, and changes nothing.
TEST_F(EditableSettingsTest, EverySettingTakesAGoodValueAndRefusesOneOutOfItsRange)
{
    using O = TSettingOwner;
    struct TCase
    {
        O Owner;
        QString Name;
        QString Good;
        QString Shown;
        QString Bad;
    };
    // Shown can differ from Good: "AUTO" becomes "auto", "false" becomes "no", and hex digits are
    // shown in upper case. "mosaic" resolves to the only category that has it. A null Bad, as for
    // description, skips the refusal check.
    const TCase cases[] = {
        {O::Project, "swfWd", "1024", "1024", "2001"},
        {O::Project, "swfHt", "1", "1", "0"},
        {O::Project, "photoQuality", "0", "0", "1201"},
        {O::Project, "thumbnailWidth", "200", "200", "-1"},
        {O::Project, "playType", "AUTO", "auto", "random"},
        {O::Project, "loopType", "2", "2", "3"},
        {O::Project, "openInFullScreen", "yes", "yes", "maybe"},
        {O::Project, "useSWFMusic", "no", "no", "2"},
        {O::Project, "loopSWFMusic", "false", "no", "nah"},
        {O::Project, "useGalleryMusic", "true", "yes", "on"},
        {O::Project, "loopGalleryMusic", "0", "no", "nope"},
        {O::Project, "allowKeyboard", "no", "no", "x"},
        {O::Project, "stopMusicWhenVideo", "no", "no", "x"},
        {O::Project, "useNetwork", "no", "no", "x"},
        {O::Project, "useZoomInMode", "no", "no", "x"},
        {O::Project, "buttons.gallery", "no", "no", "x"},
        {O::Project, "buttons.play", "no", "no", "x"},
        {O::Project, "buttons.nextItem", "no", "no", "x"},
        {O::Project, "buttons.nextPage", "no", "no", "x"},
        {O::Project, "buttons.fullscreen", "no", "no", "x"},
        {O::Project, "buttons.volume", "no", "no", "x"},
        {O::Project, "buttons.nextItem_big", "no", "no", "x"},
        {O::Project, "buttons.showToolTip", "no", "no", "x"},
        {O::Gallery, "template", "mosaic", "Travel/Mosaic", "Grid"}, // two categories have a Grid
        {O::Gallery, "template", "General/Grid", "General/Grid", "Slideshow"},
        {O::Gallery, "name", "Autumn", "Autumn", "winter"},
        {O::Gallery, "name", "Beach 2", "Beach 2", "a/b"},
        {O::Gallery, "description", "By the sea", "By the sea", {}},
        {O::Gallery, "music", Path("song.wav"), Path("song.wav"), Path("notes.txt")},
        {O::Gallery, "music", "none", "none", Path("missing.mp3")},
        {O::Gallery, "background", "#12AB9f", "#12AB9F", "#12AB9"},
        {O::Gallery, "background", Path("sky.png"), Path("sky.png"), Path("notes.txt")},
        {O::Gallery, "horizontalItemCount", "2000", "2000", "2001"},
        {O::Gallery, "verticalItemCount", "0", "0", "-3"},
        {O::Gallery, "useLightEffect", "no", "no", "x"},
        {O::Gallery, "usePhotoFrame", "no", "no", "x"},
        {O::Gallery, "photoFrameColor", "#000080", "#000080", "navy"},
        {O::Gallery, "moveType", "1", "1", "3"},
        {O::Gallery, "autoCycleItem", "no", "no", "x"},
        {O::Gallery, "showReflection", "no", "no", "x"},
        {O::Gallery, "showBigItem", "no", "no", "x"},
    };
    QSet<QString> covered;
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Name.toStdString() + " " + test.Good.toStdString());
        const TEditableSetting setting = FindEditableSetting(InstallDir(), test.Owner, test.Name);
        // Cases run in order on one project, so each good value is applied on top of the earlier
        // ones.
        setting.Apply(FProject, 0, test.Good);
        EXPECT_EQ(setting.Value(FProject, 0), test.Shown);
        covered << test.Name;
        if (test.Bad.isNull())
            continue;
        // This text snapshot lets the check below prove that a refused value changed nothing.
        const QString before = FProject.GetXMLText();
        try {
            setting.Apply(FProject, 0, test.Bad);
            ADD_FAILURE() << "took " << test.Bad.toStdString();
        } catch (const ESettingValue &error) {
            EXPECT_TRUE(error.Message().contains(test.Name)) << error.Message().toStdString();
            // For "name", the message only has to name the setting, not a range.
            if (test.Name != QLatin1String("name")) {
                EXPECT_TRUE(error.Message().contains(setting.Range)) << error.Message().toStdString();
            }
        }
        EXPECT_EQ(FProject.GetXMLText(), before);
        // A refused name must not have renamed the other gallery either.
        EXPECT_EQ(FProject.Galleries->Items(1)->Name, "Winter");
    }
    // Every setting the table lists must have at least one case, so a new setting cannot go
    // untested.
    for (const TEditableSetting &setting : EditableSettings(InstallDir()))
        EXPECT_TRUE(covered.contains(setting.Name)) << setting.Name.toStdString() << " has no case";
}

TEST_F(EditableSettingsTest, ValuesReachTheModelAndRangesComeFromTheLimitsTheLoadChecks)
{
    // "Carousel" exists in only one category, so it resolves to General/Carousel.swf.
    FindEditableSetting(InstallDir(), TSettingOwner::Gallery, "template").Apply(FProject, 1, "Carousel");
    EXPECT_EQ(FProject.Galleries->Items(1)->Template->FileName, Path("template/General/Carousel.swf"));
    FindEditableSetting(InstallDir(), TSettingOwner::Gallery, "music").Apply(FProject, 1, Path("song.wav"));
    const TAudioProj &track = *FProject.Galleries->Items(1)->Musics->Items(0);
    // Applying music reads the file's length, 3 seconds here, into EndTime and gives the track a
    // GUID.
    EXPECT_EQ(track.EndTime, 3u);
    EXPECT_FALSE(track.GUID.isEmpty());
    // The setting is found under "SWFWD" although its name is swfWd, and -1 addresses the project
    // rather than a gallery.
    FindEditableSetting(InstallDir(), TSettingOwner::Project, "SWFWD").Apply(FProject, -1, "640");
    EXPECT_EQ(FProject.Setting->SWFWd, 640);

    EXPECT_EQ(FindEditableSetting(InstallDir(), TSettingOwner::Project, "swfWd").Range, "1 to 2000");
    EXPECT_EQ(FindEditableSetting(InstallDir(), TSettingOwner::Project, "photoQuality").Range, "0 to 1200");
    // The template range lists category/name pairs for every movie the fixture wrote, sorted.
    EXPECT_EQ(FindEditableSetting(InstallDir(), TSettingOwner::Gallery, "template").Range,
              "one of General/Carousel, General/Grid, Travel/Grid, Travel/Mosaic");
    try {
        // Looking up a project setting under the gallery owner throws ESettingValue and does not
        // fall back to the other owner.
        FindEditableSetting(InstallDir(), TSettingOwner::Gallery, "swfWd");
        ADD_FAILURE() << "a project setting was found among the gallery's";
    } catch (const ESettingValue &error) {
        EXPECT_TRUE(error.Message().contains("There is no gallery setting \"swfWd\"")) << error.Message().toStdString();
    }
}
