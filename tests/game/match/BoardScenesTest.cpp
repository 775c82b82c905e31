// The twelve board scenes as the controller and the automation see them: every line and land of
// the shared geometry, named and grouped, lines tappable through the camera, camera ranges.
#include <string>

#include <glm/geometric.hpp>
#include "core/match/geometry/BoardCatalogue.h"

#include "engine/math/Rotation.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene3d/BoxCollider.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Physics.h"
#include "game/match/BoardFaceRotations.h"
#include "game/match/Trigger.h"
#include "tests/game/match/MatchFixture.h"

namespace {

class BoardScenes : public MatchFixture {};

TEST_F(BoardScenes, EveryBoardHasItsLinesAndLandsInGeometryOrder) {
    for (const std::string& name : geometry::BoardNames()) {
        SCOPED_TRACE(name);
        MakeRoom(1);
        EnterBoard(name);
        const auto board = geometry::BuildBoard(name);
        GameCntrl& game = *Game();
        ASSERT_EQ(game.linesList.size(), board->lines.size());
        ASSERT_EQ(game.landsList.size(), board->lands.size());
        // The number in the board's name is its count of lands: for CubeBoard_54 the text after
        // the underscore is 54, so landsList must hold 54.
        EXPECT_EQ(std::to_string(game.landsList.size()), name.substr(name.find('_') + 1));
        EXPECT_EQ(game.is3dBoard, board->solid);
        // Both limits are negative depths, so the maximum is the one nearer to zero, with the
        // camera closest to the board.
        EXPECT_LT(game.MinCameraDis, game.MaxCameraDis);
        EXPECT_LT(game.MaxCameraDis, 0.0f);
        for (std::size_t i = 0; i < board->lines.size(); ++i) {
            const engine::SceneObject& line = *game.linesList[i];
            // A line's index in linesList, the number in its name and its place in the shared
            // geometry must agree, since LineNumberOf turns a name back into an index: Line7 gives
            // 7.
            EXPECT_EQ(line.name, "Line" + std::to_string(i));
            EXPECT_EQ(GameCntrl::LineNumberOf(line.name), i);
            EXPECT_EQ(line.tag, "Lines");
            EXPECT_NE(line.GetComponent<engine::BoxCollider>(), nullptr);
            const std::string parent = line.Parent()->name;
            if (board->solid) {
                // The group is dereferenced for solid boards alone; on flat ones all lines share
                // the parent Lines. The group's name must also have a rotation for this kind of
                // board, or the face could not be turned to the viewer.
                EXPECT_EQ(parent, board->groups[*board->lines[i].group].name);
                EXPECT_TRUE(board_faces::Rotation(board_faces::KindOf(name), parent).has_value()) << parent;
            } else {
                EXPECT_EQ(parent, "Lines");
            }
        }
        for (std::size_t i = 0; i < board->lands.size(); ++i) {
            EXPECT_EQ(game.landsList[i]->name, "Land" + std::to_string(i));
            // Drawn with back faces culled, so every triangle is wound as a box's outside faces are
            // (its cross product along the land's outward normal).
            const auto* renderer = game.landsList[i]->GetComponent<engine::MeshRenderer>();
            ASSERT_NE(renderer, nullptr);
            EXPECT_TRUE(renderer->backFacesHidden);
            const engine::Mesh& mesh = renderer->GetMesh();
            for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
                const glm::vec3 a = mesh.vertices[mesh.indices[t]].position;
                const glm::vec3 b = mesh.vertices[mesh.indices[t + 1]].position;
                const glm::vec3 c = mesh.vertices[mesh.indices[t + 2]].position;
                // For a = (0,0,0), b = (1,0,0), c = (0,1,0) the cross product is (0,0,1), which
                // agrees with a normal of (0,0,1). Swapping b and c gives (0,0,-1) and fails, and
                // a triangle without area gives 0 and fails too.
                EXPECT_GT(glm::dot(glm::cross(b - a, c - a), mesh.vertices[mesh.indices[t]].normal), 0.0f)
                    << "land " << i << ", triangle " << t / 3;
            }
        }
    }
}

// Turned to show a line's face or edge, the ray through the line's projected centre hits that line.
TEST_F(BoardScenes, TheRayThroughEveryLineHitsItWhenItsFaceIsShown) {
    for (const std::string& name : geometry::BoardNames()) {
        SCOPED_TRACE(name);
        MakeRoom(1);
        EnterBoard(name);
        GameCntrl& game = *Game();
        // No match is started here, so the board is switched on by the test.
        game.board->SetActive(true);
        for (std::size_t i = 0; i < game.linesList.size(); ++i) {
            engine::SceneObject& line = *game.linesList[i];
            // Turn first, measure afterwards: the box centre, its screen point and the ray all
            // have to come from the same pose of the board.
            game.board->transform.SetLocalRotation(
                engine::EulerToQuat(game.GetBoardFaceEdgeQuaternionEuler(line.Parent()->name, false)));
            const glm::vec3 centre = line.GetComponent<engine::BoxCollider>()->WorldBox().center;
            const glm::vec3 screen = game.mainCamera->WorldToScreenPoint(centre);
            const auto hit = engine::Physics::Raycast(
                E(), game.mainCamera->ScreenPointToRay({screen.x, screen.y}), GameCntrl::kRayLength);
            ASSERT_TRUE(hit.has_value()) << line.name;
            // A hit alone is not enough, as another line in front of this one would give one too.
            EXPECT_EQ(hit->collider->Object().name, line.name) << "from " << line.Parent()->name;
        }
    }
}

TEST_F(BoardScenes, TheFaceShownNamesTheLabel) {
    MakeRoom(1);
    EnterBoard("CubeBoard_54");
    StartMatchAllWorth(1);
    auto* trigger = E().FindComponentOfType<Trigger>(true);
    ASSERT_NE(trigger, nullptr);
    // Neighbours in this order differ, so each label has to come from the latest click and cannot
    // be left over from the one before.
    for (std::uint8_t face : {2, 5, 1, 6}) {
        SCOPED_TRACE(static_cast<int>(face));
        Game()->ViewFace_FaceNum_Clicked(face);
        H().Step(2, kFrame);
        EXPECT_EQ(trigger->curFaceName, "Face" + std::to_string(face));
        EXPECT_EQ(trigger->txtFace->GetKeyName(), "Face");
    }
}

}  // namespace
