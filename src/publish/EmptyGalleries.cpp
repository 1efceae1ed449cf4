/*
 * Finds galleries without items, words the warning about them and removes them from a project.
 */
#include "EmptyGalleries.h"

#include "model/KPProject.h"

namespace {
bool IsEmpty(const TGalleryProj &gallery)
{
    return gallery.Contents->Count() == 0;
}
} // namespace

QStringList EmptyGalleryNames(const TKPProject &project)
{
    QStringList names;
    for (int g = 0; g < project.Galleries->Count(); ++g)
        if (IsEmpty(*project.Galleries->Items(g)))
            names << project.Galleries->Items(g)->Name;
    return names;
}

// One name gives Gallery "Winter" is empty. Three names give Galleries "A", "B" and "C" are empty:
// all but the last are joined by commas.
QString EmptyGalleriesText(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted << QLatin1Char('"') + name + QLatin1Char('"');
    if (quoted.size() == 1)
        return QStringLiteral("Gallery %1 is empty").arg(quoted.first());
    const QString last = quoted.takeLast();
    return QStringLiteral("Galleries %1 and %2 are empty").arg(quoted.join(QStringLiteral(", ")), last);
}

QString EmptyGalleriesQuestion(const QStringList &names)
{
    return EmptyGalleriesText(names) +
           QStringLiteral(" and will be left out of the published gallery. Do you want to publish anyway?");
}

void LeaveOutEmptyGalleries(TKPProject &project)
{
    // Walking from the end means each Delete leaves the indexes still to be visited unchanged.
    for (int g = project.Galleries->Count() - 1; g >= 0; --g)
        if (IsEmpty(*project.Galleries->Items(g)))
            project.Galleries->Delete(g);
}
