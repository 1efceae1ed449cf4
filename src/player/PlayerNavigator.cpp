/*
 * Keeps the current gallery and item over a list of per-gallery item counts, and moves them by
 * single items or by pages following the loop type given to Reset. Reset must come first: until
 * then there are no galleries and every step fails. Page steps reuse Next to wrap past the end,
 * and they restore the old position when Next refuses.
 */
#include "PlayerNavigator.h"

namespace {
constexpr int ShortestDelayMs = 100;
constexpr int DefaultDelayMs = 3000;
} // namespace

int AutoPlayDelayMs(int durationMs)
{
    // A positive duration is kept but raised to at least 100 ms, so 50 gives 100. Zero or a
    // negative value means none was published, and 3000 ms is used.
    return durationMs > 0 ? qMax(ShortestDelayMs, durationMs) : DefaultDelayMs;
}

void TPlayerNavigator::Reset(const QList<int> &itemCounts, TLoopType loop)
{
    FCounts = itemCounts;
    FLoop = loop;
    FGallery = 0;
    FItem = 0;
}

int TPlayerNavigator::ItemCount() const
{
    // The gallery index is out of range only when there are no counts, and that case reads as an
    // empty gallery.
    return FGallery < FCounts.size() ? FCounts[FGallery] : 0;
}

bool TPlayerNavigator::SelectGallery(int gallery)
{
    if (gallery < 0 || gallery >= FCounts.size())
        return false;
    FGallery = gallery;
    FItem = 0;
    return true;
}

bool TPlayerNavigator::SelectItem(int item)
{
    if (item < 0 || item >= ItemCount())
        return false;
    FItem = item;
    return true;
}

bool TPlayerNavigator::Next()
{
    if (FItem + 1 < ItemCount()) {
        ++FItem;
        return true;
    }
    switch (FLoop) {
    case TLoopType::None:
        return false;
    case TLoopType::CurrentGallery:
        // A gallery of one item, or of none, has no other item to loop to, so the step reports no
        // move.
        if (ItemCount() <= 1)
            return false;
        FItem = 0;
        return true;
    case TLoopType::AllGalleries:
        // The loop visits every other gallery once and then the current one. For example, counts
        // {3,0,2} at gallery 0 skip gallery 1 and land on item 0 of gallery 2.
        for (int step = 1; step <= FCounts.size(); ++step) {
            const int gallery = (FGallery + step) % int(FCounts.size());
            if (FCounts[gallery] > 0) {
                // Landing on the same gallery counts as a move only if that gallery holds more
                // than one item.
                const bool moved = gallery != FGallery || ItemCount() > 1;
                FGallery = gallery;
                FItem = 0;
                return moved;
            }
        }
        // No gallery holds any item.
        return false;
    }
    return false;
}

bool TPlayerNavigator::Previous()
{
    if (FItem > 0) {
        --FItem;
        return true;
    }
    // Previous wraps only within the current gallery, even under the all-galleries loop.
    if (FLoop == TLoopType::None || ItemCount() <= 1)
        return false;
    FItem = ItemCount() - 1;
    return true;
}

bool TPlayerNavigator::NextPage(int pageSize)
{
    pageSize = qMax(1, pageSize);
    // This is the start of the following page: with pageSize 4 and item 5, (5/4+1)*4 gives 8.
    const int nextStart = (FItem / pageSize + 1) * pageSize;
    if (nextStart < ItemCount()) {
        FItem = nextStart;
        return true;
    }
    // Past the last page, the navigator stands on the last item so that Next applies the loop. The
    // old position is put back if Next refuses.
    const int gallery = FGallery;
    const int item = FItem;
    FItem = ItemCount() - 1;
    if (Next())
        return true;
    FGallery = gallery;
    FItem = item;
    return false;
}

bool TPlayerNavigator::PreviousPage(int pageSize)
{
    pageSize = qMax(1, pageSize);
    // This is the start of the current page, and the previous page begins pageSize earlier. Item 9
    // with pageSize 4 has start 8 and goes to item 4.
    const int start = (FItem / pageSize) * pageSize;
    if (start > 0) {
        FItem = start - pageSize;
        return true;
    }
    // A gallery that fits on one page has nowhere to wrap to.
    if (FLoop == TLoopType::None || ItemCount() <= pageSize)
        return false;
    // Wrapping lands on the first item of the last page: 10 items at 4 per page give ((10-1)/4)*4,
    // which is 8.
    FItem = ((ItemCount() - 1) / pageSize) * pageSize;
    return true;
}
