#pragma once

#include <QString>

class TGallerySettingProj;
class TKPProject;
class TMiniTemplate;
class TWorkspace;

// True when the live preview plays the reduced variant of a listed template of aspect a:b on a stage of
// width x height: the cut-off is the midpoint between a/b and 4/3, on the template's side of 4/3.
bool PreviewsReducedTemplate(int stageWidth, int stageHeight, int aspectA, int aspectB);

// The movie the live preview plays for a template: its reduced variant in the installation's "mini"
// folder or the template itself. Unlisted templates, and no list at all, give the template itself.
QString ChooseEditorTemplateMovie(const QString &templatePath, const TGallerySettingProj &setting,
                                  const TMiniTemplate *miniTemplates, const QString &installDir);

// Writes the files the live preview reads into the working folder: the preloader movie and its
// description, each gallery's "items.xml" and "template.xml", "gallery.xml" and its copy
// "gallery_full.xml". Every gallery folder is checked before anything is written, and "gallery.xml"
// is replaced last, so a failed rebuild leaves the previous preview data in place.
// Returns the path of "gallery.xml".
QString BuildWorkingGalleryXml(const TKPProject &project, const TWorkspace &workspace,
                               const TMiniTemplate *miniTemplates);
