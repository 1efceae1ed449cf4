#include "model/ItemOrder.h"
#include "ModelTestSupport.h"
#include "model/KPProject.h"

namespace {
struct TItemFacts
{
    const char *GUID;
    const char *FileName;
    const char *DataModified;
    const char *DateTaken;
};

// Dated and undated pictures, a web picture without a file time, two taken in the same second, names that only
// order well by the value of their numbers and without regard to letter case.
const TItemFacts Gallery[] = {
    {"a", "/p/IMG_10.jpg", "2022-01-01 00:00:00", "2021-06-05 14:03:07"},
    {"b", "/p/img_2.jpg", "2020-01-01 00:00:00", ""},
    {"c", "https://example.org/y/IMG_1.jpg", "0", ""},
    {"d", "/p/Beach.jpg", "2023-05-05 00:00:00", "2019-12-31 23:59:59"},
    {"e", "/p/z.jpg", "2018-01-01 00:00:00", ""},
    {"f", "/p/a2.jpg", "2017-01-01 00:00:00", "2021-06-05 14:03:07"},
};

void Fill(TContentsProj &items)
{
    for (const TItemFacts &facts : Gallery) {
        TContentProj &item = *items.Add();
        item.GUID = facts.GUID;
        item.FileName = facts.FileName;
        item.DataModified = facts.DataModified;
        item.DateTaken = facts.DateTaken;
        item.Title = QStringLiteral("Title of ") + facts.GUID;
    }
}

QString Order(const TContentsProj &items)
{
    QString order;
    for (int i = 0; i < items.Count(); ++i) {
        order += items.Items(i)->GUID;
        EXPECT_EQ(items.Items(i)->Title, "Title of " + items.Items(i)->GUID);
        EXPECT_EQ(items.Items(i)->Owner(), &items);
    }
    return order;
}
} // namespace

TEST(ItemOrder, SortsByDateTakenNameOrBackwards)
{
    const std::pair<TItemOrder, const char *> cases[] = {
        // Undated after dated, by file time; no time at all last.
        {TItemOrder::DateTaken, "dafebc"},
        {TItemOrder::Name, "fdcbae"},
        {TItemOrder::Reversed, "fedcba"},
    };
    for (const auto &[order, expected] : cases) {
        TContentsProj items;
        Fill(items);
        SortItems(items, order);
        EXPECT_EQ(Order(items), expected) << int(order);
    }
}

TEST(ItemOrder, SortingTwiceKeepsTheOrderAndEmptyListsStayEmpty)
{
    TContentsProj items;
    SortItems(items, TItemOrder::DateTaken);
    EXPECT_EQ(items.Count(), 0);
    Fill(items);
    SortItems(items, TItemOrder::Name);
    SortItems(items, TItemOrder::Name);
    EXPECT_EQ(Order(items), "fdcbae");
}
