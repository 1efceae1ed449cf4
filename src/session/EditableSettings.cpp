/*
 * Builds the table of settings a user can read and change by name. Each TEditableSetting carries a
 * name, an owner (project or gallery), a range text, a getter that returns text and a setter that
 * parses it. The setter stores the value or throws ESettingValue, via Refuse, with the range in
 * the message. Number, Published, Flag and Colour wrap accessor functions that return a reference
 * into the project; Template, Name, Description, Music and Background are written by hand.
 * EditableSettings builds the list afresh on every call, and FindEditableSetting picks one entry
 * by owner and case-insensitive name.
 */
#include "EditableSettings.h"

#include "GalleryName.h"
#include "GalleryRename.h"
#include "media/VideoUtils.h"
#include "model/KPProject.h"
#include "model/PublishedSettings.h"
#include "model/SettingLimits.h"
#include "platform/IUtils.h"
#include "platform/InstallationFiles.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace {
using TIntField = int &(*)(TKPProject &, int);
using TFlagField = bool &(*)(TKPProject &, int);
using TColourField = unsigned &(*)(TKPProject &, int);

TKPProject &Editable(const TKPProject &project)
{
    // Value() reads through the same field accessors that Apply() writes through.
    return const_cast<TKPProject &>(project);
}

TGalleryProj &GalleryOf(TKPProject &project, int gallery)
{
    return *project.Galleries->Items(gallery);
}

[[noreturn]] void Refuse(const QString &name, const QString &range, const QString &value)
{
    // For example: The setting swfWd takes 1 to 4000; "abc" is not one of them.
    throw ESettingValue(QStringLiteral("The setting %1 takes %2; \"%3\" is not one of them.").arg(name, range, value));
}

TEditableSetting Number(const char *name, TSettingOwner owner, int lowest, int highest, TIntField field)
{
    const QString range = QStringLiteral("%1 to %2").arg(lowest).arg(highest);
    return {
        QLatin1String(name), owner, range,
        [field](const TKPProject &project, int gallery) { return QString::number(field(Editable(project), gallery)); },
        [=](TKPProject &project, int gallery, const QString &value) {
            bool ok = false;
            // Surrounding spaces are ignored, but text that toInt cannot parse, such as "12.5" or
            // an empty string, is refused. With a range of 0 to 100, " 75 " stores 75 and "101" is
            // refused.
            const int number = value.trimmed().toInt(&ok);
            if (!ok || number < lowest || number > highest)
                Refuse(QLatin1String(name), range, value);
            field(project, gallery) = number;
        }};
}

// A number setting whose range is that of the published files.
TEditableSetting Published(const char *element, const char *name, TSettingOwner owner, TIntField field)
{
    // The range is taken from PublishedSetting when the table is built, not when a value is set.
    const TPublishedSetting &setting = PublishedSetting(element, name);
    return Number(name, owner, setting.Lowest, setting.Highest, field);
}

TEditableSetting Flag(const QString &name, TSettingOwner owner, TFlagField field)
{
    const QString range = QStringLiteral("yes or no");
    return {name, owner, range,
            [field](const TKPProject &project, int gallery) {
                return field(Editable(project), gallery) ? QStringLiteral("yes") : QStringLiteral("no");
            },
            [=](TKPProject &project, int gallery, const QString &value) {
                const QString word = value.trimmed().toLower();
                // Input is matched case-insensitively against yes/true/1 and no/false/0; the
                // getter always answers "yes" or "no".
                if (word == QLatin1String("yes") || word == QLatin1String("true") || word == QLatin1String("1"))
                    field(project, gallery) = true;
                else if (word == QLatin1String("no") || word == QLatin1String("false") || word == QLatin1String("0"))
                    field(project, gallery) = false;
                else
                    Refuse(name, range, value);
            }};
}

