#pragma once

#include <QString>
#include <QStringList>

// The template catalogue of the installation folder: "template/<category>/<name>.swf|.jpg|.ini".

// Category folder names, sorted by name so the catalogue looks the same on every machine.
QStringList ListTemplateCategories(const QString &installDir);

// Full paths of the catalogue pictures of the given categories: per category its ".jpg" files, then its
// ".jpeg" files, each group sorted by name; hidden files are skipped.
QStringList ListTemplatePictures(const QString &installDir, const QStringList &categories);

// The texts sent to the editor screen: items joined with ">".
QString JoinCatalogueText(const QStringList &items);

// Items per row and rows that a template lays out, from the INI file beside its movie; 0 when not stated.
struct TTemplateItemCounts
{
    int Horizontal = 0;
    int Vertical = 0;
};
TTemplateItemCounts ReadTemplateItemCounts(const QString &templatePath);
