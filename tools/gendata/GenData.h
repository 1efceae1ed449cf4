#pragma once

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QSize>
#include <QString>

// One writer per kind of installation data; each writes its files under the installation folder
// and raises Exception on any failure.
void WritePlayerArchive(const QDir &dist);
void WritePreloaders(const QDir &dist);
void WritePlaceholders(const QDir &dist);
void WriteTemplates(const QDir &dist);
void WriteDialogSkin(const QDir &dist);
void WriteMainSkin(const QDir &dist);
// The browser player and the page template that starts it, from the sources built into the generator.
void WriteBrowserPlayer(const QDir &dist);
// The built-in pictures of the track bar.
void WriteTrackbarPictures(const QDir &dist);
// The preset dialog's animated pictures of the two presentations.
void WritePresetPictures(const QDir &dist);
// The program's icon for the desktop's hicolor theme, at every usual size and as SVG.
void WriteDesktopIcons(const QDir &share);

// Shared by the writers.
QString MakeParentFolder(const QDir &dist, const QString &relative);
void SaveImage(const QImage &image, const QDir &dist, const QString &relative, const char *format = nullptr);
void SaveBytes(const QByteArray &bytes, const QDir &dist, const QString &relative);
// Writes a 32 x 32 icon in the ICO format.
void SaveIcon(const QImage &image, const QDir &dist, const QString &relative);
