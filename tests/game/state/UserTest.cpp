/*
 * Checks the static state in User, both as the process starts and after ResetToInitialValues has
 * run over changed values. Both tests share ExpectInitialValues, which takes a time window because
 * the two timestamps are set from the clock. SharedVariables is checked apart, through two
 * instances.
 */
#include "game/state/User.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "game/state/SharedVariables.h"

namespace {

// User's fields are static and outlive a test, so they are reset on both sides: before, against
// what earlier tests left, and after, for those that follow.
class UserTest : public ::testing::Test {
protected:
    void SetUp() override { User::ResetToInitialValues(); }
    void TearDown() override { User::ResetToInitialValues(); }
};

void ExpectInitialValues(std::chrono::system_clock::time_point before,
                         std::chrono::system_clock::time_point after) {
    EXPECT_FALSE(User::isGuest);
    EXPECT_TRUE(User::name.empty());
    EXPECT_TRUE(User::password.empty());
    EXPECT_EQ(User::xp_lv.currentTotalXP, 0u);
    EXPECT_EQ(User::xp_lv.level, 1);
    EXPECT_EQ(User::coins, 0u);
    EXPECT_EQ(User::colorsListPay, (std::vector<std::uint16_t>{0}));
    EXPECT_EQ(User::selectedColor, (std::vector<std::uint16_t>{2, 3, 4, 5}));
    EXPECT_EQ(User::adsPoints, 0);
    // The timestamps have no fixed expected value; they must lie between the two times, ends
    // included.
    EXPECT_GE(User::lastLogin, before);
    EXPECT_LE(User::lastLogin, after);
    EXPECT_GE(User::lastAdsShown, before);
    EXPECT_LE(User::lastAdsShown, after);
    EXPECT_EQ(User::iconTagValueSelected, 0);
    EXPECT_EQ(User::frameTagValueSelected, 0);
    EXPECT_EQ(User::iconsValueListPayed, (std::vector<std::uint16_t>{0}));
    EXPECT_EQ(User::framesValueListPayed, (std::vector<std::uint16_t>{0}));
    EXPECT_EQ(User::gameBotLevel, 0);
    EXPECT_EQ(User::whosTurnID, 0);
    EXPECT_EQ(User::room, Room(0, 0, 0, 0, 0, 0, 0, "", 30, 1, 1));
    EXPECT_TRUE(User::playersList.empty());
}

TEST(UserStart, ProcessStartsWithTheInitialValues) {
    // Runs before any fixture resets the state when this test runs alone (as under ctest).
    const auto now = std::chrono::system_clock::now();
    // The timestamps were set at some moment before this test began, so the window reaches back a
    // day from now.
    ExpectInitialValues(now - std::chrono::hours(24), now);
}

TEST_F(UserTest, ResetRestoresEveryInitialValue) {
    User::isGuest = true;
    User::name = "Nadia";
    User::password = "ABCDEF";
    User::xp_lv.UpdateCurrentLevelXP(5000);
    User::coins = 77;
    User::colorsListPay = {0, 4, 9};
    User::selectedColor = {9, 8, 7, 6};
    User::adsPoints = 3;
    // A hundred hours back puts both timestamps well before the window used below, so a reset that
    // skipped them would fail.
    User::lastLogin -= std::chrono::hours(100);
    User::lastAdsShown -= std::chrono::hours(100);
    User::iconTagValueSelected = 4;
    User::frameTagValueSelected = 2;
    User::iconsValueListPayed = {0, 4};
    User::framesValueListPayed = {0, 2};
    User::gameBotLevel = 2;
    User::whosTurnID = 12;
    User::room = Room(5, 1, 1, 2, 4, 0, 12, "Nadia", 15, -3, 3);
    User::playersList.Add(Player(12, "Nadia", 3, 40, {}, {}));

    // Must be read before the reset, as it is the lower end of the window; the upper end is read
    // after it.
    const auto before = std::chrono::system_clock::now();
    User::ResetToInitialValues();
    ExpectInitialValues(before, std::chrono::system_clock::now());
}

TEST(SharedVariables, EveryInstanceCarriesTheSameConstants) {
    const SharedVariables first;
    const SharedVariables second;
    EXPECT_EQ(first.adsWaitingTime_Minutes, 1);
    EXPECT_EQ(first.adsPointMax, 10);
    EXPECT_EQ(second.adsWaitingTime_Minutes, 1);
    EXPECT_EQ(second.adsPointMax, 10);
}

}  // namespace
