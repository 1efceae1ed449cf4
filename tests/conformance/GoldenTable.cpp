// Writes the native player's decisions as a table: the places every installed template gives its items
// for a spread of areas, item counts, current items and options; the navigator's steps; the music
// director's choices; the published settings as the loader reads them; the layout each template name
// is drawn with. The browser player must reproduce it (tests/webplayer/node, and once in Chromium).
#include "model/PublishedSettings.h"
#include "platform/InstallationFiles.h"
#include "player/LayoutEngine.h"
#include "player/MusicDirector.h"
#include "player/PlayerNavigator.h"
#include "player/PlayerShowLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// Indexed by int(kind), so the names must follow TLayoutKind's values in order, one name per kind.
QString LayoutName(TLayoutKind kind)
{
    static const char *names[] = {"carousel", "grid",  "filmstrip", "slideshow", "coverflow", "wall",
                                  "mosaic",   "stack", "postcards", "showcase",  "album"};
    return QString::fromLatin1(names[int(kind)]);
}

QString MountName(TSlotMount mount)
{
    // Any mount other than Card or Postcard is written as bare.
    return mount == TSlotMount::Card ? "card" : mount == TSlotMount::Postcard ? "postcard" : "bare";
}

QJsonObject RectJson(const QRectF &rect)
{
    return {{"x", rect.x()}, {"y", rect.y()}, {"w", rect.width()}, {"h", rect.height()}};
}

QJsonObject SlotJson(const TLayoutSlot &slot)
{
    // The slot's rectangle plus each drawn property; the quad corners are written only when the
    // slot has them, as [x, y] pairs.
    QJsonObject json = RectJson(slot.Rect);
    json["item"] = slot.Item;
    json["depth"] = slot.Depth;
    json["opacity"] = slot.Opacity;
    json["current"] = slot.Current;
    json["main"] = slot.Main;
    json["angle"] = slot.Angle;
    json["mount"] = MountName(slot.Mount);
    json["cover"] = slot.Cover;
    json["reflection"] = slot.Reflection;
    if (!slot.Quad.isEmpty()) {
        QJsonArray quad;
        for (const QPointF &point : slot.Quad)
            quad.append(QJsonArray{point.x(), point.y()});
        json["quad"] = quad;
    }
    return json;
}

// Layouts whose placement follows a fractional scroll position; for the others the scroll written
// is the current item itself.
bool Moves(TLayoutKind kind)
{
    return kind == TLayoutKind::Carousel || kind == TLayoutKind::CoverFlow || kind == TLayoutKind::FilmStrip ||
           kind == TLayoutKind::Slideshow || kind == TLayoutKind::Stack;
}

// One set of template options together with the scroll offset used for the case that draws it.
struct TOptions
{
    int Columns, Rows;
    bool Reflection, Cycle;
    qreal ThumbnailWidth;
    qreal ScrollOffset; // added to the current item for the layouts that follow the scroll position
};

// The options rotate through the cases, so each template meets each of them with several sizes and counts.
const TOptions Options[] = {
    {0, 0, false, true, 0, 0},     {3, 2, true, false, 120, 0.4}, {9, 5, false, false, 0, -0.3},
    {2, 4, true, true, 60, 0.5},   {0, 0, true, true, 200, 0},    {12, 1, false, true, 0, 0.25},
    {5, 3, false, true, 90, -0.5}, {1, 1, true, false, 0, 0},
};

