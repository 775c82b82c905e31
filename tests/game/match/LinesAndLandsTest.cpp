// Picking a line with two taps through the camera, and taken lines and captured lands with their
// scores, gains and sounds.
#include <string>

#include "core/net/wire/MessageReader.h"
#include "engine/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene3d/BoxCollider.h"
#include "engine/scene3d/Camera.h"
#include "game/match/GamePlayerCardCtrl.h"
#include "game/profile/ListMenu.h"
#include "tests/game/match/MatchFixture.h"

namespace {

class LinesAndLands : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        MakeRoom(1);
        EnterBoard("SquareBoard_9");
    }
    // Projects the centre of the line's collider, so a tap lands on the line wherever the camera
    // has placed the board.
    glm::vec2 ScreenPointOf(std::uint16_t line) {
        const glm::vec3 centre =
            Game()->linesList[line]->GetComponent<engine::BoxCollider>()->WorldBox().center;
        return glm::vec2(Game()->mainCamera->WorldToScreenPoint(centre));
    }
    // Press and release get a frame each so that the game sees both, and they share one point so
    // that the touch does not move like a drag.
    void Tap(glm::vec2 at) {
        H().Input().InjectTouchBegin(1, at);
        H().Step(1, kFrame);
        H().Input().InjectTouchEnd(1, at);
        H().Step(1, kFrame);
    }
    void TapLine(std::uint16_t line) { Tap(ScreenPointOf(line)); }
    std::string MaterialOf(engine::SceneObject& object) {
        return object.GetComponent<engine::MeshRenderer>()->material.name;
    }
    std::vector<std::uint16_t> LinesSent() {
        std::vector<std::uint16_t> lines;
        for (const auto& request : RequestTagsAndPayloads()) {
            // Skips other requests, such as the G_Ready sent on entering the board, whose payloads
            // are not line numbers.
            if (request.tag != TagValue(Tags::Message::G_lineSelected)) continue;
            wire::MessageReader reader(request.payload);
            lines.push_back(protocol::Decode<protocol::LineSelectedRequest>(reader).lineNum);
        }
        return lines;
    }
    std::vector<RecordingServer::Request> RequestTagsAndPayloads() {
        // Called for its settling wait alone, its result dropped. Without the wait a line still on
        // its way would be missed, and checks that nothing was sent would pass too early.
        RequestTags();
        return server->Requests();
    }
};

TEST_F(LinesAndLands, TwoTapsOnALineSendItOnceAndAThirdWaitsForTheReply) {
    StartMatchAllWorth(1);
    TapLine(7);
    EXPECT_EQ(Game()->LineSelected, Game()->linesList[7]);
    EXPECT_EQ(MaterialOf(*Game()->linesList[7]), "M001_LineHighlighted");
    EXPECT_TRUE(LinesSent().empty());
    TapLine(7);
    // The second tap has sent the line and no reply has come, so this tap must add nothing to the
    // list.
    TapLine(7);
    EXPECT_EQ(LinesSent(), std::vector<std::uint16_t>{7});
    EXPECT_EQ(Game()->LineSelected, Game()->linesList[7]);

    // Refused: the highlight stays and the next tap sends again.
    LineArrives(me, me, 0, {}, protocol::MatchStatus::Refused);
    TapLine(7);
    EXPECT_EQ(LinesSent(), (std::vector<std::uint16_t>{7, 7}));
}

TEST_F(LinesAndLands, AnotherLineMovesTheHighlight) {
    StartMatchAllWorth(1);
    TapLine(3);
    TapLine(4);
    EXPECT_EQ(Game()->LineSelected, Game()->linesList[4]);
    EXPECT_EQ(MaterialOf(*Game()->linesList[3]), "M000_LineFree");
    EXPECT_EQ(Played("Line"), 2u);
    EXPECT_TRUE(LinesSent().empty());
}

