/*
 * Builds the track bar's picture set by reading nine named bitmaps from the installation's track
 * bar folder, in the order of the struct's fields.
 */
#include "TrackbarPictures.h"

#include "SkinFiles.h"
#include "platform/InstallationFiles.h"

TTrackbarPictures TTrackbarPictures::Load(const QString &installDir)
{
    // Each name becomes installDir, folder, name and ".bmp" joined.
    const auto load = [&](const char *name) {
        return LoadSkinBitmap(installDir + InstallationFiles::TrackbarFolder + QLatin1String(name) +
                              QStringLiteral(".bmp"));
    };
    return {load("TRACK"),   load("SEGMENTSTART"), load("SEGMENTEND"), load("TICKUP"), load("TICKDOWN"),
            load("TICKHOT"), load("TICKDISABLE"),  load("STARTCUT"),   load("ENDCUT")};
}
