#pragma once

#include <QCollator>
#include <functional>

class TContentProj;
class TContentsProj;

enum class TItemOrder {
    DateTaken, // oldest first; items without a date after them, by their file's time
    Name,      // by file name, numbers by value, letter case ignored
    Reversed,  // the present order backwards
};

// Reorders a gallery's items; items with equal keys keep their order.
void SortItems(TContentsProj &items, TItemOrder order);

// True when `a` goes before `b` by date taken or by name (Reversed compares nothing).
using TItemComparison = std::function<bool(const TContentProj &a, const TContentProj &b)>;
TItemComparison ItemComparison(TItemOrder order);
// Compares names as people read them: numbers by value (IMG_2 before IMG_10), letter case ignored.
QCollator NameCollator();