// For each installed template, each area, item count and current item (first, middle, last) is
// laid out with the engine for the template's layout, and the result is written with the inputs
// that produced it.
QJsonArray LayoutCases()
{
    const QRectF areas[] = {{0, 0, 800, 566}, {0, 96, 960, 410}, {12, 20, 320, 200}, {0, 0, 1600, 1034}};
    const int counts[] = {1, 2, 5, 13, 40};
    QJsonArray cases;
    int rotation = 0;
    for (const InstallationFiles::TTemplateFiles &entry : InstallationFiles::Templates()) {
        const QString file = entry.Name + QStringLiteral(".swf");
        const TLayoutKind kind = LayoutForTemplate(file);
        const std::unique_ptr<TLayoutEngine> engine = CreateLayoutEngine(kind);
        for (const QRectF &area : areas)
            for (int count : counts)
                for (int current : {0, count / 2, count - 1}) {
                    if (current == count / 2 && count < 3)
                        continue;
                    // The rotation counter runs across all templates and cases, so with eight
                    // option sets the ninth case overall uses the first set again and each
                    // template meets the sets in a changing pairing with areas and counts.
                    const TOptions &options = Options[rotation++ % std::size(Options)];
                    TLayoutInput input;
                    input.Area = area;
                    input.ItemCount = count;
                    input.Current = current;
                    // For example current 6 with offset 0.4 scrolls to 6.4 in a moving layout and
                    // stays at 6 in the others.
                    input.Scroll = current + (Moves(kind) ? options.ScrollOffset : 0);
                    input.ThumbnailWidth = options.ThumbnailWidth;
                    input.Template.FileName = file;
                    input.Template.Layout = kind;
                    input.Template.HorizontalCount = options.Columns;
                    input.Template.VerticalCount = options.Rows;
                    input.Template.ShowReflection = options.Reflection;
                    input.Template.AutoCycleItem = options.Cycle;
                    QJsonArray places;
                    for (const TLayoutSlot &slot : engine->Arrange(input))
                        places.append(SlotJson(slot));
                    // Page size and drag distance per item are recorded alongside the slots, so
                    // the browser player can be compared on paging and dragging too.
                    cases.append(QJsonObject{{"template", entry.Name},
                                             {"layout", LayoutName(kind)},
                                             {"tmpl", QJsonObject{{"columns", options.Columns},
                                                                  {"rows", options.Rows},
                                                                  {"reflection", options.Reflection},
                                                                  {"cycle", options.Cycle}}},
                                             {"area", RectJson(area)},
                                             {"count", count},
                                             {"current", current},
                                             {"scroll", input.Scroll},
                                             {"thumbnailWidth", options.ThumbnailWidth},
                                             {"pageSize", engine->PageSize(input.Template, count)},
                                             {"dragPixelsPerItem", engine->DragPixelsPerItem(input)},
                                             {"slots", places}});
                }
    }
    return cases;
}

QJsonArray TemplateNames()
{
    // Each installed template's file, mini file and category path, then names with odd letter
    // case, backslash paths, extra dots, missing extensions and the empty name, each with the
    // layout and reduced flag they map to.
    QStringList names;
    for (const InstallationFiles::TTemplateFiles &entry : InstallationFiles::Templates())
        names << entry.Name + ".swf" << entry.Name + "_mini.swf"
              << "templates/" + entry.Category + "/" + entry.Name;
    names << ""
          << "Unknown.swf"
          << "MY_FILMSTRIP.SWF"
          << "res\\templates\\Wall_mini.swf"
          << "Coverflow_Album.swf"
          << "postcards_mini"
          << "slide.show.swf"
          << "Mini_mini.swf";
    QJsonArray table;
    for (const QString &name : names)
        table.append(QJsonObject{
            {"file", name}, {"layout", LayoutName(LayoutForTemplate(name))}, {"reduced", IsReducedTemplate(name)}});
    return table;
}