QString ColourText(unsigned colour)
{
    // Only the low 24 bits are shown, as 6 upper-case hex digits padded with zeros; 0xFF8800
    // becomes "#FF8800".
    return QStringLiteral("#%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

std::optional<unsigned> ColourOfText(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Only "#" followed by exactly 6 characters is accepted, so a short form like "#abc" is
    // refused; toUInt then rejects anything that is not hex.
    if (!trimmed.startsWith(QLatin1Char('#')) || trimmed.size() != 7)
        return std::nullopt;
    bool ok = false;
    const unsigned colour = trimmed.mid(1).toUInt(&ok, 16);
    return ok ? std::optional(colour) : std::nullopt;
}

const QString ColourRange = QStringLiteral("a colour #RRGGBB");

TEditableSetting Colour(const char *name, TSettingOwner owner, TColourField field)
{
    return {QLatin1String(name), owner, ColourRange,
            [field](const TKPProject &project, int gallery) { return ColourText(field(Editable(project), gallery)); },
            [=](TKPProject &project, int gallery, const QString &value) {
                const auto colour = ColourOfText(value);
                if (!colour)
                    Refuse(QLatin1String(name), ColourRange, value);
                field(project, gallery) = *colour;
            }};
}

TEditableSetting PlayType()
{
    const TPublishedSetting &published = PublishedSetting("setting", "playType");
    // The allowed words come from the published '|'-separated list; the input is lower-cased
    // before it is compared with them.
    const QStringList words = QString::fromLatin1(published.Words).split(QLatin1Char('|'));
    const QString range = words.join(QStringLiteral(" or "));
    return {QStringLiteral("playType"), TSettingOwner::Project, range,
            [](const TKPProject &project, int) { return project.Setting->PlayType; },
            [=](TKPProject &project, int, const QString &value) {
                const QString word = value.trimmed().toLower();
                if (!words.contains(word))
                    Refuse(QStringLiteral("playType"), range, value);
                project.Setting->PlayType = word;
            }};
}

QString TemplateName(const QString &templateFile)
{
    const QFileInfo movie(templateFile);
    // The name is the category folder plus the file name without its last suffix;
    // ".../Wall/Grid.swf" gives "Wall/Grid".
    return movie.dir().dirName() + QLatin1Char('/') + movie.completeBaseName();
}

TEditableSetting Template(const QString &installDir)
{
    const QStringList templates = InstalledTemplates(installDir);
    const QString range = QStringLiteral("one of ") + templates.join(QStringLiteral(", "));
    return {QStringLiteral("template"), TSettingOwner::Gallery, range,
            [](const TKPProject &project, int gallery) {
                return TemplateName(GalleryOf(Editable(project), gallery).Template->FileName);
            },
            [=](TKPProject &project, int gallery, const QString &value) {
                // "Name" is enough while no other category has a template of that name.
                QStringList matches;
                // An entry matches either its full "category/name" or its name part alone,
                // ignoring case. A name found in two categories gives two matches and is refused,
                // so it has to be given with its category.
                for (const QString &entry : templates)
                    if (entry.compare(value.trimmed(), Qt::CaseInsensitive) == 0 ||
                        entry.section(QLatin1Char('/'), 1).compare(value.trimmed(), Qt::CaseInsensitive) == 0)
                        matches << entry;
                if (matches.size() != 1)
                    Refuse(QStringLiteral("template"), range, value);
                // The path is rebuilt from the installed entry, so the stored name keeps the
                // installed spelling rather than the typed one.
                GalleryOf(project, gallery).Template->FileName =
                    installDir + InstallationFiles::TemplateFolder + matches.first() + QStringLiteral(".swf");
            }};
}

TEditableSetting Name()
{
    const QString range = QStringLiteral("a name no other gallery has that can name a folder");
    return {QStringLiteral("name"), TSettingOwner::Gallery, range,
            [](const TKPProject &project, int gallery) { return GalleryOf(Editable(project), gallery).Name; },
            [=](TKPProject &project, int gallery, const QString &value) {
                // An empty problem text means the name is acceptable.
                if (const QString problem = GalleryNameProblem(value); !problem.isEmpty())
                    throw ESettingValue(QStringLiteral("The setting name takes %1: %2").arg(range, problem));
                // A non-negative index from FindGalleryByName refuses the name as a duplicate.
                if (FindGalleryByName(project, value, gallery) >= 0)
                    throw ESettingValue(DuplicateGalleryNameMessage(value));
                GalleryOf(project, gallery).Name = value;
            }};
}

TEditableSetting Description()
{
    return {QStringLiteral("description"), TSettingOwner::Gallery, QStringLiteral("any text"),
            [](const TKPProject &project, int gallery) { return GalleryOf(Editable(project), gallery).Description; },
            [](TKPProject &project, int gallery, const QString &value) {
                // An empty description is kept as one space, as a new gallery has it.
                GalleryOf(project, gallery).Description = value.isEmpty() ? QStringLiteral(" ") : value;
            }};
}

const QString NoneWord = QStringLiteral("none");

TEditableSetting Music()
{
    const QString range = QStringLiteral("a sound file or none");
    return {QStringLiteral("music"), TSettingOwner::Gallery, range,
            [](const TKPProject &project, int gallery) {
                const TAudiosProj &tracks = *GalleryOf(Editable(project), gallery).Musics;
                QStringList files;
                for (int t = 0; t < tracks.Count(); ++t)
                    files << tracks.Items(t)->FileName;
                return files.isEmpty() ? NoneWord : files.join(QStringLiteral(", "));
            },
            [=](TKPProject &project, int gallery, const QString &value) {
                TAudiosProj &tracks = *GalleryOf(project, gallery).Musics;
                // "none", in any case, removes every track.
                if (value.trimmed().compare(NoneWord, Qt::CaseInsensitive) == 0) {
                    tracks.Clear();
                    return;
                }
                // A relative path is resolved against the current working directory.
                const QString file = QFileInfo(value).absoluteFilePath();
                std::optional<TAudioFacts> audio;
                // Probe failures are swallowed, so an unreadable file, a missing file and a file
                // without audio all end in the same refusal.
                try {
                    if (QFileInfo(file).isFile())
                        audio = ProbeMedia(file).Audio;
                } catch (const Exception &) {
                }
                if (!audio)
                    Refuse(QStringLiteral("music"), range, value);
                // The gallery plays the whole file, as a track newly chosen in the music dialog does.
                tracks.Clear();
                TAudioProj &track = *tracks.Add();
                track.FileName = file;
                track.BeginTime = 0;
                // A negative duration is clamped to 0.
                track.EndTime = unsigned(std::max<int64_t>(0, audio->Seconds));
                track.GUID = NewGuidText();
            }};
}

TEditableSetting Background()
{
    const QString range = QStringLiteral("a picture file, a colour #RRGGBB or none");
    return {QStringLiteral("background"), TSettingOwner::Gallery, range,
            [](const TKPProject &project, int gallery) {
                const TBackgroundProj &background = *GalleryOf(Editable(project), gallery).Background;
                // After "none", the getter shows the kept colour, because "none" only turns the
                // file off.
                return background.UseFile ? background.FileName : ColourText(background.Color);
            },
            [=](TKPProject &project, int gallery, const QString &value) {
                TBackgroundProj &background = *GalleryOf(project, gallery).Background;
                if (value.trimmed().compare(NoneWord, Qt::CaseInsensitive) == 0) {
                    // Color is left as it was, so "none" falls back to the last colour.
                    background.UseFile = false;
                    return;
                }
                // Colour text is tried before a file path, so "#RRGGBB" is never looked up as a
                // file.
                if (const auto colour = ColourOfText(value)) {
                    background.UseFile = false;
                    background.Color = *colour;
                    return;
                }
                const QString file = QFileInfo(value).absoluteFilePath();
                bool picture = false;
                try {
                    picture = QFileInfo(file).isFile() && IsImageFile(file);
                } catch (const Exception &) {
                }
                if (!picture)
                    Refuse(QStringLiteral("background"), range, value);
                background.UseFile = true;
                background.FileName = file;
                // The file is accepted only if it exists and IsImageFile says it is a picture;
                // errors from the check count as not a picture.
                background.ModifiedFile.clear(); // made again from the new file by the next load
            }};
}

constexpr auto P = TSettingOwner::Project;
constexpr auto G = TSettingOwner::Gallery;

template <auto Member> auto &SettingField(TKPProject &project, int)
{
    // The pointer to member is a template argument, so each instantiation is a plain function that
    // fits TIntField, TFlagField or TColourField. The unused int is the gallery index.
    return (*project.Setting).*Member;
}

template <auto Member> bool &ButtonField(TKPProject &project, int)
{
    return (*project.Setting->Buttons).*Member;
}

template <auto Member> auto &TemplateField(TKPProject &project, int gallery)
{
    return (*GalleryOf(project, gallery).Template).*Member;
}

using TS = TGallerySettingProj;
using TB = TButtonsProj;
using TT = TTemplateProj;
} // namespace

QStringList InstalledTemplates(const QString &installDir)
{
    // Category folders and the .swf files inside each are listed sorted by name, giving
    // "category/name" entries.
    const QDir folder(installDir + InstallationFiles::TemplateFolder);
    QStringList templates;
    for (const QString &category : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        for (const QFileInfo &movie :
             QDir(folder.filePath(category)).entryInfoList({QStringLiteral("*.swf")}, QDir::Files, QDir::Name))
            templates << category + QLatin1Char('/') + movie.completeBaseName();
    return templates;
}

std::vector<TEditableSetting> EditableSettings(const QString &installDir)
{
    // FindEditableSetting searches in this order, so the first entry with a matching owner and
    // name wins.
    return {
        Number("swfWd", P, 1, MaxStageSide, &SettingField<&TS::SWFWd>),
        Number("swfHt", P, 1, MaxStageSide, &SettingField<&TS::SWFHt>),
        Number("photoQuality", P, 0, MaxPhotoQuality, &SettingField<&TS::PhotoQuality>),
        Number("thumbnailWidth", P, 0, MaxThumbnailWidth, &SettingField<&TS::ThumbnailWidth>),
        PlayType(),
        Published("setting", "loopType", P, &SettingField<&TS::LoopType>),
        Flag(QStringLiteral("openInFullScreen"), P, &SettingField<&TS::OpenInFullScreen>),
        Flag(QStringLiteral("useSWFMusic"), P, &SettingField<&TS::UseSWFMusic>),
        Flag(QStringLiteral("loopSWFMusic"), P, &SettingField<&TS::LoopSWFMusic>),
        Flag(QStringLiteral("useGalleryMusic"), P, &SettingField<&TS::UseGalleryMusic>),
        Flag(QStringLiteral("loopGalleryMusic"), P, &SettingField<&TS::LoopGalleryMusic>),
        Flag(QStringLiteral("allowKeyboard"), P, &SettingField<&TS::AllowKeyboard>),
        Flag(QStringLiteral("stopMusicWhenVideo"), P, &SettingField<&TS::StopMusicWhenVideo>),
        Flag(QStringLiteral("useNetwork"), P, &SettingField<&TS::UseNetwork>),
        Flag(QStringLiteral("useZoomInMode"), P, &SettingField<&TS::UseZoomInMode>),
        Flag(QStringLiteral("buttons.gallery"), P, &ButtonField<&TB::gallery>),
        Flag(QStringLiteral("buttons.play"), P, &ButtonField<&TB::play>),
        Flag(QStringLiteral("buttons.nextItem"), P, &ButtonField<&TB::nextItem>),
        Flag(QStringLiteral("buttons.nextPage"), P, &ButtonField<&TB::nextPage>),
        Flag(QStringLiteral("buttons.fullscreen"), P, &ButtonField<&TB::fullscreen>),
        Flag(QStringLiteral("buttons.volume"), P, &ButtonField<&TB::volume>),
        Flag(QStringLiteral("buttons.nextItem_big"), P, &ButtonField<&TB::nextItem_big>),
        Flag(QStringLiteral("buttons.showToolTip"), P, &ButtonField<&TB::showToolTip>),
        Template(installDir),
        Name(),
        Description(),
        Music(),
        Background(),
        Published("template", "horizontalItemCount", G, &TemplateField<&TT::HorizontalItemCount>),
        Published("template", "verticalItemCount", G, &TemplateField<&TT::VerticalItemCount>),
        Flag(QStringLiteral("useLightEffect"), G, &TemplateField<&TT::UseLightEffect>),
        Flag(QStringLiteral("usePhotoFrame"), G, &TemplateField<&TT::UsePhotoFrame>),
        Colour("photoFrameColor", G, &TemplateField<&TT::PhotoFrameColor>),
        Published("template", "moveType", G, &TemplateField<&TT::MoveType>),
        Flag(QStringLiteral("autoCycleItem"), G, &TemplateField<&TT::AutoCycleItem>),
        Flag(QStringLiteral("showReflection"), G, &TemplateField<&TT::ShowReflection>),
        Flag(QStringLiteral("showBigItem"), G, &TemplateField<&TT::ShowBigItem>),
    };
}

TEditableSetting FindEditableSetting(const QString &installDir, TSettingOwner owner, const QString &name)
{
    QStringList names;
    // The table is rebuilt, and the template folder scanned, on every lookup. Names of the same
    // owner are collected only for the error message.
    for (TEditableSetting &setting : EditableSettings(installDir)) {
        if (setting.Owner != owner)
            continue;
        if (setting.Name.compare(name, Qt::CaseInsensitive) == 0)
            return std::move(setting);
        names << setting.Name;
    }
    throw ESettingValue(
        QStringLiteral("There is no %1 setting \"%2\"; there are %3.")
            .arg(owner == TSettingOwner::Project ? QStringLiteral("project") : QStringLiteral("gallery"), name,
                 names.join(QStringLiteral(", "))));
}
