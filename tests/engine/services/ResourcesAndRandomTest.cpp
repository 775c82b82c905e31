/*
 * Checks name lookup across two resource roots and the ranges of the random generator. Resource
 * tests write small files into temporary roots and expect either text with a silent log or nullopt
 * with one error. Random tests use fixed seeds, so each run draws the same numbers.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Log.h"
#include "engine/services/Random.h"
#include "engine/services/Resources.h"
#include "tests/engine/services/TempFolder.h"

namespace engine {
namespace {

using testing::TempFolder;
using testing::WriteAll;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        std::filesystem::create_directories(first / "lang");
        std::filesystem::create_directories(second / "lang");
        WriteAll(first / "lang/Lng_Login.xml", "<first/>");
        WriteAll(second / "lang/Lng_Login.xml", "<second/>");
        WriteAll(second / "lang/Lng_Lobby.xml", "<lobby/>");
        WriteAll(second / "note.txt", "");
        // Lies beside the first root, so "../outside.txt" names a file that exists and has to be
        // refused for leaving the root, not for being absent.
        WriteAll(first.Path().parent_path() / "outside.txt", "");
    }

    TempFolder first;
    TempFolder second;
    CapturingLogSink log;
    // Declared after both folders because members are initialised in declaration order and this
    // one reads their paths. SetUp writes the files later, so lookups must see files added after
    // construction.
    Resources resources{{first.Path(), second.Path()}};
};

TEST_F(ResourcesTest, FindsTextByNameInTheFirstRootHoldingIt) {
    EXPECT_EQ(resources.LoadText("lang/Lng_Login.xml"), "<first/>");
    EXPECT_EQ(resources.LoadText("lang/Lng_Lobby.xml"), "<lobby/>");
    EXPECT_EQ(resources.LoadText("lang/Lng_Lobby"), "<lobby/>") << "the extension may be left out";
    EXPECT_EQ(resources.LoadText("note.txt"), "") << "an empty resource is still found";
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, AMissingOrRefusedNameIsAnErrorAndNothing) {
    // Covers an absent file, a name without its folder, a folder, an empty name, an absolute path
    // and two ways of climbing out of the root. Clearing the log each time ties the single error
    // line to the current name.
    for (const char* name : {"lang/Lng_Missing.xml", "Lng_Login", "lang", "", "/etc/hostname",
                             "../outside.txt", "lang/../../outside.txt"}) {
        log.Clear();
        EXPECT_EQ(resources.LoadText(name), std::nullopt) << name;
        EXPECT_EQ(log.Lines().size(), 1u) << name;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Resources: ")) << name;
    }
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random a(42);
    Random b(7);
    // Reseeding must discard the state left by seed 7. Alternating integer and float draws then
    // shows that both kinds advance the two generators in step.
    b.Seed(42);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        ASSERT_EQ(a.Value(), b.Value());
    }
}

TEST(Random, IntegerRangesExcludeTheirMaximum) {
    Random random(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    // The range -2 to 3 without its maximum holds -2, -1, 0, 1 and 2, and 2000 draws are plenty to
    // meet all five. An empty or reversed range returns its first argument.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(9, 2), 9);
    // The width of this range is 2^32 - 1, which does not fit in an int, so the span cannot be
    // computed with plain int subtraction.
    const int wide = random.Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
}

TEST(Random, FloatRangesIncludeBothEnds) {
    Random random(2);
    for (int i = 0; i < 2000; ++i) {
        const float value = random.Range(0.3f, 2.0f);
        ASSERT_GE(value, 0.3f);
        ASSERT_LE(value, 2.0f);
        const float unit = random.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        // Unlike the integer version, reversed float bounds still give a value between the two.
        const float reversed = random.Range(1.0f, -1.0f);
        ASSERT_GE(reversed, -1.0f);
        ASSERT_LE(reversed, 1.0f);
    }
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}

}  // namespace
}  // namespace engine
