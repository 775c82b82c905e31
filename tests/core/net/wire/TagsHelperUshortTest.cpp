/*
 * Checks the lookup between tag names and 16-bit values that TagsHelperUshort gives its
 * subclasses. PaintHelper fills it with three entries and EmptyHelper with none, so order,
 * fallbacks and number parsing can be tested on tables small enough to follow by hand. The same
 * lookup is then run over the message table through the shared TagsMessageHelper instance. The
 * shop item types at the end use no helper; their enum numbers are compared directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/net/wire/Tags.h"
#include "core/net/wire/TagsHelperUshort.h"
#include "core/net/wire/TagsMessageHelper.h"

namespace {

// Values with gaps, starting at 2, declared out of value order.
class PaintHelper : public TagsHelperUshort {
public:
    // Sorted by value the order is Blue 2, Green 4, Red 7, which differs from both the declaration
    // order and the order of the table below, so a lookup that kept either of those would fail the
    // index test.
    enum class PaintTags : std::uint16_t { Red = 7, Blue = 2, Green = 4 };
    PaintHelper()
        : TagsHelperUshort(
              {{"Red", PaintTags::Red}, {"Blue", PaintTags::Blue}, {"Green", PaintTags::Green}}) {}
};

class EmptyHelper : public TagsHelperUshort {
public:
    EmptyHelper() : TagsHelperUshort({}) {}
};

TEST(TagsHelperUshort, IndexOrderFollowsValuesAndFallsBackToTheFirst) {
    const PaintHelper paints;
    EXPECT_EQ(paints.GetTagsLength(), 3);
    EXPECT_EQ(paints.GetTagNameByIndexOrder(0), "Blue");
    EXPECT_EQ(paints.GetTagNameByIndexOrder(1), "Green");
    EXPECT_EQ(paints.GetTagNameByIndexOrder(2), "Red");
    // 3 is the first index past the end, 100 is far past it and -1 lies before the start; each
    // falls back to the entry with the lowest value.
    for (const int outOfRange : {paints.GetTagsLength(), 100, -1}) {
        EXPECT_EQ(paints.GetTagNameByIndexOrder(outOfRange), "Blue") << outOfRange;
    }
}

TEST(TagsHelperUshort, UnknownValuesAreNamedQuestionMarks) {
    const PaintHelper paints;
    EXPECT_EQ(paints.GetTagNameByValue(2), "Blue");
    EXPECT_EQ(paints.GetTagNameByValue(7), "Red");
    // 0 lies below the lowest value, 3 in the gap between Blue and Green, 8 just above Red, and
    // 65535 is the largest value the type holds.
    for (const std::uint16_t unknown : {0, 3, 8, 65535}) {
        EXPECT_EQ(paints.GetTagNameByValue(unknown), "???") << unknown;
        EXPECT_FALSE(paints.IsTagValueExist(unknown)) << unknown;
    }
    // The placeholder is not itself a tag name, so looking it up gives the 0 used for names that
    // are not found.
    EXPECT_EQ(paints.GetTagValueByName("???"), 0);
    EXPECT_TRUE(paints.IsTagValueExist(2));
    EXPECT_TRUE(paints.IsTagValueExist(4));
    EXPECT_TRUE(paints.IsTagValueExist(7));
}

TEST(TagsHelperUshort, NamesAreExactAndDecimalNumbersStandForTheirValue) {
    const PaintHelper paints;
    struct Case {
        const char* name;
        std::uint16_t value;
        bool exists;
    };
    // A name must match in case and spacing. Text made of digits alone gives its number even when
    // no tag has it, so "3" gives 3 and "007" gives 7, yet such text does not count as an existing
    // name. "65536" does not fit 16 bits and gives 0, as do a sign or a trailing letter.
    const Case cases[] = {
        {"Red", 7, true},   {"Green", 4, true}, {"red", 0, false},       {"GREEN", 0, false},
        {" Red", 0, false}, {"Red ", 0, false}, {"", 0, false},          {"4", 4, false},
        {"3", 3, false},    {"007", 7, false},  {"65535", 65535, false}, {"65536", 0, false},
        {"-1", 0, false},   {"+4", 0, false},   {"4x", 0, false},        {"Purple", 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paints.GetTagValueByName(c.name), c.value) << '"' << c.name << '"';
        EXPECT_EQ(paints.IsTagNameExist(c.name), c.exists) << '"' << c.name << '"';
    }
}

TEST(TagsHelperUshort, AnEmptyTableAnswersWithoutFailing) {
    const EmptyHelper empty;
    EXPECT_EQ(empty.GetTagsLength(), 0);
    // The fallback to the first entry has no entry to use here, so the placeholder is returned
    // instead.
    EXPECT_EQ(empty.GetTagNameByIndexOrder(0), "???");
    EXPECT_EQ(empty.GetTagNameByValue(0), "???");
    EXPECT_EQ(empty.GetTagValueByName("Red"), 0);
    EXPECT_FALSE(empty.IsTagValueExist(0));
}

TEST(TagsMessageHelper, NamesEveryMessageTagByItsNumber) {
    const TagsMessageHelper& tags = TagsMessageHelper::Instance();
    // Asserted rather than expected, because the loop below relies on this length for its indexes.
    ASSERT_EQ(tags.GetTagsLength(), 37);
    // The message values run from 0 to 36 without a gap, so the position in value order and the
    // value itself are the same number.
    for (int value = 0; value < 37; ++value) {
        const std::string& name = tags.GetTagNameByIndexOrder(value);
        EXPECT_EQ(tags.GetTagNameByValue(static_cast<std::uint16_t>(value)), name);
        EXPECT_EQ(tags.GetTagValueByName(name), value) << name;
    }
    EXPECT_EQ(tags.GetTagNameByValue(TagValue(Tags::Message::P_ping)), "P_ping");
    EXPECT_EQ(tags.GetTagNameByValue(TagValue(Tags::Message::MM_Login_Guest)), "MM_Login_Guest");
    EXPECT_EQ(tags.GetTagNameByValue(TagValue(Tags::Message::RM_OnlineData)), "RM_OnlineData");
    EXPECT_EQ(tags.GetTagNameByValue(25), "G_lineSelected");
    EXPECT_EQ(tags.GetTagNameByValue(34), "RM_Rematch_PC");
    EXPECT_EQ(tags.GetTagNameByValue(36), "RM_GiftArray");
    EXPECT_EQ(tags.GetTagNameByValue(37), "???");
}

TEST(Tags, ShopItemTypesHaveTheirWireValues) {
    EXPECT_EQ(static_cast<int>(Tags::ShopItemType::LLMaterial), 0);
    EXPECT_EQ(static_cast<int>(Tags::ShopItemType::ProfileIcon), 1);
    EXPECT_EQ(static_cast<int>(Tags::ShopItemType::ProfileFrame), 2);
    EXPECT_EQ(static_cast<int>(Tags::ShopItemType::Item), 3);
}

}  // namespace