// Scripted steps from a fresh start: each gives whether it moved and where the player is afterwards.
QJsonArray NavigatorScripts()
{
    // Each list holds the item counts of the galleries, empty galleries and a long one included;
    // every list runs the whole script under each loop type from a new navigator.
    const QList<QList<int>> galleries = {{5}, {1}, {0}, {12, 7}, {0, 3, 0}, {4, 0, 2}, {1, 1}, {30}};
    const TLoopType loops[] = {TLoopType::None, TLoopType::CurrentGallery, TLoopType::AllGalleries};
    const char *loopNames[] = {"none", "gallery", "all"};
    // Step words: next, previous, nextPage:N, previousPage:N, gallery:G, item:I, play (auto-play's step).
    const QStringList script = {"next",   "next",           "previous",       "nextPage:4", "nextPage:4", "nextPage:4",
                                "play",   "play",           "previousPage:4", "previous",   "item:3",     "gallery:1",
                                "item:0", "previous",       "previousPage:3", "next",       "nextPage:7", "play",
                                "play",   "previousPage:7", "gallery:2",      "item:99",    "gallery:-1", "next"};
    QJsonArray table;
    for (const QList<int> &counts : galleries)
        for (int l = 0; l < 3; ++l) {
            TPlayerNavigator navigator;
            navigator.Reset(counts, loops[l]);
            QJsonArray steps;
            for (const QString &step : script) {
                const QString word = step.section(':', 0, 0);
                // A word without a colon gives an empty value, which reads as 0.
                const int value = step.section(':', 1, 1).toInt();
                bool moved = false;
                // The play step drives the same Next as next, recorded under its own word.
                if (word == "next" || word == "play")
                    moved = navigator.Next();
                else if (word == "previous")
                    moved = navigator.Previous();
                else if (word == "nextPage")
                    moved = navigator.NextPage(value);
                else if (word == "previousPage")
                    moved = navigator.PreviousPage(value);
                else if (word == "gallery")
                    moved = navigator.SelectGallery(value);
                else if (word == "item")
                    moved = navigator.SelectItem(value);
                // The position after every step is written, whether or not the step moved.
                steps.append(QJsonObject{
                    {"step", step}, {"moved", moved}, {"gallery", navigator.Gallery()}, {"item", navigator.Item()}});
            }
            QJsonArray countArray;
            for (int count : counts)
                countArray.append(count);
            table.append(QJsonObject{{"counts", countArray}, {"loop", loopNames[l]}, {"steps", steps}});
        }
    return table;
}

QJsonArray AutoPlayDelays()
{
    QJsonArray table;
    // Durations around zero and a hundred, negative and very large, each with the delay
    // AutoPlayDelayMs gives for it.
    for (int duration : {-5, 0, 1, 99, 100, 101, 3000, 86400000})
        table.append(QJsonObject{{"duration", duration}, {"delay", AutoPlayDelayMs(duration)}});
    return table;
}

QJsonObject TrackJson(const TMusicTrackChoice &track)
{
    return {{"plays", track.Plays}, {"held", track.Held}};
}

// Every combination of what the music director weighs.
QJsonArray MusicChoices()
{
    const char *names[] = {"movieMusic",     "galleryMusic", "itemMusic",          "movieStopped",
                           "galleryStopped", "videoPlaying", "stopMusicWhenVideo", "muted"};
    QJsonArray table;
    // Each bit of the counter is one flag in names order, so all 256 combinations are written;
    // bits 5 (binary 101) sets movieMusic and itemMusic only.
    for (int bits = 0; bits < 256; ++bits) {
        bool flags[8];
        QJsonObject state;
        for (int i = 0; i < 8; ++i) {
            flags[i] = bits & (1 << i);
            state[names[i]] = flags[i];
        }
        const TMusicChoice choice =
            ChooseMusic({flags[0], flags[1], flags[2], flags[3], flags[4], flags[5], flags[6], flags[7]});
        table.append(QJsonObject{{"state", state},
                                 {"movie", TrackJson(choice.Movie)},
                                 {"gallery", TrackJson(choice.Gallery)},
                                 {"item", TrackJson(choice.Item)}});
    }
    return table;
}

