#pragma once

#include <QString>
#include <QStringList>

class TKPProject;

// A gallery without items has nothing to show: a publish leaves it out, and the user is told by name first.

// The names of the galleries without items, in project order.
QStringList EmptyGalleryNames(const TKPProject &project);
// "Gallery "Winter" is empty" or "Galleries "Winter" and "Spring" are empty", for the given names.
QString EmptyGalleriesText(const QStringList &names);
// The question before a publish of a project with empty galleries.
QString EmptyGalleriesQuestion(const QStringList &names);
// Removes the galleries without items from the project.
void LeaveOutEmptyGalleries(TKPProject &project);