TEST_F(LinesAndLands, TapsAreIgnoredOnAnotherTurnAndOnTakenLines) {
    StartMatchAllWorth(1);
    LineArrives(Other(1), Other(1), 5, {});
    TapLine(6);
    EXPECT_EQ(Game()->LineSelected, nullptr);
    LineArrives(Other(1), me, 6, {});
    TapLine(5);
    TapLine(5);
    EXPECT_EQ(Game()->LineSelected, nullptr);
    EXPECT_TRUE(Logged("no line hited!"));
    EXPECT_TRUE(LinesSent().empty());
    // The ignored taps must not highlight the line either; it keeps its owner's colour.
    EXPECT_EQ(MaterialOf(*Game()->linesList[5]),
              Game()->listMenu->GetMaterialLine(User::playersList.At(Other(1)).colorInRoom).name);
}

TEST_F(LinesAndLands, CapturesScoreTheirSumWithTheSoundOfItsSign) {
    struct Case {
        const char* name;
        std::vector<std::int8_t> values;  // of lands 0 and 1
        int gain;
        const char* sound;
        const char* shown;
    };
    // The sound follows the sum and not the single lands: 3 - 2 = 1 plays the plus sound. A sum of
    // 0 counts with the losses and shows "0" without a sign.
    for (const Case& row : {Case{"3 and -2", {3, -2}, 1, "LandScorePlus", "+1"},
                            Case{"-1 and 1", {-1, 1}, 0, "LandScoreMinus", "0"},
                            Case{"-3 and -2", {-3, -2}, -5, "LandScoreMinus", "-5"}}) {
        SCOPED_TRACE(row.name);
        // A new room has new players, so the score after one capture equals that capture's gain.
        MakeRoom(1);
        EnterBoard("SquareBoard_9");
        std::vector<std::int8_t> values(9, 1);
        values[0] = row.values[0];
        values[1] = row.values[1];
        StartMatch(values);
        // Drops the sounds of the countdown and of earlier rows, so the counts below cover this
        // capture only.
        H().Platform().FakeAudio().ClearRecords();
        LineArrives(Other(1), Other(1), 4, {0, 1});
        EXPECT_EQ(User::playersList.At(Other(1)).scoreInRoom, row.gain);
        EXPECT_EQ(Played(row.sound), 1u);
        // The score sound replaces the usual line sound when lands are captured.
        EXPECT_EQ(Played("Line"), 0u);
        auto* card = Game()->playerInfoList.at(Other(1))->GetComponent<GamePlayerCardCtrl>();
        EXPECT_TRUE(card->landScoreGained->Object().ActiveSelf());
        EXPECT_EQ(card->landScoreGained->keyNameCompineExtraText.value_or(""), row.shown);
        EXPECT_EQ(card->landScore->keyNameCompineExtraText.value_or(""), std::to_string(row.gain));
        const std::string land =
            Game()->listMenu->GetMaterialLand(User::playersList.At(Other(1)).colorInRoom).name;
        EXPECT_EQ(MaterialOf(*Game()->landsList[0]), land);
        EXPECT_EQ(MaterialOf(*Game()->landsList[1]), land);
        // Land 2 was not captured and still shows its value, the 1 that filled the list.
        EXPECT_EQ(MaterialOf(*Game()->landsList[2]), "LS+1");
        // The gain is shown for about two seconds only, while the total on the card stays.
        H().StepSeconds(2.1, kFrame);
        EXPECT_FALSE(card->landScoreGained->Object().ActiveSelf());
    }
}

TEST_F(LinesAndLands, LandValuesShowByTheirPictures) {
    StartMatch({1, 2, 3, -1, -2, -3, 1, 2, 3});
    const char* expected[] = {"LS+1", "LS+2", "LS+3", "LS-1", "LS-2", "LS-3", "LS+1", "LS+2", "LS+3"};
    for (std::size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(MaterialOf(*Game()->landsList[i]), expected[i]);
    }
}

TEST_F(LinesAndLands, FormZeroMakesEveryCaptureWorthOnePerLand) {
    // This form carries no values, so the two captured lands must count 1 each, 2 in all.
    Deliver(protocol::StartNotice{protocol::StartForm::EveryLandOne, {}});
    H().StepSeconds(4.1, kFrame);
    LineArrives(me, me, 4, {0, 1});
    EXPECT_EQ(User::playersList.At(me).scoreInRoom, 2);
}

}  // namespace
