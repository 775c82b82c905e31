// Every sub-chapter walked from the menu to its end through the input, and every step's target
// rectangle checked against the element it points at.
#include <map>
#include <set>
#include <utility>

#include "core/match/geometry/BoardCatalogue.h"
#include "engine/scene3d/BoxCollider.h"
#include "engine/scene3d/Camera.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/match/GameCntrl.h"
#include "tests/game/tutorial/TutorialFixture.h"

namespace {

// Supplies the walk that both kinds of test here share: a visitor is called for each step while it
// is on screen, before any click that could leave it.
class TutorialWalk : public TutorialFixture {
protected:
    using Visit = std::function<void(std::uint8_t subChapter, std::uint8_t step)>;

    // Opens the chapter's first sub-chapter from the menu and clicks through every step (on the
    // target, or anywhere when the step allows it) until the menu opens again.
    void WalkChapter(std::uint8_t chapter, const Visit& visit) {
        const std::string_view name = CtrlTutorial::kChapterNames[chapter];
        // Only the first sub-chapter is picked in the menu; the clicks then carry the walk through
        // the following ones until the chapter ends.
        const std::string_view first = CtrlTutorial::GetSubChaptersOfChapter(name).front();
        ChooseInMenu(name, first);
        // Bounds the walk, so a tutorial that never reopens its menu fails below instead of
        // hanging the test.
        for (int guard = 0; guard < 200; ++guard) {
            // Must come first: clicks are ignored while a move plays, and a move started by the
            // previous click has to finish before the menu or the next step is looked at.
            WaitWhileSimulating();
            if (Tutorial().MenuShown()) return;
            const std::uint8_t sub = Tutorial().curSubChapter;
            // Holds the row after the one on screen, hence the minus one for the trace and the
            // visitor: a value of 4 means row 3 is being shown.
            const std::uint8_t next = Tutorial().curSubChapterStep;
            SCOPED_TRACE(std::string(CtrlTutorial::kSubChapterNames[sub]) + " step " +
                         std::to_string(next - 1));
            visit(sub, static_cast<std::uint8_t>(next - 1));
            if (!CurrentStep().anywhere) {
                // For a step that wants its target, a tap elsewhere is tried first and must change
                // nothing; the click on the target then has to advance it.
                TapAwayFromTarget();
                ASSERT_EQ(Tutorial().curSubChapterStep, next) << "a tap away from the target advanced";
                ClickTarget();
            } else {
                TapAwayFromTarget();
            }
            // Moving on may change either number. Going from one sub-chapter to the next can leave
            // the step number the same, so the sub-chapter is compared too.
            ASSERT_TRUE(Tutorial().curSubChapter != sub || Tutorial().curSubChapterStep != next)
                << "not advanced";
        }
        FAIL() << "the chapter never ended";
    }
};

TEST_F(TutorialWalk, EverySubChapterRunsEachStepOnceAndEachChapterEndsInItsMenu) {
    OpenTutorial();
    // Collects (sub-chapter, row) pairs over all the chapters, so a row that turns up again in
    // another chapter is caught as well.
    std::set<std::pair<int, int>> seen;
    for (std::uint8_t chapter = 0; chapter < CtrlTutorial::kChapterNames.size(); ++chapter) {
        SCOPED_TRACE(std::string(CtrlTutorial::kChapterNames[chapter]));
        WalkChapter(chapter, [&](std::uint8_t sub, std::uint8_t step) {
            // The insertion reports false for a pair already present. Together with the loop over
            // the scripts at the end, this shows that each row appears exactly once.
            EXPECT_TRUE(seen.insert({sub, step}).second) << "step shown twice";
            const CtrlTutorial::Step& row = CtrlTutorial::Script(sub)[step];
            // The anchors are compared because they hold the script's fractions directly, with no
            // conversion to pixels.
            auto* target = Tutorial().btnTutorialRect->Object().GetComponent<engine::RectTransform>();
            EXPECT_FLOAT_EQ(target->anchorMin.x, row.xMin);
            EXPECT_FLOAT_EQ(target->anchorMax.y, row.yMax);
            EXPECT_EQ(Tutorial().txtDesciption->GetKeyName(), row.key);
            EXPECT_TRUE(Tutorial().highlight->ActiveSelf());
        });
        EXPECT_TRUE(Tutorial().MenuShown());
        EXPECT_EQ(Tutorial().curChapter, chapter);
        // The walk began at the chapter's first sub-chapter, so standing on the last one when the
        // menu opens means it went through to the chapter's end.
        EXPECT_EQ(CtrlTutorial::GetSubChaptersOfChapter(CtrlTutorial::kChapterNames[chapter]).back(),
                  Tutorial().GetCurSubChapterName());
        EXPECT_TRUE(Tutorial().TM_BtnNextSubChapter->Object().ActiveSelf());
        // At the end of a chapter the button for the next sub-chapter stays visible but cannot be
        // pressed.
        EXPECT_FALSE(Tutorial().TM_BtnNextSubChapter->interactable);
    }
    // Goes by the scripts rather than by what was walked, so a sub-chapter that no chapter leads
    // to, or a row that was skipped, is reported by name.
    for (std::uint8_t sub = 0; sub < CtrlTutorial::kSubChapterNames.size(); ++sub) {
        for (std::size_t step = 0; step < CtrlTutorial::Script(sub).size(); ++step)
            EXPECT_TRUE(seen.count({sub, static_cast<int>(step)}))
                << CtrlTutorial::kSubChapterNames[sub] << " " << step;
    }
    ExpectNothingSent();
}

// What each step points at: an element of the scene (its rectangle), or a line or land of the board
// (projected through the board's camera).
const std::map<std::pair<int, int>, const char*> kPointsAt = {
    {{0, 0}, "Tutorial/TutorialCanvas/pnl_quickNaming/Shop"},
    {{0, 1}, "Tutorial/Canvas/pnlMain/HeaderPnl"},
    {{0, 2}, "Tutorial/Canvas/pnlMain/btnGift"},
    {{0, 3}, "Tutorial/Canvas/pnlMain/adsBtn"},
    {{1, 0}, "Tutorial/Canvas/pnlMain/btnProfile"},
    {{1, 1}, "Tutorial/Canvas/mainProfile_Pnl/dataHeader_Pnl"},
    {{1, 2}, "Tutorial/Canvas/mainProfile_Pnl/dataHeader_Pnl/CoinBar"},
    {{1, 3}, "Tutorial/Canvas/mainProfile_Pnl/dataHeader_Pnl/Color1"},
    {{1, 4}, "Tutorial/Canvas/mainProfile_Pnl/cm_colorsMain_Pnl/CM_Material(1)"},
    {{1, 5}, "Tutorial/Canvas/mainProfile_Pnl/cm_colorsMain_Pnl/EditBtn(1)"},
    {{1, 6}, "Tutorial/Canvas/mainProfile_Pnl/co_colorsOwned_Pnl/CO_Owned1"},
    {{1, 7}, "Tutorial/Canvas/mainProfile_Pnl/co_colorsOwned_Pnl/CO_Owned3"},
    {{1, 8}, "Tutorial/Canvas/mainProfile_Pnl/cm_colorsMain_Pnl/CM_Material(1)"},
    {{1, 9}, "Tutorial/Canvas/mainProfile_Pnl/dataHeader_Pnl/PE_EditProfile_Btn"},
    {{1, 11}, "Tutorial/Canvas/mainProfile_Pnl/pe_profileEdit_Pnl/Frames_Btn"},
    {{1, 13}, "Tutorial/Canvas/mainProfile_Pnl/btnBack"},
    {{1, 14}, "Tutorial/Canvas/mainProfile_Pnl/cm_colorsMain_Pnl/btnSave"},
    {{2, 0}, "Tutorial/Canvas/pnlMain/btnShop"},
    {{2, 1}, "Tutorial/Canvas/mainShop_Pnl/MainHeader/PIcons_Btn"},
    {{2, 2}, "Tutorial/Canvas/mainShop_Pnl/PageNumber"},
    {{2, 3}, "Tutorial/Canvas/mainShop_Pnl/Items/Item1"},
    {{2, 4}, "Tutorial/Canvas/mainShop_Pnl/Items/Item1"},
    {{2, 5}, "Tutorial/Canvas/mainShop_Pnl/popupBuyFinal_Pnl/shopBtnFinal"},
    {{2, 6}, "Tutorial/Canvas/mainShop_Pnl/popupBuyFinal_Pnl/btnBuy"},
    {{2, 7}, "Tutorial/Canvas/mainShop_Pnl/MainHeader/PFrames_Btn"},
    {{2, 8}, "Tutorial/Canvas/mainShop_Pnl/btnBack"},
    {{3, 0}, "Tutorial/Canvas/pnlMain/btnLeaderboard"},
    {{3, 1}, "Tutorial/Canvas/mainLeaderboard_Pnl/Players/Player1"},
    {{3, 2}, "Tutorial/Canvas/mainLeaderboard_Pnl/Players/Player1"},
    {{3, 3}, "Tutorial/Canvas/mainLeaderboard_Pnl/PrevSeason_Btn"},
    {{3, 5}, "Tutorial/Canvas/mainLeaderboard_Pnl/AllSeason_Btn"},
    {{3, 7}, "Tutorial/Canvas/mainLeaderboard_Pnl/btnBack"},
    {{4, 0}, "Tutorial/Canvas/pnlMain/CenterMainMenu_Holder/btnNewRoom"},
    {{4, 2}, "Tutorial/Canvas/RC_RoomCriteriaPnl/RC_GameCard_RandomBtn_Holder/btnRandomBoard"},
    {{4, 3}, "Tutorial/Canvas/RC_RoomCriteriaPnl/RC_GameCard_RandomBtn_Holder/GameCard"},
    {{4, 4}, "Tutorial/Canvas/boardShapeSize_Pnl/2D_Btn"},
    {{4, 5}, "Tutorial/Canvas/boardShapeSize_Pnl/BoardShapes/Grid"},
    {{4, 6}, "Tutorial/Canvas/boardShapeSize_Pnl/BoardSizes/Row"},
    {{4, 7}, "Tutorial/Canvas/boardShapeSize_Pnl/btnSaveSearch"},
    {{4, 8}, "Tutorial/Canvas/RC_RoomCriteriaPnl/RC_SubmitSearchBtn"},
    {{5, 0}, "Tutorial/Canvas/RoomMainJoined_Pnl/RoomCards/GameCard"},
    {{5, 1}, "Tutorial/Canvas/RoomMainJoined_Pnl/btnShareRoomID"},
    {{5, 2}, "Tutorial/Canvas/RoomMainJoined_Pnl/PlayersPnl/Slot1"},
    {{5, 3}, "Tutorial/Canvas/RoomMainJoined_Pnl/btnStartGame"},
    {{5, 4}, "Tutorial/Canvas/RoomMainJoined_Pnl/btnLeaveRoom"},
    {{6, 0}, "Tutorial/Canvas/pnlMain/CenterMainMenu_Holder/btnRandomRoom"},
    {{6, 1}, "Tutorial/Canvas/pnlMain/CenterMainMenu_Holder/btnSearchRoom"},
    {{6, 2}, "Tutorial/Canvas/RC_RoomCriteriaPnl/**/SearchBy_Pnl/Scroll View/Viewport/Content/btnRoomId"},
    {{6, 3}, "Tutorial/Canvas/RC_RoomCriteriaPnl/**/RC_RoomIdPnl/RC_RoomId"},
    {{6, 4}, "Tutorial/Canvas/RC_RoomCriteriaPnl/RC_SubmitSearchBtn"},
    {{6, 5},
     "Tutorial/Canvas/RC_RoomCriteriaPnl/**/SearchBy_Pnl/Scroll View/Viewport/Content/btnGameTypeSearch"},
    {{6, 6}, "Tutorial/Canvas/boardShapeSize_Pnl/2D_Btn"},
    {{6, 7}, "Tutorial/Canvas/boardShapeSize_Pnl/BoardShapes/Grid"},
    {{6, 8}, "Tutorial/Canvas/boardShapeSize_Pnl/BoardSizes/Row"},
    {{6, 9}, "Tutorial/Canvas/boardShapeSize_Pnl/btnSaveSearch"},
    {{6, 10}, "Tutorial/Canvas/RLJ_RoomList_JoinRoom_Pnl/Scroll View/Viewport/RL_RoomBtnHolder/1"},
    {{6, 11}, "Tutorial/Canvas/RLJ_RoomList_JoinRoom_Pnl/btnBack"},
    {{7, 0}, "Tutorial/Canvas/pnlMain/CenterMainMenu_Holder/btnVsRobot"},
    {{7, 2}, "Tutorial/Canvas/RC_RoomCriteriaPnl/RC_GameCard_RandomBtn_Holder/btnRandomBoard"},
    {{7, 3}, "Tutorial/Canvas/RC_RoomCriteriaPnl/RC_GameCard_RandomBtn_Holder/GameCard"},
    {{7, 4}, "Tutorial/Canvas/boardShapeSize_Pnl/2D_Btn"},
    {{7, 5}, "Tutorial/Canvas/boardShapeSize_Pnl/BoardShapes/Grid"},
    {{7, 6}, "Tutorial/Canvas/boardShapeSize_Pnl/BoardSizes/Row"},
    {{7, 7}, "Tutorial/Canvas/boardShapeSize_Pnl/btnSaveSearch"},
    {{7, 8}, "Tutorial/Canvas/RC_RoomCriteriaPnl/RC_SubmitSearchBtn"},
    {{8, 0}, "Tutorial/GameCanvas/TopBar/Cards/PlayerCard0"},
    {{8, 1}, "Tutorial/GameCanvas/BottomBar/Timer"},
    {{8, 2}, "Tutorial/GameCanvas/FaceLabel"},
    {{8, 3}, "Tutorial/GameCanvas/BottomBar/Timer"},
    {{8, 4}, "Tutorial/GameCanvas/BottomBar/SurrenderBtn"},
    {{8, 5}, "Tutorial/GameCanvas/BottomBar/ViewFaceBtn"},
    {{8, 6}, "Tutorial/GameCanvas/Emoji/EmojiBtn"},
    {{8, 7}, "Tutorial/GameCanvas/BottomBar/RotationSpeedBtn"},
    {{8, 8}, "Tutorial/GameCanvas/BottomBar/ZoomBtn"},
    {{9, 0}, "Tutorial/gameCtrl_Go/CubeBoard_54/Lands/Land4"},
    {{9, 1}, "Tutorial/gameCtrl_Go/CubeBoard_54/Lands/Land4"},
    {{10, 0}, "Tutorial/gameCtrl_Go/CubeBoard_54/Lands/Land4"},
    {{10, 1}, "Tutorial/gameCtrl_Go/CubeBoard_54/Lands/Land5"},
    {{10, 2}, "Tutorial/gameCtrl_Go/CubeBoard_54/Lands/Land4"},
    {{10, 3}, "Tutorial/gameCtrl_Go/CubeBoard_54/**/Line16"},
    {{10, 4}, "Tutorial/gameCtrl_Go/CubeBoard_54/**/Line16"},
    {{10, 5}, "Tutorial/gameCtrl_Go/CubeBoard_54/**/Line16"},
    {{10, 6}, "Tutorial/gameCtrl_Go/CubeBoard_54/**/Line13"},
    {{10, 7}, "Tutorial/gameCtrl_Go/CubeBoard_54/**/Line9"},
    {{10, 8}, "Tutorial/gameCtrl_Go/CubeBoard_54/**/Line9"},
    {{10, 9}, "Tutorial/gameCtrl_Go/CubeBoard_54/**/Line12"},
    {{10, 10}, "Tutorial/gameCtrl_Go/CubeBoard_54/**/Line12"},
    {{10, 11}, "Tutorial/GameCanvas/TopBar/Cards/PlayerCard0"},
    {{10, 12}, "Tutorial/gameCtrl_Go/CubeBoard_54/**/Line11"},
    {{10, 13}, "Tutorial/gameCtrl_Go/CubeBoard_54/**/Line8"},
    {{10, 14}, "Tutorial/gameCtrl_Go/CubeBoard_54/**/Line8"},
    {{10, 15}, "Tutorial/GameCanvas/TopBar/Cards/PlayerCard0"},
    {{10, 16}, "Tutorial/TutorialCanvas/TutorialBar/TM_MenuBtn"},
};

// A rectangle grown from points. It starts inverted, with min far above max, so the first point
// added sets both corners; with no points it overlaps nothing.
struct Bounds {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
    void Add(glm::vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

// Adds the screen bounds of the thing a step points at, so that they can be compared with the
// target rectangle in the same pixels.
class TutorialTargets : public TutorialWalk {
protected:
    // Tries three sources in turn: the corners of a box collider, the corners of a board land
    // taken from the board's geometry, and otherwise the rectangle of an interface element. The
    // first two are in world space and go through the board's camera; the last is already in
    // screen pixels.
    Bounds ScreenBoundsOf(engine::SceneObject& object) {
        Bounds bounds;
        engine::Camera* camera = Tutorial().Game()->mainCamera;
        if (auto* collider = object.GetComponent<engine::BoxCollider>()) {
            const engine::OrientedBox box = collider->WorldBox();
            // The three low bits choose the sign on each axis: 5 is binary 101 and gives (+, -,
            // +). All eight corners are needed because, once the box is turned, any of them can be
            // the outermost on screen.
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                                     corner & 4 ? 1.0f : -1.0f};
                // The corner offset is scaled in the box's own axes, then rotated, then moved to
                // the centre; another order would misplace the corners of a turned box. The bounds
                // take only x and y of the projected point.
                bounds.Add(glm::vec2(
                    camera->WorldToScreenPoint(box.center + box.rotation * (sign * box.halfExtents))));
            }
            return bounds;
        }
        // Matches a name that begins with "Land" directly under "Lands". The parent's name is
        // needed too, since the holder "Lands" has the same prefix but no number after it.
        if (object.name.rfind("Land", 0) == 0 && object.Parent() != nullptr &&
            object.Parent()->name == "Lands") {
            const auto board = geometry::BuildBoard("CubeBoard_54");
            // The digits after the four letters are the index into the board's lands, so "Land4"
            // reads lands[4]. A name with no digits there would make stoul throw.
            const std::size_t index = std::stoul(object.name.substr(4));
            // The corners are in the board's own space, so the matrix is that of the board, two
            // levels above the land. It brings in the board's current rotation and scale.
            const glm::mat4 toWorld = object.Parent()->Parent()->transform.LocalToWorldMatrix();
            for (const geometry::Vec3& corner : board->lands[index].corners) {
                // The fourth component of 1 makes the matrix apply its translation as well; with 0
                // the corners would miss the board's position.
                const glm::vec4 world =
                    toWorld * glm::vec4(static_cast<float>(corner.x), static_cast<float>(corner.y),
                                        static_cast<float>(corner.z), 1.0f);
                bounds.Add(glm::vec2(camera->WorldToScreenPoint(glm::vec3(world))));
            }
            return bounds;
        }
        engine::Rect rect;
        EXPECT_TRUE(engine::RectTransform::ScreenRectOf(object, rect)) << object.Path();
        // Two opposite corners are enough here, because the rectangle is aligned with the screen.
        bounds.Add({rect.x, rect.y});
        bounds.Add({rect.x + rect.width, rect.y + rect.height});
        return bounds;
    }
};

TEST_F(TutorialTargets, EachStepsTargetCoversTheElementLineOrLandItPointsAt) {
    for (const std::uint8_t language : {std::uint8_t{1}, std::uint8_t{0}}) {
        SCOPED_TRACE(language == 0 ? "Arabic" : "English");
        OpenTutorial(language);
        // Counted afresh for each language, so that rows missed in one cannot be made up for by
        // the other.
        std::size_t checked = 0;
        for (std::uint8_t chapter = 0; chapter < CtrlTutorial::kChapterNames.size(); ++chapter) {
            WalkChapter(chapter, [&](std::uint8_t sub, std::uint8_t step) {
                const auto found = kPointsAt.find({sub, step});
                // Rows with no entry in the table, such as {1, 10} or {3, 4}, are still walked but
                // have no element to compare.
                if (found == kPointsAt.end()) return;
                ++checked;
                engine::SceneObject* object = Ui().Find(found->second);
                // A failure here leaves just this visit; the walk goes on to the next step, so one
                // run can report several missing elements.
                ASSERT_NE(object, nullptr) << found->second;
                EXPECT_TRUE(object->ActiveInHierarchy()) << found->second << " is not on screen";
                const Bounds element = ScreenBoundsOf(*object);
                const engine::Rect target = TargetRect();
                // Any shared area is enough; the element need not lie wholly inside the target.
                // The comparisons are strict, so an element ending at x 100 and a target starting
                // at 100 do not overlap.
                const bool overlap = element.min.x < target.x + target.width && element.max.x > target.x &&
                                     element.min.y < target.y + target.height && element.max.y > target.y;
                // The bounds are divided by the screen's 720 by 1280 pixels, so the message gives
                // fractions that can be set beside the script's own.
                EXPECT_TRUE(overlap) << found->second << " at x " << element.min.x / 720 << "-"
                                     << element.max.x / 720 << " y " << element.min.y / 1280 << "-"
                                     << element.max.y / 1280;
            });
        }
        // With each row shown once, the count matches the table only if all its entries were
        // reached; an entry for a row past the end of a script would leave it short.
        EXPECT_EQ(checked, kPointsAt.size()) << "some listed steps were never shown";
        TearDown();
        SetUp();
    }
}

}  // namespace
