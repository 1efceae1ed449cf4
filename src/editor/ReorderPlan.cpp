/*
 * Normalises the dragged places (sorted, unique, in range) and clamps the drop place. It then
 * finds the first new place of the block and returns no edits when the block already sits there in
 * order.
 */
#include "ReorderPlan.h"

#include <algorithm>

QList<TListEdit> PlanReorder(int count, QList<int> dragged, int dropPlace)
{
    std::sort(dragged.begin(), dragged.end());
    dragged.erase(std::unique(dragged.begin(), dragged.end()), dragged.end());
    dragged.removeIf([count](int place) { return place < 0 || place >= count; });
    dropPlace = std::clamp(dropPlace, 0, count);
    const auto before = std::count_if(dragged.begin(), dragged.end(), [&](int place) { return place < dropPlace; });
    // Dragged entries in front of the gap leave it, so the block starts that much earlier: count
    // 5, dragged {1, 3}, drop 5 gives target 3 and edits remove 3, remove 1, add 1 at 3, add 3 at
    // 4.
    const int target = dropPlace - int(before);

    bool moves = false;
    for (qsizetype k = 0; k < dragged.size(); ++k)
        moves = moves || dragged[k] != target + k;
    if (!moves)
        return {};

    QList<TListEdit> edits;
    for (auto place = dragged.crbegin(); place != dragged.crend(); ++place)
        edits.append({false, *place, *place});
    for (qsizetype k = 0; k < dragged.size(); ++k)
        edits.append({true, target + int(k), dragged[k]});
    return edits;
}
