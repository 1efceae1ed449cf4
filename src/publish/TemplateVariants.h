#pragma once

#include <QString>

class TGallerySettingProj;
class TMiniTemplate;

// Which movie plays a gallery's template: the template itself or its reduced variant in the installation's
// "mini" folder. Unlisted templates, and no list at all, always give the template itself.

// True when the live preview plays the reduced variant of a listed template of aspect a:b on a stage of
// width x height: the cut-off is the midpoint between a/b and 4/3, on the template's side of 4/3.
bool PreviewsReducedTemplate(int stageWidth, int stageHeight, int aspectA, int aspectB);
// True when a publish copies the reduced variant of a listed template: the stage is wider than 4:3.
bool PublishesReducedTemplate(int stageWidth, int stageHeight);

QString ChooseEditorTemplateMovie(const QString &templatePath, const TGallerySettingProj &setting,
                                  const TMiniTemplate *miniTemplates, const QString &installDir);
QString ChoosePublishTemplateMovie(const QString &templatePath, const TGallerySettingProj &setting,
                                   const TMiniTemplate *miniTemplates, const QString &installDir);
