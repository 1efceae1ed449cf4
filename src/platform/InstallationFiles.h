#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Names of the installation data, relative to the installation folder. The data generator
// writes exactly these files and the program reads them by these names.
namespace InstallationFiles {

inline const QString PlayerArchive = QStringLiteral("res/kpwres.dat");
inline const QString PreloaderFolder = QStringLiteral("res/preloader/");
inline const QString DefaultPreloader = QStringLiteral("res/preloader/Cirle.swf");
inline const QString BlankThumb = QStringLiteral("res/blank.jpg");
inline const QString FlashPlaceholder = QStringLiteral("res/flash.png");
inline const QString VideoPlaceholder = QStringLiteral("res/video.png");
inline const QString ProgramIcon = QStringLiteral("res/ico.ico");
inline const QString HtmlPage = QStringLiteral("res/html.res");
inline const QString MusicFolder = QStringLiteral("res/music");
inline const QString TemplateFolder = QStringLiteral("template/");
inline const QString DefaultTemplate = QStringLiteral("template/General/Carousel.swf");
inline const QString MiniFolder = QStringLiteral("mini/");
inline const QString MiniList = QStringLiteral("mini/mini.xml");
inline const QString DialogSkinFolder = QStringLiteral("skin/publish/CommonForm/");
inline const QString TitleIcon = QStringLiteral("skin/publish/other/ico.ico");
inline const QString MainSkinFolder = QStringLiteral("skin/main/");
inline const QString SplashPicture = QStringLiteral("skin/main/splash.png");
inline const QString AboutPicture = QStringLiteral("skin/main/about.png");
inline const QString TrackbarFolder = QStringLiteral("skin/trackbar/");
// The preset dialog's animated pictures of the two presentations.
inline const QString PresetZoomInPicture = QStringLiteral("skin/preset/zoomin.gif");
inline const QString PresetThumbnailPicture = QStringLiteral("skin/preset/thumbnail.gif");
inline const QString UrlFile = QStringLiteral("URL.cfg");
// The browser player; a publish copies the folder's files into its own "res/player/".
inline const QString BrowserPlayerFolder = QStringLiteral("res/player/");
// The programs that play and pack the single-file outputs, built beside the main program.
inline const QString PlayerProgram = QStringLiteral("ZELPlayer.exe");
inline const QString ScreensaverProgram = QStringLiteral("ScreenSaver.exe");
inline const QString ProjectorProgram = QStringLiteral("FlashPlayer.exe");
inline const QString ArchiverProgram = QStringLiteral("zelcom.dll");
inline const QStringList Programs = {PlayerProgram, ScreensaverProgram, ProjectorProgram, ArchiverProgram};

struct TTemplateFiles
{
    QString Category;
    QString Name; // base name of the movie, its picture (.jpg) and its description (.ini)
    bool HasMini = false;
};

const QList<TTemplateFiles> &Templates();
// Base names; each has a .swf and a .jpg in the preloader folder.
const QStringList &Preloaders();
// File names in the dialog skin folder.
const QStringList &DialogSkinFiles();
// File names in the main window skin folder, pictures excluded.
const QStringList &MainSkinFiles();
// File names in the browser player folder, in the order the page loads them.
const QStringList &BrowserPlayerFiles();
// The player's scripts in the order the page loads them (each needs only those before it), as listed in
// webplayer/scripts.txt; the page's script list is written from it. "settings.js" is made from the
// published settings table.
const QStringList &BrowserPlayerScripts();
inline const QString BrowserPlayerSettingsScript = QStringLiteral("settings.js");
// The track bar's built-in pictures in the track bar folder, one per element and state.
const QStringList &TrackbarFiles();
// Every file above, relative to the installation folder.
QStringList AllFiles();

} // namespace InstallationFiles
