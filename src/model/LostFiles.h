#pragma once

#include <QStringList>

class TKPProject;

// The user's own files a project refers to that no longer exist. A referenced file is the file of the movie
// background and of each gallery background while they use a file, of the logo while it is shown, of every
// music track and of every item. It is present when blank, a web address, or an existing file.

// True at the first lost file.
bool HasLostFiles(const TKPProject &project);
// One line per lost file, a label followed by the path: "Background File:", "Logo File:", "Music File:", "Item:";
// movie background, logo and movie music first, then gallery by gallery its background, music and items.
QStringList LostFileLines(const TKPProject &project);
// Forgets exactly the files the lines list: backgrounds and logo lose their file name, tracks and items are
// removed from their lists, the others keeping their order.
void DeleteLostFiles(TKPProject &project);
