#pragma once

class TContentsProj;

enum class TItemOrder {
    DateTaken, // oldest first; items without a date after them, by their file's time
    Name,      // by file name, numbers by value, letter case ignored
    Reversed,  // the present order backwards
};

// Reorders a gallery's items; items with equal keys keep their order.
void SortItems(TContentsProj &items, TItemOrder order);
