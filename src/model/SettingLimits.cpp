/*
 * Refuses a gallery setting whose sizes lie outside the bounds of SettingLimits.h, checking SWFWd,
 * SWFHt, ThumbnailWidth and PhotoQuality in that order and stopping at the first failure.
 */
#include "SettingLimits.h"

#include "KPProject.h"
#include "support/Exceptions.h"

namespace {
void CheckRange(const char *name, int value, int lowest, int highest, const QString &origin)
{
    // Both bounds are inclusive: SWFWd 2000 passes, 2001 raises.
    if (value < lowest || value > highest)
        throw EXmlError(QStringLiteral("%1: the setting %2 is %3, but must be from %4 to %5")
                            .arg(origin, QString::fromLatin1(name))
                            .arg(value)
                            .arg(lowest)
                            .arg(highest));
}
} // namespace

void CheckSettingSizes(const TGallerySettingProj &setting, const QString &origin)
{
    CheckRange("SWFWd", setting.SWFWd, 1, MaxStageSide, origin);
    CheckRange("SWFHt", setting.SWFHt, 1, MaxStageSide, origin);
    CheckRange("ThumbnailWidth", setting.ThumbnailWidth, 0, MaxThumbnailWidth, origin);
    CheckRange("PhotoQuality", setting.PhotoQuality, 0, MaxPhotoQuality, origin);
}
