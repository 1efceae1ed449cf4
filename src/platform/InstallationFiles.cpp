/*
 * Builds the fixed lists of data file names that the installation holds, all relative to its
 * folder. Each list function builds a function-local static on its first call and returns a
 * reference to it, so every caller shares one copy. WithStates expands button names into one
 * bitmap for each state. AllFiles starts from the single files named in the header, then adds each
 * list with its folder put in front, giving one flat list of relative paths.
 */
#include "InstallationFiles.h"

#include "BrowserPlayerScripts.h"

namespace InstallationFiles {

namespace {
// Button-major order: buttons {"btnMin", "btnMax"} with states {"up", "hot"} give btnMin_up.bmp,
// btnMin_hot.bmp, btnMax_up.bmp, btnMax_hot.bmp. An empty list on either side gives no files.
QStringList WithStates(const QStringList &buttons, const QStringList &states)
{
    QStringList files;
    for (const QString &button : buttons)
        for (const QString &state : states)
            files << button + QLatin1Char('_') + state + QStringLiteral(".bmp");
    return files;
}
} // namespace

const QList<TTemplateFiles> &Templates()
{
    // HasMini marks the templates that also have a small movie in the mini folder; AllFiles adds
    // that file only for them.
    static const QList<TTemplateFiles> templates = {
        {"General", "Carousel", true},   {"General", "Grid", true},      {"General", "FilmStrip", true},
        {"General", "Slideshow", false}, {"Business", "Wall", true},     {"Business", "CoverFlow", true},
        {"Business", "Showcase", false}, {"Wedding", "Album", false},    {"Wedding", "Stack", false},
        {"Travel", "Mosaic", false},     {"Travel", "Postcards", false},
    };
    return templates;
}

const QStringList &Preloaders()
{
    static const QStringList names = {"Cirle", "Bar", "Ring", "Dots", "Pulse"};
    return names;
}

const QStringList &DialogSkinFiles()
{
    // Nine fixed names plus 3 buttons × 3 states make 18 names. btnCommon has a disabled picture
    // besides its three states.
    static const QStringList files =
        QStringList{"ImgTopL.bmp",  "ImgTopM.bmp",    "ImgTopR.bmp",   "ImgLeftM.bmp",     "ImgRightM.bmp",
                    "ImgLeftB.bmp", "ImgBottomM.bmp", "ImgRightB.bmp", "btnCommon_dis.bmp"} +
        WithStates({"btnClose", "btnCommon", "btnCommonLONG2"}, {"up", "down", "hot"});
    return files;
}

const QStringList &MainSkinFiles()
{
    // Six frame pictures plus 8 buttons × 3 states make 30 names. The names differ in case, so
    // they must match the files exactly where names are case-sensitive.
    static const QStringList files =
        QStringList{"imgTopL.bmp", "ImgTopM.bmp", "imgTopR.bmp", "imgL.bmp", "ImgM.bmp", "imgR.bmp"} +
        WithStates({"btnClose", "btnMin", "btnMax", "btnRestore", "BtnPreset", "btnSetting", "btnFile", "btnHelp"},
                   {"up", "down", "hot"});
    return files;
}

const QStringList &BrowserPlayerFiles()
{
    // The scripts come first, then the style sheet and the icon, keeping the header's load order.
    static const QStringList files = BrowserPlayerScripts() + QStringList{"player.css", "icon.svg"};
    return files;
}

const QStringList &BrowserPlayerScripts()
{
    // The macro's expansion becomes the initializer list, so the scripts keep the order it gives
    // them.
    static const QStringList scripts = {PICTAVO_BROWSER_PLAYER_SCRIPTS};
    return scripts;
}

const QStringList &TrackbarFiles()
{
    static const QStringList files = {"TRACK.bmp",   "SEGMENTSTART.bmp", "SEGMENTEND.bmp", "TICKUP.bmp", "TICKDOWN.bmp",
                                      "TICKHOT.bmp", "TICKDISABLE.bmp",  "STARTCUT.bmp",   "ENDCUT.bmp"};
    return files;
}

QStringList AllFiles()
{
    QStringList files{PlayerArchive, BlankThumb, FlashPlaceholder, VideoPlaceholder, ProgramIcon, HtmlPage,
                      MiniList,      TitleIcon,  SplashPicture,    AboutPicture,     UrlFile};
    for (const QString &name : Preloaders())
        files << PreloaderFolder + name + ".swf" << PreloaderFolder + name + ".jpg";
    for (const auto &entry : Templates()) {
        // For General/Carousel this gives template/General/Carousel.swf, .jpg and .ini, and
        // because HasMini is set, also mini/Carousel_mini.swf.
        const QString base = TemplateFolder + entry.Category + QLatin1Char('/') + entry.Name;
        files << base + ".swf" << base + ".jpg" << base + ".ini";
        if (entry.HasMini)
            files << MiniFolder + entry.Name + "_mini.swf";
    }
    for (const QString &name : DialogSkinFiles())
        files << DialogSkinFolder + name;
    for (const QString &name : MainSkinFiles())
        files << MainSkinFolder + name;
    for (const QString &name : BrowserPlayerFiles())
        files << BrowserPlayerFolder + name;
    for (const QString &name : TrackbarFiles())
        files << TrackbarFolder + name;
    return files;
}

} // namespace InstallationFiles
