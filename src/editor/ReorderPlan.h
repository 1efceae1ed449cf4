#pragma once

#include <QList>

// How a drag of some entries to a drop place is carried out, one list edit at a time: every dragged
// entry is removed (highest place first, so the other places stay valid), then each is added back at
// its new place (lowest first). `Source` of an addition is the entry's place before the drag.
struct TListEdit
{
    bool IsAdd;
    int Position;
    int Source;
    bool operator==(const TListEdit &) const = default;
};

// `dragged` are places in a list of `count` entries; `dropPlace` (0..count) is the gap they are
// dropped into, counted before the drag. An empty result means the order does not change.
QList<TListEdit> PlanReorder(int count, QList<int> dragged, int dropPlace);
