// The board view on a 1080 x 1920 screen: drag threshold and rotation, the screen bands, pinch
// zoom, face buttons and the automatic turn toward another player's line.
#include <cmath>
#include <string>

#include "engine/Input.h"
#include "engine/math/Rotation.h"
#include "engine/scene3d/BoxCollider.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/Slider.h"
#include "game/shell/PageNumberCtrl.h"
#include "tests/game/match/MatchFixture.h"

namespace {

class BoardView : public MatchFixture {
protected:
    // Replaces the inherited SetUp without calling it, so that the screen is 1080 x 1920; the
    // pixel figures in the tests depend on that size.
    void SetUp() override {
        Start({1080, 1920});
        MakeRoom(1);
    }
    void Enter(const std::string& board) {
        EnterBoard(board);
        StartMatchAllWorth(1);
        // Start from no rotation, so TurnedDegrees measures only what the test itself turns.
        Game()->board->transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
    // One finger from `from` to `to` in even steps, then released.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 30) {
        // Press, intermediate positions and release each get a frame of their own, so the game
        // sees them one after another.
        H().Input().InjectTouchBegin(1, from);
        H().Step(1, kFrame);
        for (int i = 1; i <= steps; ++i) {
            H().Input().InjectTouchMove(
                1, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            H().Step(1, kFrame);
        }
        H().Input().InjectTouchEnd(1, to);
        H().Step(1, kFrame);
    }
    // The angle from the unrotated pose, without direction and at most 180: a full turn reads as
    // 0.
    float TurnedDegrees() {
        return engine::AngleBetween(Game()->board->transform.LocalRotation(), glm::quat(1, 0, 0, 0));
    }
};

TEST_F(BoardView, ThirtyPixelsIsATapAndMoreIsADrag) {
    Enter("CubeBoard_54");
    // (1080 + 1920) / 2 = 1500, the swipe length that makes a full turn.
    EXPECT_EQ(Game()->AverageScreenSize(), 1500);
    const glm::vec3 centre = Game()->linesList[8]->GetComponent<engine::BoxCollider>()->WorldBox().center;
    const glm::vec2 at(Game()->mainCamera->WorldToScreenPoint(centre));
    // Three steps of 10 pixels end exactly on the threshold, which still counts as a tap and
    // selects the line.
    Drag(at, at + glm::vec2(0, 30), 3);
    EXPECT_EQ(Game()->LineSelected, Game()->linesList[8]);
    EXPECT_LT(TurnedDegrees(), 0.01f);

    Game()->LineSelected = nullptr;
    // One pixel more crosses the threshold. Even if only the last step of about 10.3 pixels turns
    // the board, that is 10.3 * 360 / 1500, about 2.5 degrees, above the 1 checked.
    Drag(at, at + glm::vec2(0, 31), 3);
    EXPECT_EQ(Game()->LineSelected, nullptr);
    EXPECT_GT(TurnedDegrees(), 1.0f);
}

TEST_F(BoardView, ASwipeOfTheAverageScreenSizeTurnsAFullTurn) {
    Enter("CubeBoard_54");
    // Steps of 37.5 pixels: the first already passes the drag threshold, so no movement is lost.
    Drag({540, 500}, {540, 1250}, 20);
    // 750 of 1500 pixels is half a turn. At 180 degrees the axis may come out with either sign,
    // hence the absolute value below.
    EXPECT_NEAR(TurnedDegrees(), 180.0f, 0.5f);
    const glm::vec3 axis = glm::axis(Game()->board->transform.LocalRotation());
    EXPECT_NEAR(std::abs(axis.x), 1.0f, 1e-3f);
    // The second half turn adds to the first and brings the board back to its start.
    Drag({540, 500}, {540, 1250}, 20);
    EXPECT_LT(TurnedDegrees(), 0.5f);
}

TEST_F(BoardView, MovesInTheTopAndBottomBandsAreIgnored) {
    Enter("CubeBoard_54");
    // y grows upwards: 0.85 * 1920 = 1632 and 0.2 * 1920 = 384, so both drags stay inside their
    // band from start to end.
    Drag({200, 1700}, {900, 1800});  // above 0.85 of 1920
    Drag({200, 100}, {900, 350});    // below 0.2 of 1920
    EXPECT_LT(TurnedDegrees(), 0.01f);
    Drag({200, 1000}, {700, 1000});
    EXPECT_GT(TurnedDegrees(), 10.0f);
}

TEST_F(BoardView, FlatBoardsDoNotTurn) {
    Enter("SquareBoard_25");
    Drag({200, 1000}, {900, 1200});
    EXPECT_LT(TurnedDegrees(), 0.01f);
    EXPECT_FALSE(Game()->ViewFace_IconBtn->ActiveSelf());
    EXPECT_TRUE(Game()->zoomInOut_IconBtn->ActiveSelf());
}

TEST_F(BoardView, SpreadingTwoFingersMovesTheCameraCloser) {
    Enter("CubeBoard_54");
    ASSERT_LT(Game()->MaxCameraDis, 0.0f);
    const float before = Game()->CameraDepth();
    H().Input().InjectTouchBegin(1, {440, 900});
    H().Input().InjectTouchBegin(2, {640, 900});
    H().Step(1, kFrame);
    for (int i = 1; i <= 10; ++i) {
        // The gap between the fingers is 200 + 40 * i, so it grows from 200 to 600 pixels.
        H().Input().InjectTouchMove(1, {440.0f - 20.0f * static_cast<float>(i), 900});
        H().Input().InjectTouchMove(2, {640.0f + 20.0f * static_cast<float>(i), 900});
        H().Step(1, kFrame);
    }
    const float closer = Game()->CameraDepth();
    // Depths are negative, so a closer camera has the greater value, and MaxCameraDis caps it.
    EXPECT_GT(closer, before);
    EXPECT_LE(closer, Game()->MaxCameraDis);
    EXPECT_FLOAT_EQ(Game()->zoomInOutSlider->Value(), closer);
    for (int i = 9; i >= -10; --i) {
        H().Input().InjectTouchMove(1, {440.0f - 20.0f * static_cast<float>(i), 900});
        H().Input().InjectTouchMove(2, {640.0f + 20.0f * static_cast<float>(i), 900});
        H().Step(1, kFrame);
    }
    EXPECT_LT(Game()->CameraDepth(), before);
    EXPECT_GE(Game()->CameraDepth(), Game()->MinCameraDis);
}

TEST_F(BoardView, FaceButtonsShowTheirFaceAtOnce) {
    struct Case {
        const char* board;
        std::size_t buttons;
        std::uint8_t face;
        glm::vec3 rotation;
    };
    for (const Case& row :
         {Case{"CubeBoard_54", 6, 5, {270, 0, 0}}, Case{"PyramideBoard_36", 4, 4, {110, 0, 0}},
          Case{"ShedBoard_81", 9, 7, {0, 90, -45}}}) {
        SCOPED_TRACE(row.board);
        Enter(row.board);
        EXPECT_EQ(Game()->GetBoardFacesQuantity(), row.buttons);
        EXPECT_EQ(Game()->viewFace_PageNumCtrl->Object().ChildCount(), row.buttons);
        // Set by hand so that the click has something to cancel: a pending automatic turn could
        // otherwise pull the board off the chosen face in later frames.
        Game()->needsAutoRotateToSelectedLine = true;
        Game()->ViewFace_FaceNum_Clicked(row.face);
        EXPECT_FALSE(Game()->needsAutoRotateToSelectedLine);
        // No frame is stepped after the click, so the rotation must already be complete.
        EXPECT_LT(
            engine::AngleBetween(Game()->board->transform.LocalRotation(), engine::EulerToQuat(row.rotation)),
            0.01f);
    }
    // An unknown face gives 999 in each component when the flag is true, a marker that has to be
    // tested for before it is used as a rotation; with false it gives plain zero angles.
    EXPECT_EQ(Game()->GetBoardFaceEdgeQuaternionEuler("Face10", true), glm::vec3(999.0f));
    EXPECT_EQ(Game()->GetBoardFaceEdgeQuaternionEuler("Face10", false), glm::vec3(0.0f));
}

TEST_F(BoardView, AnOpponentsLineTurnsTheBoardOnlyWhenItsFaceIsAway) {
    Enter("CubeBoard_54");
    // Line 8 lies on Face1, which is shown.
    LineArrives(Other(1), me, 8, {});
    EXPECT_FALSE(Game()->needsAutoRotateToSelectedLine);
    // A line of the back face (Face3).
    std::uint16_t back = 0;
    for (std::size_t i = 0; i < Game()->linesList.size(); ++i) {
        if (Game()->linesList[i]->Parent()->name == "Face3") back = static_cast<std::uint16_t>(i);
    }
    ASSERT_NE(back, 0);
    LineArrives(Other(1), me, back, {});
    EXPECT_TRUE(Game()->needsAutoRotateToSelectedLine);
    // 180 degrees at 255 a second: under a second, and not in half of it.
    H().StepSeconds(0.5, 0.05);
    // 0.5 s * 255 = 127.5 degrees, short of 180. With 0.3 s more, up to 204 degrees are possible,
    // so by then the back face has been reached.
    EXPECT_TRUE(Game()->needsAutoRotateToSelectedLine);
    H().StepSeconds(0.3, 0.05);
    EXPECT_LT(
        engine::AngleBetween(Game()->board->transform.LocalRotation(), engine::EulerToQuat({0, 180, 0})),
        3.01f);
    H().Step(1, 0.05);
    EXPECT_FALSE(Game()->needsAutoRotateToSelectedLine);
    // The local player's own lines never turn the board.
    LineArrives(me, me, 8, {});
    EXPECT_FALSE(Game()->needsAutoRotateToSelectedLine);
}

TEST_F(BoardView, PanelsOpenOneAtATime) {
    Enter("CubeBoard_54");
    Game()->ZoomInOut_IconBtn_Clicked();
    EXPECT_TRUE(Game()->zoomInOutPnl->ActiveSelf());
    Game()->ViewFace_IconBtn_Clicked();
    EXPECT_FALSE(Game()->zoomInOutPnl->ActiveSelf());
    EXPECT_TRUE(Game()->viewFacesPnl->ActiveSelf());
    // The same button closes its panel when that panel is open.
    Game()->ViewFace_IconBtn_Clicked();
    EXPECT_FALSE(Game()->viewFacesPnl->ActiveSelf());
}

}  // namespace
