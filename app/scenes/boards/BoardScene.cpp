/*
 * Turns the geometry of a named board into live objects and wires them to the match controller.
 * Materials come first, then the camera distance is worked out from the board's extent, then the
 * lines, lands and face markers are built, and last the trigger, the controller and the interface.
 * The object lists follow the order of the geometry's own lists, so an index means the same line
 * or land on both sides. The controller stays inactive until its fields are filled and the
 * interface exists.
 */
#include "app/scenes/boards/BoardScene.h"

#include <cmath>
#include <map>
#include <string>

#include "app/scenes/ColorSwatchRig.h"
#include "app/scenes/boards/BoardMeshes.h"
#include "app/scenes/match/MatchHud.h"
#include "core/match/geometry/BoardCatalogue.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/base/Log.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene3d/BoxCollider.h"
#include "engine/scene3d/Camera.h"
#include "game/match/CtrLinesLandsColorTextures.h"
#include "game/match/GameCntrl.h"
#include "game/match/LandValue.h"
#include "game/match/MessageMngGame.h"
#include "game/match/Trigger.h"
#include "game/profile/ListMenu.h"
#include "game/profile/ProfileIconsFramesListMenu.h"

namespace {

using engine::SceneObject;

// Parts of the screen the board may use: the top and bottom bands hold the interface.
constexpr float kUsableHeight = 0.62f;
// The share is taken of the half-angle's tangent and not of the angle, because distance across the
// screen grows with the tangent.
constexpr float kUsableWidth = 0.94f;
constexpr float kFieldOfView = 60.0f;
constexpr float kReferenceAspect = 720.0f / 1280.0f;
// Degrees, applied on top of the rotation that brings Face1 to the front.
constexpr glm::vec3 kOpeningTilt{-15.0f, 30.0f, -5.0f};
// The face trigger's side: it reaches the marker and the lines around the centre of the face in front.
constexpr float kTriggerSize = 1.2f;

// Camera z positions. The camera stands on the negative side of the board, so max is the nearest
// point and min the farthest. RangeFor overwrites both defaults.
struct CameraRange {
    float min = -18.0f;
    float max = -8.0f;
};

// The opening depth shows the whole board inside the free band; the range reaches a little closer
// and more than twice as far.
CameraRange RangeFor(const geometry::Board& board) {
    // tan 30° is about 0.577, so the usable half-height at distance 1 is about 0.358 and the
    // usable half-width about 0.305. On this portrait shape the width is the tighter limit.
    const float tanHalfV = std::tan(glm::radians(kFieldOfView * 0.5f)) * kUsableHeight;
    const float tanHalfH = std::tan(glm::radians(kFieldOfView * 0.5f)) * kReferenceAspect * kUsableWidth;
    float depth = 0.0f;
    if (board.solid) {
        // A solid board can be turned any way, so it is measured as a sphere around the origin
        // that reaches its farthest corner.
        float radius = 0.0f;
        for (const geometry::Land& land : board.lands) {
            for (const geometry::Vec3& corner : land.corners)
                radius = std::max(radius, glm::length(board_meshes::ToGlm(corner)));
        }
        // The line of sight that just touches a sphere meets its radius at a right angle, hence
        // the sine and not the tangent. With 0.305 as the smaller tangent the depth is about 3.4
        // times the radius.
        depth = radius / std::sin(std::atan(std::min(tanHalfH, tanHalfV)));
    } else {
        float halfWidth = 0.0f;
        float halfHeight = 0.0f;
        for (const geometry::Land& land : board.lands) {
            for (const geometry::Vec3& corner : land.corners) {
                halfWidth = std::max(halfWidth, static_cast<float>(std::abs(corner.x)));
                halfHeight = std::max(halfHeight, static_cast<float>(std::abs(corner.y)));
            }
        }
        // Each half-extent asks for its own distance and the larger one wins, so both fit. A board
        // reaching 2 units each way needs 2 / 0.305, about 6.55, plus the 0.5 margin. The extents
        // are measured from the origin, so an off-centre board is treated as if it reached equally
        // far on both sides.
        depth = std::max(halfWidth / tanHalfH, halfHeight / tanHalfV) + 0.5f;
    }
    // The opening depth is max - 0.1 (max - min).
    const float opening = -depth;
    CameraRange range;
    range.max = opening * 0.85f;
    // Solves the opening formula for min. With a depth of 10, opening is -10, max is -8.5 and min
    // is (-10 + 7.65) / 0.1 = -23.5; going back, -8.5 - 0.1 * 15 gives -10 again.
    range.min = (opening - 0.9f * range.max) / 0.1f;
    return range;
}

// Lines are closed bars and lands are seen from outside the board (flat boards never turn): the
// faces turned away are not drawn.
void AddMesh(SceneObject& object, engine::Mesh mesh, const engine::Material& material) {
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.material = material;
    renderer.backFacesHidden = true;
}

}  // namespace

