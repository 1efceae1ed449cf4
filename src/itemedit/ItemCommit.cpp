/*
 * Turns the editor's fields into stored values of one gallery item. CommitItem checks and writes
 * the fields, sets the duration, gives a video its aspect ratio and a video or movie a rebuilt
 * thumbnail, then copies the ticked values to the gallery's items.
 */
#include "ItemCommit.h"

#include "media/VideoUtils.h"
#include "model/KPProject.h"
#include "session/ItemThumbnail.h"

#include <cmath>

namespace {
constexpr int DefaultDurationMs = 3000;

void WriteDuration(const TItemFields &fields, TContentProj &item)
{
    if (!fields.Duration)
        return; // a duration type no control shows stays as stored
    const bool video = *fields.Duration == TDurationChoice::VideoLength;
    item.DurationType = video ? QStringLiteral("video") : QStringLiteral("custom");
    // Custom seconds are rounded to whole milliseconds, so 2.5 s gives 2500. A length of zero or
    // less, from an unknown video length or a tiny custom time such as 0.0004 s, falls back to
    // 3000.
    item.Duration = video ? int(GetMediaDuration(item.FileName)) : int(std::lround(fields.CustomSeconds * 1000));
    if (item.Duration <= 0)
        item.Duration = DefaultDurationMs;
}

void ApplyToAll(TGalleryProj &gallery, const TContentProj &from, const TApplyToAll &apply)
{
    for (int i = 0; i < gallery.Contents->Count(); ++i) {
        TContentProj &item = *gallery.Contents->Items(i);
        if (apply.Link) {
            item.URL = from.URL;
            item.URLTarget = from.URLTarget;
            item.LinkType = from.LinkType;
        }
        if (apply.Duration) {
            item.Duration = from.Duration;
            item.DurationType = from.DurationType;
        }
        if (apply.AspectRatio)
            item.AspectRatio = from.AspectRatio;
    }
}
} // namespace

void CommitItem(TGalleryProj &gallery, int index, const TItemFields &fields, const TApplyToAll &apply, int thumbWidth)
{
    // WriteItemFields raises before it writes, so a refused field leaves the item as it was.
    TContentProj &item = *gallery.Contents->Items(index);
    WriteItemFields(fields, item);
    WriteDuration(fields, item);
    const bool video = item.FileType == QLatin1String("video");
    if (video)
        item.AspectRatio = AspectRatioText(fields.Aspect);
    if (video || item.FileType == QLatin1String("swf"))
        RebuildItemThumb(item, thumbWidth);
    ApplyToAll(gallery, item, apply);
}
