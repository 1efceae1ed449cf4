#include "ItemOrder.h"

#include "KPProject.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <memory>
#include <vector>

namespace {
using TItems = std::vector<std::unique_ptr<TSerialNode>>;

const TContentProj &Content(const std::unique_ptr<TSerialNode> &node)
{
    return static_cast<const TContentProj &>(*node);
}

// A file time of "0" (a web picture) or none at all says nothing about when the picture was made.
bool HasFileTime(const TContentProj &item)
{
    return !item.DataModified.isEmpty() && item.DataModified != QLatin1String("0");
}

// 0: dated, 1: undated with a file time, 2: neither.
int DateRank(const TContentProj &item)
{
    return !item.DateTaken.isEmpty() ? 0 : HasFileTime(item) ? 1 : 2;
}

// Both times are "yyyy-MM-dd hh:mm:ss" texts, whose character order is their time order.
bool EarlierTaken(const TContentProj &a, const TContentProj &b)
{
    const int rankA = DateRank(a), rankB = DateRank(b);
    if (rankA != rankB)
        return rankA < rankB;
    if (rankA == 0)
        return a.DateTaken < b.DateTaken;
    return rankA == 1 && a.DataModified < b.DataModified;
}

// The last piece of a path or web address.
QString ShownName(const TContentProj &item)
{
    return item.FileName.section(QLatin1Char('/'), -1);
}
} // namespace

// The C locale compares code points and numbers digit by digit, so it stands aside for a neutral one.
QCollator NameCollator()
{
    const QLocale system;
    QCollator collator(system.language() == QLocale::C ? QLocale(QLocale::English) : system);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

TItemComparison ItemComparison(TItemOrder order)
{
    switch (order) {
    case TItemOrder::DateTaken:
        return EarlierTaken;
    case TItemOrder::Name:
        return [collator = NameCollator()](const TContentProj &a, const TContentProj &b) {
            return collator.compare(ShownName(a), ShownName(b)) < 0;
        };
    case TItemOrder::Reversed:
        break;
    }
    return [](const TContentProj &, const TContentProj &) { return false; };
}

void SortItems(TContentsProj &items, TItemOrder order)
{
    TItems nodes;
    while (items.Count() > 0)
        nodes.push_back(items.Extract(items.Count() - 1));
    std::reverse(nodes.begin(), nodes.end());
    if (order == TItemOrder::Reversed) {
        std::reverse(nodes.begin(), nodes.end());
    } else {
        const TItemComparison before = ItemComparison(order);
        std::stable_sort(nodes.begin(), nodes.end(),
                         [&](const auto &a, const auto &b) { return before(Content(a), Content(b)); });
    }
    for (auto &node : nodes)
        items.Append(std::move(node));
}
