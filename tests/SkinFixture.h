/*
 * Writes the skin bitmaps the application loads from an installation folder: WriteCommonForm fills
 * skin/publish/CommonForm, WriteTitleIcon writes the icon under skin/publish/other, and WriteMain
 * writes the main window's pieces under skin/main. ButtonStates expands a base name into its up,
 * down and hot file names, plus dis when asked, and CommonFormFiles builds the dialog list through
 * it. UseBuiltSkin can then overwrite the drawn files, one by one, with the skin the build
 * produced.
 */
#pragma once

// Skin bitmaps for a temporary installation folder, drawn by the tests themselves.

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <QStringList>

namespace SkinFixture {

// A plain bitmap; buttons get a key-coloured corner so their transparency can be seen.
inline void WriteBitmap(const QString &fileName, const QSize &size, const QColor &colour, const QColor &key = QColor())
{
    // absolutePath makes the folder creation work for relative names too.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // The key colour fills a 3 x 3 square at the top left only when a valid colour is passed; the
    // default QColor() is invalid.
    if (key.isValid()) {
        QPainter painter(&image);
        painter.fillRect(0, 0, 3, 3, key);
    }
    // Always saved as BMP, whatever the extension says.
    image.save(fileName, "BMP");
}

inline QStringList ButtonStates(const QString &base, bool withDisabled = false)
{
    QStringList names{base + "_up.bmp", base + "_down.bmp", base + "_hot.bmp"};
    if (withDisabled)
        names << base + "_dis.bmp";
    return names;
}

// Every frame piece and button state of the shared dialog frame.
inline QStringList CommonFormFiles()
{
    QStringList names{"ImgTopL.bmp",   "ImgTopM.bmp",  "ImgTopR.bmp",    "ImgLeftM.bmp",
                      "ImgRightM.bmp", "ImgLeftB.bmp", "ImgBottomM.bmp", "ImgRightB.bmp"};
    // Only btnCommon gets a disabled state, so the list holds 8 + 3 + 4 + 3 = 18 names.
    names << ButtonStates("btnClose") << ButtonStates("btnCommon", true) << ButtonStates("btnCommonLONG2");
    return names;
}

inline void WriteCommonForm(const QString &installDir)
{
    const QDir dir(installDir + "/skin/publish/CommonForm");
    for (const QString &name : CommonFormFiles()) {
        // edge separates the 8-wide side pieces from the 16-wide middle ones; ImgTopL.bmp matches
        // "L.bmp", while ImgTopM.bmp and ImgBottomM.bmp match nothing.
        const bool edge = name.contains("L.bmp") || name.contains("R.bmp") || name.contains("LeftM") ||
                          name.contains("RightM") || name.contains("LeftB") || name.contains("RightB");
        // btnCommonLONG2 must be tested before btnCommon, because both names start with btnCommon.
        if (name.startsWith("btnClose"))
            WriteBitmap(dir.filePath(name), {20, 20}, QColor(90, 30, 30), QColor(255, 0, 255));
        else if (name.startsWith("btnCommonLONG2"))
            WriteBitmap(dir.filePath(name), {150, 29}, QColor(70, 70, 90), QColor(128, 128, 0));
        else if (name.startsWith("btnCommon"))
            WriteBitmap(dir.filePath(name), {75, 29}, QColor(70, 70, 90), QColor(128, 128, 0));
        else
            WriteBitmap(dir.filePath(name), {edge ? 8 : 16, 30}, QColor(30, 30, 30));
    }
}

inline void WriteTitleIcon(const QString &installDir)
{
    QDir().mkpath(installDir + "/skin/publish/other");
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(QColor(240, 160, 0));
    icon.save(installDir + "/skin/publish/other/ico.ico", "ICO");
}

// The main window's strips, buttons, splash and about pictures.
inline void WriteMain(const QString &installDir)
{
    const QDir dir(installDir + "/skin/main");
    for (const char *name : {"imgTopL.bmp", "imgTopR.bmp", "imgL.bmp", "imgR.bmp"})
        WriteBitmap(dir.filePath(name), {6, 29}, QColor(25, 25, 25));
    WriteBitmap(dir.filePath("ImgTopM.bmp"), {16, 29}, QColor(35, 35, 35));
    WriteBitmap(dir.filePath("ImgM.bmp"), {16, 33}, QColor(35, 35, 35));
    for (const char *base : {"btnClose", "btnMin", "btnMax", "btnRestore"})
        for (const QString &name : ButtonStates(base))
            WriteBitmap(dir.filePath(name), {20, 20}, QColor(80, 80, 80), QColor(255, 0, 255));
    for (const char *base : {"BtnPreset", "btnSetting", "btnFile", "btnHelp"})
        for (const QString &name : ButtonStates(base))
            WriteBitmap(dir.filePath(name), {60, 22}, QColor(60, 60, 70), QColor(255, 0, 255));
    // The splash is 530 x 286; the about picture is the same fill scaled to 420 x 260, ignoring
    // the aspect ratio.
    QImage picture(530, 286, QImage::Format_RGB32);
    picture.fill(QColor(20, 40, 60));
    picture.save(dir.filePath("splash.png"));
    picture.scaled(420, 260).save(dir.filePath("about.png"));
}

// Replaces the drawn test skin by the one the build wrote into the installation folder, when there
// is one, so pictures of windows show the real look.
inline void UseBuiltSkin(const QString &installDir)
{
    // PICTAVO_DIST_DIR comes from the build; when it has no skin folder the iterator yields
    // nothing and the drawn skin stays.
    const QString built = QStringLiteral(PICTAVO_DIST_DIR) + "/skin";
    QDirIterator it(built, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The relative path keeps each file's subfolder under the target skin folder.
        const QString target = installDir + "/skin/" + QDir(built).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        // Removed first because QFile::copy does not overwrite an existing file.
        QFile::remove(target);
        QFile::copy(file, target);
    }
}

} // namespace SkinFixture