// An unknown name returns before anything is created, so the scene is left as it was. The returned
// pointers refer to objects owned by the scene.
BoardRig BuildBoardRig(engine::Scene& scene, std::string_view boardName, SceneObject* holder,
                       std::string hudCanvasName, MatchHudPlace hudPlace) {
    const std::optional<geometry::Board> built = geometry::BuildBoard(boardName);
    if (!built) {
        engine::Log::Error("BuildBoardScene: no board named " + std::string(boardName));
        return {};
    }
    // Refers into the local optional, so nothing that outlives this call may keep a reference to
    // it.
    const geometry::Board& geometryBoard = *built;
    const auto create = [&scene, holder](std::string name) -> SceneObject& {
        return holder != nullptr ? holder->CreateChild(std::move(name)) : scene.CreateObject(std::move(name));
    };

    SceneObject& managers = create("MatchManagers");
    // Created before the pieces because the starting materials of lines and lands are taken from
    // it.
    auto& listMenu = managers.AddComponent<ListMenu>();
    managers.AddComponent<ProfileIconsFramesListMenu>();
    auto& messages = managers.CreateChild("MessageMngGame").AddComponent<MessageMngGame>();
    CtrLinesLandsColorTextures& swatches = AddColorSwatchRig(managers);

    const CameraRange range = RangeFor(geometryBoard);
    SceneObject& cameraObject = create("Main Camera");
    // Starts at the near end of the range; the controller receives the same two limits further
    // down.
    cameraObject.transform.SetLocalPosition({0.0f, 0.0f, range.max});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.nearClip = 0.3f;
    camera.farClip = 200.0f;
    // The backdrop behind the board: a clear colour costs the software rasteriser next to nothing,
    // a screen-filling mesh a whole frame of fragments.
    camera.background = engine::Color::FromBytes(33, 37, 52);

    SceneObject& board = create(std::string(boardName));
    // Kept in the order of the geometry's groups, because a line names its group by index.
    std::vector<SceneObject*> groups;
    for (const geometry::Group& group : geometryBoard.groups)
        groups.push_back(&board.CreateChild(group.name));
    SceneObject* flatLines = geometryBoard.solid ? nullptr : &board.CreateChild("Lines");

    const engine::Material& freeLine = listMenu.GetMaterialLine_Default(0);
    std::vector<SceneObject*> lines;
    for (std::size_t i = 0; i < geometryBoard.lines.size(); ++i) {
        const geometry::Line& line = geometryBoard.lines[i];
        // A valid group wins, then the shared "Lines" object of a flat board, then the board
        // itself, so a line on a solid board without a group still gets a parent.
        SceneObject* parent = flatLines;
        if (line.group && *line.group < groups.size()) parent = groups[*line.group];
        if (parent == nullptr) parent = &board;
        SceneObject& object = parent->CreateChild("Line" + std::to_string(i));
        object.tag = "Lines";
        const board_meshes::LinePlacement placement = board_meshes::PlaceLine(geometryBoard, line);
        // No transform is set on the group objects, so a placement in board space serves as the
        // local position under any of these parents.
        object.transform.SetLocalPosition(placement.position);
        object.transform.SetLocalRotation(placement.rotation);
        // The bar is longer than its line by one bar width, so it runs 0.0375 past each corner and
        // bars that meet there leave no notch.
        AddMesh(object,
                engine::Mesh::Box({placement.length + board_meshes::kLineWidth, board_meshes::kLineWidth,
                                   board_meshes::kLineWidth}),
                freeLine);
        auto& collider = object.AddComponent<engine::BoxCollider>();
        // Thicker than the visible bar (0.3 against 0.075) to be easier to hit, and shorter than
        // the line: a line of length 1 leaves 0.1 free at each end, where other lines meet it.
        collider.size = {placement.length * board_meshes::kColliderLengthFraction,
                         board_meshes::kColliderThickness, board_meshes::kColliderThickness};
        // The position in this list is the line's number, so no line may be skipped or reordered.
        lines.push_back(&object);
    }

    SceneObject& landsRoot = board.CreateChild("Lands");
    const engine::Material& landOne = listMenu.LandScoreMaterial(1);
    std::vector<SceneObject*> lands;
    for (std::size_t i = 0; i < geometryBoard.lands.size(); ++i) {
        const geometry::Land& land = geometryBoard.lands[i];
        SceneObject& object = landsRoot.CreateChild("Land" + std::to_string(i));
        // The land's mesh is built around this same centre, so position and mesh must change
        // together.
        object.transform.SetLocalPosition(board_meshes::LandCentre(land));
        AddMesh(object, board_meshes::LandMesh(geometryBoard, i), landOne);
        object.AddComponent<LandValue>();
        lands.push_back(&object);
    }

    // One marker at the centre of each face, for the face trigger; markers are triggers themselves,
    // so taps pass through them to the lines.
    SceneObject& markers = board.CreateChild("FaceMarkers");
    // For each group index, the sum of its lines' midpoints and how many were added. An entry
    // appears only when a line is added, so the count is at least 1 when the sum is divided.
    std::map<std::uint16_t, std::pair<glm::vec3, int>> faceCentres;
    for (const geometry::Line& line : geometryBoard.lines) {
        // Groups whose name does not begin with "Face" get no marker.
        if (!line.group || geometryBoard.groups[*line.group].name.rfind("Face", 0) != 0) continue;
        auto& [sum, count] = faceCentres[*line.group];
        sum += (board_meshes::ToGlm(line.from) + board_meshes::ToGlm(line.to)) * 0.5f;
        ++count;
    }
    // Stays in use when the board has no Face1 marker.
    glm::vec3 triggerAt(0.0f, 0.0f, -0.5f);
    for (const auto& [groupIndex, centre] : faceCentres) {
        const geometry::Group& group = geometryBoard.groups[groupIndex];
        SceneObject& marker = markers.CreateChild(group.name);
        marker.tag = "BoardFaceTrigger";
        const glm::vec3 position = centre.first / static_cast<float>(centre.second);
        marker.transform.SetLocalPosition(position);
        auto& collider = marker.AddComponent<engine::BoxCollider>();
        collider.size = glm::vec3(0.2f);
        collider.isTrigger = true;
        if (group.name == "Face1") {
            // Turns the marker's place by Face1's rotation alone, without the opening tilt, which
            // gives the spot where the marker lies when that face is squarely in front.
            triggerAt = engine::EulerToQuat({static_cast<float>(group.rotation.x),
                                             static_cast<float>(group.rotation.y),
                                             static_cast<float>(group.rotation.z)}) *
                        position;
        }
    }

    // Solid boards open turned a little away from their first face, so they read as solids.
    if (geometryBoard.solid) {
        for (const geometry::Group& group : geometryBoard.groups) {
            if (group.name != "Face1") continue;
            const glm::quat face = engine::EulerToQuat({static_cast<float>(group.rotation.x),
                                                        static_cast<float>(group.rotation.y),
                                                        static_cast<float>(group.rotation.z)});
            // The right-hand rotation acts first: the face is brought to the front, then the whole
            // is tilted about the parent's axes. Swapping the factors would tilt about the board's
            // own axes.
            board.transform.SetLocalRotation(engine::EulerToQuat(kOpeningTilt) * face);
        }
    }

    // Created beside the board and not under it, so it stays in place while the board turns and
    // the markers move through it.
    SceneObject& triggerObject = create("Trigger");
    triggerObject.transform.SetLocalPosition(triggerAt);
    auto& triggerBox = triggerObject.AddComponent<engine::BoxCollider>();
    triggerBox.size = glm::vec3(kTriggerSize);
    triggerBox.isTrigger = true;
    auto& trigger = triggerObject.AddComponent<Trigger>();

    SceneObject& controllerObject = create("GameCntrl");
    // Off while the fields below are filled, so the controller does not run with half of its
    // references.
    controllerObject.SetActive(false);
    auto& game = controllerObject.AddComponent<GameCntrl>();
    game.listMenu = &listMenu;
    game.linesLandsColorTextures_Ctrl = &swatches;
    game.messageMngGame = &messages;
    game.triggerForFaceName = &trigger;
    game.is3dBoard = geometryBoard.solid;
    game.MinCameraDis = range.min;
    game.MaxCameraDis = range.max;
    game.mainCamera = &camera;
    game.board = &board;
    // The lists are moved out and must not be used in this function after this point.
    game.linesList = std::move(lines);
    game.landsList = std::move(lands);

    // Built after the controller's fields are set, since it is handed the controller and the
    // trigger.
    SceneObject& canvas = BuildMatchHud(scene, game, trigger, std::move(hudCanvasName), hudPlace);
    // The controller is switched on before the canvas that depends on it.
    controllerObject.SetActive(true);
    canvas.SetActive(true);
    return {&game, &canvas};
}

void BuildBoardScene(engine::Scene& scene, std::string_view boardName) {
    BuildBoardRig(scene, boardName, nullptr, "Canvas");
}
