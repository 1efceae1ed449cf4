#pragma once

#include "ItemFields.h"

class TGalleryProj;

// The three "apply to all" boxes of the item editor.
struct TApplyToAll
{
    bool Link = false;
    bool Duration = false;
    bool AspectRatio = false;
};

// Stores the editor's fields into item `index` of the gallery: the fields, the duration (a video's own length
// for "Video Duration", 3 s when that is unknown), a video's or movie's thumbnail rebuilt for the aspect ratio,
// then what the ticked boxes copy to every item of the gallery. The item's music list is never touched.
// A refused field raises EItemFieldError before anything is written.
void CommitItem(TGalleryProj &gallery, int index, const TItemFields &fields, const TApplyToAll &apply, int thumbWidth);
