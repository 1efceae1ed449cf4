/*
 * Decides which movie plays a gallery's template: the template path as given, or the reduced
 * variant's path built by MiniTemplatePath. Both public choosers go through ChooseMovie, which
 * looks the template up in a copy of the list and asks a predicate. The editor's predicate
 * compares the stage ratio with the midpoint between the template's aspect and 4:3. The publish
 * predicate only asks whether the stage is wider than 4:3. A null list, an unlisted template or a
 * false predicate gives back the template path.
 */
#include "TemplateVariants.h"

#include "MiniTemplate.h"
#include "model/KPProject.h"

#include <functional>

namespace {
// A copy, so the lookup leaves the shared list's current entry alone.
QString ChooseMovie(const QString &templatePath, const TMiniTemplate *miniTemplates, const QString &installDir,
                    const std::function<bool(const TMiniTemplate &listed)> &reduced)
{
    if (!miniTemplates)
        return templatePath;
    TMiniTemplate lookup(*miniTemplates);
    if (!lookup.Find(templatePath) || !reduced(lookup))
        return templatePath;
    return MiniTemplatePath(installDir, templatePath);
}
} // namespace

bool PreviewsReducedTemplate(int stageWidth, int stageHeight, int aspectA, int aspectB)
{
    if (stageWidth <= 0 || stageHeight <= 0 || aspectA <= 0 || aspectB <= 0)
        return false;
    // r = w / h against m = (3a + 4b) / (6b), compared exactly in integers.
    const qint64 ratioSide = qint64(stageWidth) * 6 * aspectB;
    // Multiplying both sides by h and 6b keeps the test exact. For a 16:9 template on an 800 x 450
    // stage, ratioSide = 800 * 54 = 43200 and midpointSide = 450 * 84 = 37800; the template is
    // wide (48 > 36), so 43200 >= 37800 and the reduced variant plays.
    const qint64 midpointSide = qint64(stageHeight) * (3 * qint64(aspectA) + 4 * qint64(aspectB));
    const bool narrowTemplate = 3 * qint64(aspectA) <= 4 * qint64(aspectB);
    // A template narrower than 4:3 takes the reduced variant when the stage is at or below the
    // midpoint; a wider one takes it when the stage is at or above it.
    return narrowTemplate ? ratioSide <= midpointSide : ratioSide >= midpointSide;
}

// An exact 4:3 stage such as 1024 x 768 gives 3072 > 3072, which is false, so it publishes the
// full template.
bool PublishesReducedTemplate(int stageWidth, int stageHeight)
{
    // w / h > 4 / 3, exactly.
    return stageWidth > 0 && stageHeight > 0 && 3 * qint64(stageWidth) > 4 * qint64(stageHeight);
}

QString ChooseEditorTemplateMovie(const QString &templatePath, const TGallerySettingProj &setting,
                                  const TMiniTemplate *miniTemplates, const QString &installDir)
{
    return ChooseMovie(templatePath, miniTemplates, installDir, [&](const TMiniTemplate &listed) {
        return PreviewsReducedTemplate(setting.SWFWd, setting.SWFHt, listed.AspectA(), listed.AspectB());
    });
}

QString ChoosePublishTemplateMovie(const QString &templatePath, const TGallerySettingProj &setting,
                                   const TMiniTemplate *miniTemplates, const QString &installDir)
{
    return ChooseMovie(templatePath, miniTemplates, installDir,
                       [&](const TMiniTemplate &) { return PublishesReducedTemplate(setting.SWFWd, setting.SWFHt); });
}