// Each setting read from texts a hand-edited or foreign file may hold.
QJsonArray SettingReadings()
{
    // A null pointer is written to the table as JSON null; the other texts cover padding, signs,
    // hexadecimal, exponents, fractions, overflow, letter case, tabs and newlines.
    const char *texts[] = {nullptr, "",         "abc",      " 12 ",        "+5",        "-3",      "+-5",
                           "0x10",  "1e3",      "7.5",      "99999999999", "TRUE",      " false ", "1",
                           "auto",  " Manual ", "2001",     "0",           "200",       "160",     "2",
                           "3",     "-1",       "16777216", "\t800\n",     "4294967295"};
    QJsonArray table;
    // Every published setting is read from every text, so the table holds one row per pair.
    for (const TPublishedSetting &setting : PublishedSettings())
        for (const char *text : texts)
            table.append(QJsonObject{{"element", setting.Element},
                                     {"name", setting.Name},
                                     {"text", text ? QJsonValue(QString::fromUtf8(text)) : QJsonValue()},
                                     {"value", PublishedValueOfText(setting, text)}});
    return table;
}
// Published files as a hand or another program may leave them, and the show the native loader reads.
struct TReaderCase
{
    const char *Gallery, *Template, *Items;
};

// The first case mixes out-of-range numbers, padded values, unknown words, odd letter case and
// upper-case element names; the second has a gallery whose template file is never written and an
// item with no source.
const TReaderCase ReaderCases[] = {
    {R"(<corvane><galleries><gallery><id>1</id><name>g</name><templateXML>g/template.xml</templateXML>
<itemXML>g/items.xml</itemXML></gallery></galleries>
<setting><swfWd>5000</swfWd><swfHt> 480 </swfHt><playType>Auto</playType><loopType>9</loopType>
<useSWFMusic>yes</useSWFMusic><thumbnailWidth>0</thumbnailWidth><stopMusicWhenVideo>FALSE</stopMusicWhenVideo>
<buttons><play>false</play><NEXTPAGE>False</NEXTPAGE></buttons></setting></corvane>)",
     R"(<template><fileName>res/template/Wall_mini.swf</fileName><horizontalItemCount>-4</horizontalItemCount>
<verticalItemCount>2</verticalItemCount><moveType>1</moveType><usePhotoFrame>TRUE </usePhotoFrame>
<photoFrameColor>nope</photoFrameColor><showReflection>false</showReflection></template>)",
     R"(<items><item><source>a.jpg</source><titleSize>0</titleSize><duration>abc</duration>
<textBgTransparency>3</textBgTransparency><titleColor>-1</titleColor></item>
<photo><source>b.jpg</source><duration>250</duration><textBgTransparency>45</textBgTransparency></photo></items>)"},
    {R"(<corvane><galleries><gallery><id>1</id><templateXML>t.xml</templateXML><itemXML>i.xml</itemXML></gallery>
<gallery><id>2</id><templateXML>missing.xml</templateXML><itemXML>i.xml</itemXML></gallery></galleries></corvane>)",
     R"(<template><fileName>Mosaic.swf</fileName><autoCycleItem>False</autoCycleItem><moveType>2</moveType>
<horizontalItemCount>+7</horizontalItemCount></template>)",
     R"(<items><item><titleColor>255</titleColor><descriptionSize>300</descriptionSize></item></items>)"},
};

QJsonObject SettingsJson(const TPlayerSettings &settings)
{
    // Indexed by int(settings.Loop), so the names must follow TLoopType's values in order.
    const char *loops[] = {"none", "gallery", "all"};
    const TPlayerButtons &b = settings.Buttons;
    return {{"width", settings.StageWidth},
            {"height", settings.StageHeight},
            {"autoPlay", settings.AutoPlay},
            {"loop", loops[int(settings.Loop)]},
            {"fullScreen", settings.OpenInFullScreen},
            {"movieMusic", settings.UseMovieMusic},
            {"loopMovieMusic", settings.LoopMovieMusic},
            {"galleryMusic", settings.UseGalleryMusic},
            {"loopGalleryMusic", settings.LoopGalleryMusic},
            {"thumbnailWidth", settings.ThumbnailWidth},
            {"keyboard", settings.AllowKeyboard},
            {"stopMusicForVideo", settings.StopMusicWhenVideo},
            {"buttons", QJsonObject{{"gallery", b.Gallery},
                                    {"play", b.Play},
                                    {"nextItem", b.NextItem},
                                    {"nextPage", b.NextPage},
                                    {"fullScreen", b.FullScreen},
                                    {"volume", b.Volume},
                                    {"nextItemBig", b.NextItemBig},
                                    {"toolTips", b.ShowToolTip}}}};
}

