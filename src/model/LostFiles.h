#pragma once

#include <QSet>
#include <QStringList>

class TContentProj;
class TKPProject;

// The user's own files a project refers to that no longer exist. A referenced file is the file of the movie
// background and of each gallery background while they use a file, of the logo while it is shown, of every
// music track and of every item. It is present when blank, an existing file, or a web address other than the
// `unreadable` ones (addresses a load could not read). A file whose copy the project keeps and uses in its place
// (a background's or the logo's prepared picture, a track's cut music) is not lost.

// True at the first lost file.
bool HasLostFiles(const TKPProject &project, const QSet<QString> &unreadable = {});
// One line per lost file, a label followed by the path: "Background File:", "Logo File:", "Music File:", "Item:";
// movie background, logo and movie music first, then gallery by gallery its background, music and items.
QStringList LostFileLines(const TKPProject &project, const QSet<QString> &unreadable = {});
// The files gone whose copies the project uses instead, one line each as LostFileLines has them.
QStringList CopiedFileLines(const TKPProject &project);
// Forgets exactly the files the lines list: backgrounds and logo lose their file name, tracks and items are
// removed from their lists, the others keeping their order.
void DeleteLostFiles(TKPProject &project, const QSet<QString> &unreadable = {});

// An item kept while its media cannot be read: a local item with neither its file nor its working copy, a web
// picture without its copy in the working folder's "URLRES". Web videos and movies play from their address.
bool IsMissingItem(const TContentProj &item, const QString &workingFolder);
// The addresses of the web pictures that are missing.
QSet<QString> MissingWebAddresses(const TKPProject &project, const QString &workingFolder);
// Removes the missing items, which a publish leaves out until their files can be read again.
void DropMissingItems(TKPProject &project, const QString &workingFolder);

// A missing item that a publish leaves out, by its gallery's name and its file or address.
struct TLeftOutItem
{
    QString Gallery;
    QString File;
    bool operator==(const TLeftOutItem &) const = default;
};
// The items DropMissingItems removes, gallery by gallery in item order.
QList<TLeftOutItem> MissingItems(const TKPProject &project, const QString &workingFolder);
// The count of items in the project's galleries.
int ItemCount(const TKPProject &project);
// The result of a publish that left items out: "2 of 5 items published; left out, as their files cannot be read:"
// and a line "Gallery: file" for each. Empty when nothing was left out.
QString LeftOutItemsText(const QList<TLeftOutItem> &leftOut, int itemCount);
