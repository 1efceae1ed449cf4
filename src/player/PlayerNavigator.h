#pragma once

#include "PlayerShow.h"

// Where the player is: which gallery, which item, and whether it plays on by itself. Steps follow the
// loop setting: no loop stops at the last item, a gallery loop starts the gallery again, the
// all-galleries loop goes on with the next gallery.
class TPlayerNavigator
{
public:
    // The item counts of the galleries, in order.
    void Reset(const QList<int> &itemCounts, TLoopType loop);

    int Gallery() const { return FGallery; }
    int Item() const { return FItem; }
    int GalleryCount() const { return int(FCounts.size()); }
    int ItemCount() const;

    bool SelectGallery(int gallery);
    bool SelectItem(int item);
    // Next and previous item; false when the loop setting keeps the player where it is.
    bool Next();
    bool Previous();
    // Whole pages of pageSize items; a step past the end follows the loop setting like Next.
    bool NextPage(int pageSize);
    bool PreviousPage(int pageSize);

private:
    QList<int> FCounts;
    TLoopType FLoop = TLoopType::None;
    int FGallery = 0;
    int FItem = 0;
};

// How long auto-play stays on an item of the given duration (the published one, in milliseconds).
int AutoPlayDelayMs(int durationMs);