QJsonObject TemplateJson(const TPlayerTemplate &tmpl)
{
    // Indexed by int(tmpl.Move), so the names must follow the move enum's values in order.
    const char *moves[] = {"drag", "mouse", "auto"};
    return {{"layout", LayoutName(tmpl.Layout)}, {"columns", tmpl.HorizontalCount},
            {"rows", tmpl.VerticalCount},        {"light", tmpl.UseLightEffect},
            {"frame", tmpl.UsePhotoFrame},       {"frameColour", tmpl.PhotoFrameColor.name()},
            {"move", moves[int(tmpl.Move)]},     {"cycle", tmpl.AutoCycleItem},
            {"reflection", tmpl.ShowReflection}, {"bigItem", tmpl.ShowBigItem}};
}

QJsonObject ItemJson(const TPlayerItem &item)
{
    // Colours are written as #rrggbb names.
    return {{"titleColour", item.TitleColor.name()},
            {"descriptionColour", item.DescriptionColor.name()},
            {"titleSize", item.TitleSize},
            {"descriptionSize", item.DescriptionSize},
            {"textBgColour", item.TextBgColor.name()},
            {"textBgOpacity", item.TextBgOpacity},
            {"duration", item.DurationMs}};
}

QJsonArray ReaderTable()
{
    QJsonArray table;
    for (const TReaderCase &c : ReaderCases) {
        // A new temporary folder per case, removed again at the end of each iteration.
        QTemporaryDir folder;
        // Writes one file under the folder, creating its subfolders first; a failure throws
        // std::runtime_error, which nothing here catches.
        const auto write = [&](const QString &name, const char *text) {
            QDir(folder.path()).mkpath(QFileInfo(name).path());
            QSaveFile file(folder.filePath(name));
            if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0 || !file.commit())
                throw std::runtime_error("cannot write " + name.toStdString());
        };
        write("gallery.xml", c.Gallery);
        // The template and items are written under both cases' paths, so either gallery.xml finds
        // its files; missing.xml is never written.
        for (const QString &name : QStringList{"g/template.xml", "t.xml"})
            write(name, c.Template);
        for (const QString &name : QStringList{"g/items.xml", "i.xml"})
            write(name, c.Items);
        // The show is what the native loader builds from the folder, written next to the raw texts
        // it came from.
        const TPlayerShow show = LoadPlayerShow(folder.filePath("gallery.xml"));
        QJsonArray galleries;
        for (const TPlayerGallery &gallery : show.Galleries) {
            QJsonArray items;
            for (const TPlayerItem &item : gallery.Items)
                items.append(ItemJson(item));
            galleries.append(QJsonObject{{"template", TemplateJson(gallery.Template)}, {"items", items}});
        }
        table.append(QJsonObject{
            {"files", QJsonObject{{"gallery.xml", c.Gallery}, {"template", c.Template}, {"items", c.Items}}},
            {"settings", SettingsJson(show.Settings)},
            {"galleries", galleries}});
    }
    return table;
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // A wrong argument count exits with 2, a write failure with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s GOLDEN.json\n", argv[0]);
        return 2;
    }
    // Each section is built in turn into one object; QJsonObject keeps its keys sorted, so the
    // file's key order does not follow this list.
    const QJsonObject golden{{"layouts", LayoutCases()},        {"templateNames", TemplateNames()},
                             {"navigator", NavigatorScripts()}, {"autoPlay", AutoPlayDelays()},
                             {"music", MusicChoices()},         {"settings", SettingReadings()},
                             {"readers", ReaderTable()}};
    const QString path = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed run
    // leaves any earlier table in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(golden).toJson(QJsonDocument::Compact)) < 0 ||
        !file.commit()) {
        std::fprintf(stderr, "Cannot write %s: %s\n", argv[1], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
