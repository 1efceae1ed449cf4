#pragma once

#include <QString>
#include <QStringList>
#include <optional>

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

// What a template's INI states about its options; an option not stated is empty. Text that is not
// a number (counts) or a Boolean ("1"/"0", "True"/"False") raises EConvertError.
struct TTemplateSupport
{
    std::optional<int> HorizontalItemCount;
    std::optional<int> VerticalItemCount;
    std::optional<bool> HasMoveType;
    std::optional<bool> HasLightEffect;
    std::optional<bool> HasGlowEffect;
    std::optional<bool> HasReflection;
};
TTemplateSupport ReadTemplateSupport(const QString &templatePath);
