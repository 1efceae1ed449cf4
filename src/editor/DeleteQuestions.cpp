/*
 * Words the confirmation questions for deleting a gallery or removing items, with the item count
 * in singular or plural.
 */
#include "DeleteQuestions.h"

namespace {
QString Items(int count)
{
    // One gives "1 item", 3 gives "3 items" and 0 gives "0 items".
    return count == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 items").arg(count);
}
} // namespace

QString GalleryDeleteQuestion(const QString &galleryName, int itemCount)
{
    // An empty gallery leaves out the count, giving "the gallery "A"" rather than "... and its 0
    // items".
    const QString what = itemCount == 0
                             ? QStringLiteral("the gallery \"%1\"").arg(galleryName)
                             : QStringLiteral("the gallery \"%1\" and its %2").arg(galleryName, Items(itemCount));
    return QStringLiteral("Do you want to delete %1?").arg(what);
}

QString ItemsDeleteQuestion(int itemCount, const QString &galleryName)
{
    return QStringLiteral("Do you want to remove %1 from the gallery \"%2\"?").arg(Items(itemCount), galleryName);
}
