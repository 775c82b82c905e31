/*
 * Pins which constructor argument fills which Room field, then relies on that order: the later
 * tests build an expected Room and compare it with == to check the default room, LeaveRoomMe and
 * UpdateLeader.
 */
#include "game/state/Room.h"

#include <gtest/gtest.h>

namespace {

TEST(Room, ConstructorTakesTheLeaderBeforeTheTimer) {
    const Room room(41, 4, 2, 3, 4, 1, 17, "Sami", 45, -3, 2);
    EXPECT_EQ(room.ID, 41);
    EXPECT_EQ(room.boardShapeIndx, 4);
    EXPECT_EQ(room.boardSizeIndx, 2);
    EXPECT_EQ(room.playerNum, 3);
    EXPECT_EQ(room.maxPlayersNum, 4);
    EXPECT_EQ(room.status, 1);
    EXPECT_EQ(room.leaderID, 17);
    EXPECT_EQ(room.leaderName, "Sami");
    EXPECT_EQ(room.timer, 45);
    EXPECT_EQ(room.minLandScore, -3);
    EXPECT_EQ(room.maxLandScore, 2);
}

TEST(Room, NoRoomHasZeroNumbersAThirtySecondTurnAndLandValuesOne) {
    const Room none;
    EXPECT_EQ(none, Room(0, 0, 0, 0, 0, 0, 0, "", 30, 1, 1));
}

TEST(Room, LeaveRoomMeClearsEveryFieldToNoRoom) {
    Room room(41, 5, 1, 3, 4, 2, 17, "Sami", 10, -2, 3);
    // All eleven arguments above differ from the default room's values, so a field this call left
    // alone would still hold its old number or name.
    room.LeaveRoomMe();
    EXPECT_EQ(room, Room());
    EXPECT_TRUE(room.leaderName.empty());
    EXPECT_EQ(room.timer, 30);
    EXPECT_EQ(room.minLandScore, 1);
    EXPECT_EQ(room.maxLandScore, 1);
}

TEST(Room, UpdateLeaderChangesOnlyTheLeader) {
    Room room(41, 5, 1, 3, 4, 0, 17, "Sami", 10, -2, 3);
    room.UpdateLeader(22, "Lina");
    EXPECT_EQ(room, Room(41, 5, 1, 3, 4, 0, 22, "Lina", 10, -2, 3));
}

}  // namespace
