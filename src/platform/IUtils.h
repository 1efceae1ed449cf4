#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>

// The shared toolbox of small file, path and text operations. Stateless; shell, mail and network
// operations live in ShellOperations.h, DownloadURL.h and AutorunFiles.h.

// File kinds. "Extension" is the text from the last "." of the file name, compared in lower case.
// A web address begins with "http://" or "https://", in any letter case.
bool IsWebAddress(const QString &fileName);
QString UrlFileName(const QString &address);
QString FileExtension(const QString &fileName);
bool IsVideoFile(const QString &fileName);
bool IsSwfFile(const QString &fileName);
bool IsImageExtension(const QString &fileName);
// Decides by the first two bytes of a local file; a missing file raises EInOutError.
bool IsImageFile(const QString &fileName);
QString PublishedImageExt(const QString &fileName);

// Paths and folders; folders are returned with a trailing separator.
QString ParentFolder(const QString &path);
QString LastPathComponent(const QString &path);
bool IsFolderEmpty(const QString &folder);
// Deletes what it can; false only when a folder could not be read. A symbolic link standing at `folder`
// is removed as a link, and so are the links inside it.
bool DeleteFolderTree(const QString &folder);
void ListSubfolders(const QString &folder, QStringList &list);
void ListFilesByExtensions(const QString &folder, const QString &extensions, QStringList &list, bool withPath);
qint64 FileSizeOf(const QString &file);
QString MyPicturesFolder();
QString DocumentsFolder();

// Text helpers.
QStringList SplitText(const QString &text, const QString &separator);
std::uint32_t SwapRedBlue(std::uint32_t colour);
QString NewGuidText();
void SaveUnicodeText(const QString &text, const QString &file);
QString ReadIniString(const QString &file, const QString &section, const QString &key, const QString &defaultValue);
QSize FitIntoBox(int width, int height, int boxWidth, int boxHeight);

// Versions. Our programs carry the build's version; the four-part form adds build number 0.
QString ProgramVersionText(bool shortForm);
// 0 when equal, 1 when a is the larger, 2 when b is the larger. The dotted numbers are compared one by one
// (1.10 is above 1.9.9, 1.5 equals 1.5.0); a piece that is not a number raises EConvertError.
int CompareVersions(const QString &a, const QString &b);
