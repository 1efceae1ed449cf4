/*
 * Tests the mapping between a stored TContentProj and the TItemFields shown for editing.
 * ItemFieldsOf reads an item into fields, and WriteItemFields writes them back or throws
 * EItemFieldError. The cases cover the empty address, the link target, colour byte order,
 * description line ends, the link kind and duration choice, refused input and accepted addresses.
 */
#include "itemedit/ItemFields.h"
#include "model/KPProject.h"

#include <gtest/gtest.h>

TEST(ItemFields, AnEmptyAddressShowsTheSchemeAndIsStoredEmptyAgain)
{
    TContentProj item;
    item.URL = "";
    TItemFields fields = ItemFieldsOf(item);
    EXPECT_EQ(fields.LinkTo, "http://");
    item.URL = "https://old.example.org";
    WriteItemFields(fields, item);
    EXPECT_EQ(item.URL, "");
}

TEST(ItemFields, TheTargetChoiceMapsBothWays)
{
    struct TCase
    {
        QString Stored;
        bool CurrentWindow;
    };
    // Only "_self" means the current window. Any other stored target, the empty one included,
    // shows as a new window, which is written back as "_blank".
    for (const TCase &c : {TCase{"_self", true}, TCase{"_blank", false}, TCase{"_parent", false}, TCase{"", false}}) {
        TContentProj item;
        item.URLTarget = c.Stored;
        EXPECT_EQ(ItemFieldsOf(item).CurrentWindow, c.CurrentWindow) << c.Stored.toStdString();
    }
    TContentProj item;
    TItemFields fields = ItemFieldsOf(item);
    fields.CurrentWindow = true;
    WriteItemFields(fields, item);
    EXPECT_EQ(item.URLTarget, "_self");
    fields.CurrentWindow = false;
    WriteItemFields(fields, item);
    EXPECT_EQ(item.URLTarget, "_blank");
}

TEST(ItemFields, ColoursAreShownInPickerOrderAndStoredBack)
{
    TContentProj item;
    item.TitleColor = 0x123456;
    item.DescriptionColor = 0xFC6600;
    TItemFields fields = ItemFieldsOf(item);
    // The picker uses the reverse byte order: 0x123456 shows as 0x563412, and 0x0000FF in the
    // picker is stored as 0xFF0000.
    EXPECT_EQ(fields.TitleColor, 0x563412u);
    EXPECT_EQ(fields.DescriptionColor, 0x0066FCu);
    fields.TitleColor = 0x0000FF; // red in the picker's order
    WriteItemFields(fields, item);
    EXPECT_EQ(item.TitleColor, 0xFF0000u);
    // The untouched description colour round-trips to its original value.
    EXPECT_EQ(item.DescriptionColor, 0xFC6600u);
}

TEST(ItemFields, DescriptionLinesAreStoredWithCarriageReturnLineFeed)
{
    TContentProj item;
    item.Description = "one\r\ntwo";
    TItemFields fields = ItemFieldsOf(item);
    // Stored "\r\n" becomes "\n" for editing, and each "\n" becomes "\r\n" when stored.
    EXPECT_EQ(fields.Description, "one\ntwo");
    fields.Description = "a\nb\nc";
    WriteItemFields(fields, item);
    EXPECT_EQ(item.Description, "a\r\nb\r\nc");
}

TEST(ItemFields, TheLinkKindAndTheDurationChoiceFollowTheStoredValues)
{
    struct TCase
    {
        QString LinkType;
        bool TextLink;
        QString DurationType;
        std::optional<TDurationChoice> Duration;
    };
    // A link type other than textLink reads as a file link. A duration type other than video or
    // custom, such as music, gives no duration choice.
    for (const TCase &c :
         {TCase{"textLink", true, "video", TDurationChoice::VideoLength},
          TCase{"fileLink", false, "custom", TDurationChoice::Custom}, TCase{"other", false, "music", std::nullopt}}) {
        TContentProj item;
        item.LinkType = c.LinkType;
        item.DurationType = c.DurationType;
        const TItemFields fields = ItemFieldsOf(item);
        EXPECT_EQ(fields.TextLink, c.TextLink) << c.LinkType.toStdString();
        EXPECT_EQ(fields.Duration, c.Duration) << c.DurationType.toStdString();
    }
}

TEST(ItemFields, ARefusedFieldLeavesTheWholeItemUnchanged)
{
    struct TCase
    {
        QString TitleSize;
        QString DescriptionSize;
        QString Link;
    };
    // Each row breaks one rule. The title size is not a whole number, is empty, is too large or is
    // negative. Or the description size is not a number. Or the link is not http, https or a
    // mailto address with a recipient.
    const TCase cases[] = {
        {"12.5", "20", ""},
        {"", "20", ""},
        {"25", "big", ""},
        {"1001", "20", ""},
        {"-1", "20", ""},
        {"25", "20", "javascript:alert(1)"},
        {"25", "20", "file:///etc/passwd"},
        {"25", "20", "ftp://example.org/a"},
        {"25", "20", "www.example.org"},
        {"25", "20", "mailto:"},
    };
    for (const TCase &c : cases) {
        TContentProj item;
        item.Title = "before";
        item.URL = "https://kept.example.org";
        TItemFields fields = ItemFieldsOf(item);
        fields.Title = "after";
        fields.TitleSize = c.TitleSize;
        fields.DescriptionSize = c.DescriptionSize;
        // An empty Link column keeps the address read from the item, so only the sizes are at
        // fault in those rows.
        fields.LinkTo = c.Link.isEmpty() ? fields.LinkTo : c.Link;
        EXPECT_THROW(WriteItemFields(fields, item), EItemFieldError)
            << c.TitleSize.toStdString() << " " << c.Link.toStdString();
        // After the throw neither the title nor the URL has changed, so the write is all or
        // nothing.
        EXPECT_EQ(item.Title, "before");
        EXPECT_EQ(item.URL, "https://kept.example.org");
    }
}

TEST(ItemFields, WebAndMailAddressesAreStoredAsTyped)
{
    for (const QString link : {"http://example.org", "https://example.org/page?a=1", "mailto:me@example.org"}) {
        TContentProj item;
        TItemFields fields = ItemFieldsOf(item);
        fields.LinkTo = link;
        // Size text is trimmed before parsing, so " 30 " is stored as 30.
        fields.TitleSize = " 30 ";
        WriteItemFields(fields, item);
        EXPECT_EQ(item.URL, link);
        EXPECT_EQ(item.TitleSize, 30);
    }
}
