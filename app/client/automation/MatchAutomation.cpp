/*
 * Plays this client's side of a match for a script: waits for the turn, finds a free line a tap
 * can reach, turns a solid board when none can be reached, and taps the line twice. WaitTurn,
 * ClickFreeLine and PlayMatch each check NoMatch and then wait in AwaitTurn; the last two go on to
 * DrawLine, PlayMatch in a loop until the match ends. The match may disappear while frames pass,
 * so its pointer is fetched again through Match after waits, taps and board turns rather than
 * kept.
 */
#include "app/client/automation/MatchAutomation.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/client/automation/AutomationText.h"
#include "app/client/automation/ColliderTap.h"
#include "app/client/automation/LogHistory.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/base/Log.h"
#include "engine/math/Rotation.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/GridLayout.h"
#include "game/match/GameCntrl.h"
#include "game/shell/PageNumberCtrl.h"
#include "game/state/User.h"
#include "platform/headless/HeadlessUiDriver.h"

namespace client {
namespace {

// A line is free while it carries this tag; DrawLine takes the loss of the tag as the sign that
// the line was given.
constexpr std::string_view kFreeLineTag = "Lines";

// The rotation that shows a group (a face or an edge) of a solid board; none on a flat board.
std::optional<glm::quat> GroupRotation(const GameCntrl& game, std::string_view group) {
    const glm::vec3 euler = game.GetBoardFaceEdgeQuaternionEuler(group, true);
    // A value of 999 on each axis is read as "no rotation for this group", not as angles.
    if (euler == glm::vec3(999.0f)) return std::nullopt;
    return engine::EulerToQuat(euler);
}

// From the board toward the camera, in the world.
glm::vec3 TowardCamera(const GameCntrl& game) {
    const glm::vec3 between =
        game.mainCamera->Object().transform.Position() - game.board->transform.Position();
    // With camera and board at the same place there is no direction, and normalizing would divide
    // by zero; the fallback is -z.
    return glm::length(between) > 1e-6f ? glm::normalize(between) : glm::vec3(0.0f, 0.0f, -1.0f);
}

// Where a group's outward side points in the board's own frame: the rotation that shows it turns
// that side toward the camera.
glm::vec3 OutwardInBoard(const glm::quat& shown, const glm::vec3& towardCamera) {
    // The rotation turns the outward side to the camera, so its inverse leads from the camera's
    // direction back to that side. With the camera toward (0, 0, -1), a side shown by a half turn
    // about y points to (0, 0, 1) on the board.
    return glm::inverse(shown) * towardCamera;
}

// Whether a line is left to draw. The last line's owner may keep the turn for a closed land while
// the match's end is still on its way: with no line left that is no turn to play.
bool AnyFreeLine(const GameCntrl& game) {
    return std::any_of(game.linesList.begin(), game.linesList.end(),
                       [](const engine::SceneObject* line) { return line->tag == kFreeLineTag; });
}

}  // namespace

MatchAutomation::MatchAutomation(engine::Engine& engine, engine::HeadlessUiDriver& ui,
                                 FramesUntil framesUntil)
    : engine_(engine), ui_(ui), framesUntil_(std::move(framesUntil)) {}

// A game without its board or camera counts as no match, so callers need no null checks for those
// two.
GameCntrl* MatchAutomation::Match() const {
    GameCntrl* game = engine::Registry::Instance().Find<GameCntrl>().Get();
    if (game == nullptr || game->board == nullptr || game->mainCamera == nullptr) return nullptr;
    return game;
}

std::optional<std::string> MatchAutomation::NoMatch() const {
    if (Match() != nullptr) return std::nullopt;
    return "the active scene " + Quoted(engine_.ActiveScene().Name()) + " has no match";
}

// A missing match counts as Ended, since the scene may change once the match is over. That is why
// the public methods ask NoMatch first: without it, a scene that never had a match would look like
// a finished one.
MatchAutomation::Turn MatchAutomation::TurnNow() const {
    const GameCntrl* game = Match();
    if (game == nullptr || game->HasEnded()) return Turn::Ended;
    const bool mine = game->IsMyTurn() && !game->isWaitingForServerMsg && !game->IsReplayingRobot() &&
                      !game->needsAutoRotateToSelectedLine && game->board->ActiveInHierarchy() &&
                      AnyFreeLine(*game);
    return mine ? Turn::Mine : Turn::NotYet;
}

// Goes through TurnNow's conditions one by one, so the last return needs no test: only the pending
// rotation is left. A condition added to TurnNow needs its reason here too, or it would be
// reported as the board turning.
std::string MatchAutomation::WhyNotMyTurn() const {
    const GameCntrl* game = Match();
    if (game == nullptr || game->HasEnded()) return "the match is over";
    if (!game->board->ActiveInHierarchy()) return "the board is hidden (the countdown, or a popup over it)";
    if (game->IsReplayingRobot()) return "the robot's moves are being shown";
    if (!game->IsMyTurn()) {
        if (User::whosTurnID == GameCntrl::kNobodysTurn) return "it is nobody's turn";
        const Player* player = User::playersList.Find(User::whosTurnID);
        return "it is " +
               (player != nullptr ? Quoted(player->name) : "player " + std::to_string(User::whosTurnID)) +
               "'s turn";
    }
    if (game->isWaitingForServerMsg) return "a message to the server awaits its answer";
    if (!AnyFreeLine(*game)) return "every line is drawn and the match's end has not come";
    return "the board is turning toward the last line drawn";
}

// Stops waiting for Ended as well as for Mine, so the caller must look at `ended` before it draws.
// The wait's own result is not used; the state read after it decides.
std::optional<std::string> MatchAutomation::AwaitTurn(double timeout, const std::string& waited,
                                                      bool& ended) {
    framesUntil_([this] { return TurnNow() != Turn::NotYet; }, timeout);
    const Turn turn = TurnNow();
    ended = turn == Turn::Ended;
    if (turn == Turn::NotYet) return "not this client's turn: " + WhyNotMyTurn() + waited;
    return std::nullopt;
}

std::optional<std::string> MatchAutomation::WaitTurn(double timeout, const std::string& waited) {
    if (auto none = NoMatch()) return none;
    bool ended = false;
    if (auto failure = AwaitTurn(timeout, waited, ended)) return failure;
    // An ended match is a failure here, because the script asked for a turn; PlayMatch takes the
    // same end as its success.
    if (ended) {
        return "the match ended before this client's turn; the active scene is " +
               Quoted(engine_.ActiveScene().Name());
    }
    return std::nullopt;
}

std::optional<std::string> MatchAutomation::ClickFreeLine(double timeout, const std::string& waited) {
    if (auto none = NoMatch()) return none;
    bool ended = false;
    if (auto failure = AwaitTurn(timeout, waited, ended)) return failure;
    if (ended) return std::string("the match ended: there is no line to draw");
    return DrawLine(timeout, waited, ended);
}

// The timeout applies to each wait for a turn and to each line drawn, not to the match as a whole.
std::optional<std::string> MatchAutomation::PlayMatch(double turnTimeout, const std::string& waited) {
    if (auto none = NoMatch()) return none;
    int drawn = 0;
    for (bool ended = false; !ended;) {
        if (auto failure = AwaitTurn(turnTimeout, waited, ended)) return failure;
        if (ended) break;
        if (auto failure = DrawLine(turnTimeout, waited, ended)) return failure;
        ++drawn;
    }
    // The echo prefix keeps this line out of LogHistory, so expect-log cannot find it.
    engine::Log::Info(std::string(LogHistory::kEchoPrefix) + "the match ended; this client drew " +
                      std::to_string(drawn) + (drawn == 1 ? " line" : " lines"));
    return std::nullopt;
}

// Carries the group's outward side from the board's frame into the world with the board's present
// rotation and compares it with the direction to the camera. Both have length 1, so their dot
// product is the cosine of the angle between them, and an angle within the limit gives a value at
// or above the limit's cosine.
bool MatchAutomation::IsTurnedToCamera(const GameCntrl& game, std::size_t line) const {
    const engine::SceneObject* group = game.linesList[line]->Parent();
    const std::optional<glm::quat> shown = group != nullptr ? GroupRotation(game, group->name) : std::nullopt;
    if (!shown) return true;  // a flat board faces the camera whole
    const glm::vec3 toward = TowardCamera(game);
    const glm::vec3 outward = game.board->transform.Rotation() * OutwardInBoard(*shown, toward);
    return glm::dot(outward, toward) >= std::cos(glm::radians(kTurnedDegrees));
}

// Takes the first line in list order that passes. `why` holds the first refusal only, and may be
// filled even when a later line is found, so it has a meaning only when nothing is returned.
std::optional<MatchAutomation::Pick> MatchAutomation::FirstTappableFreeLine(GameCntrl& game,
                                                                            std::string& why) const {
    why.clear();
    for (std::size_t i = 0; i < game.linesList.size(); ++i) {
        const engine::SceneObject& line = *game.linesList[i];
        if (line.tag != kFreeLineTag) continue;
        std::string reason;
        if (!IsTurnedToCamera(game, i)) {
            reason = Quoted(ScriptPathOf(line)) + " is on a side turned away from the camera";
        } else if (const std::optional<ColliderTap> tap = FindColliderTap(engine_, line, kTapRayLength)) {
            if (tap->point) return Pick{i, tap->point->x, tap->point->y};
            reason = tap->error;
        } else {
            reason = Quoted(ScriptPathOf(line)) + " has no collider";
        }
        if (why.empty()) why = "no free line can be tapped; the first: " + reason;
    }
    if (why.empty()) why = "every line is taken";
    return std::nullopt;
}

// Orders the faces by how closely their outward side agrees with that of the line's group. The dot
// product is negated so that an ascending sort puts the best first: a face pointing the same way
// gets -1, one at a right angle 0, the opposite one 1. The stable sort leaves equal faces, such as
// the two beside an edge, in number order.
std::vector<int> MatchAutomation::FacesNearest(const GameCntrl& game, std::size_t line) const {
    const glm::vec3 toward = TowardCamera(game);
    const engine::SceneObject* group = game.linesList[line]->Parent();
    const std::optional<glm::quat> lineShown =
        group != nullptr ? GroupRotation(game, group->name) : std::nullopt;
    const glm::vec3 lineOutward = lineShown ? OutwardInBoard(*lineShown, toward) : toward;
    std::vector<std::pair<float, int>> faces;
    for (int face = 1; face <= game.GetBoardFacesQuantity(); ++face) {
        const std::optional<glm::quat> shown = GroupRotation(game, "Face" + std::to_string(face));
        if (shown) faces.push_back({-glm::dot(OutwardInBoard(*shown, toward), lineOutward), face});
    }
    std::stable_sort(faces.begin(), faces.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> order;
    for (const auto& [nearness, face] : faces) order.push_back(face);
    return order;
}

std::optional<std::string> MatchAutomation::TurnToFace(GameCntrl& game, int face) {
    if (game.ViewFace_IconBtn == nullptr || game.viewFace_PageNumCtrl == nullptr ||
        game.viewFace_PageNumCtrl->gridLayoutGroup == nullptr) {
        return std::string("the board has no face buttons to turn it");
    }
    const std::string faceButton = std::to_string(face);
    engine::SceneObject* button = nullptr;
    for (engine::SceneObject& child : game.viewFace_PageNumCtrl->gridLayoutGroup->Object().Children()) {
        if (child.name == faceButton) button = &child;
    }
    if (button == nullptr) return "the face bar has no button " + Quoted(faceButton);
    const std::string opener = ScriptPathOf(*game.ViewFace_IconBtn);
    const std::string facePath = ScriptPathOf(*button);
    // The opener is clicked both before and after the face's button. The paths were made into
    // strings beforehand, so no object pointer is needed once the clicks begin.
    for (const std::string& path : {opener, facePath, opener}) {
        const engine::UiResult clicked = ui_.Click(path);
        if (!clicked) return "turning the board to face " + faceButton + ": " + clicked.error;
    }
    return std::nullopt;
}

// Must be called with the turn at Mine, since the match is used at once without a null check. A
// match that ends on the way is no failure: `ended` becomes true and no reason is returned.
std::optional<std::string> MatchAutomation::DrawLine(double timeout, const std::string& waited, bool& ended) {
    GameCntrl* game = Match();
    std::string why;
    std::optional<Pick> pick = FirstTappableFreeLine(*game, why);
    const auto firstFree =
        std::find_if(game->linesList.begin(), game->linesList.end(),
                     [](const engine::SceneObject* line) { return line->tag == kFreeLineTag; });
    // Turning helps only a solid board. The first free line decides which faces are tried first,
    // but the line picked afterwards may be another one that has come into reach.
    if (!pick && game->is3dBoard && firstFree != game->linesList.end()) {
        const auto line = static_cast<std::size_t>(firstFree - game->linesList.begin());
        for (const int face : FacesNearest(*game, line)) {
            if (auto failure = TurnToFace(*game, face)) return failure;
            game = Match();
            // The turn may pass or the match end while the board is being turned, so both are
            // checked before the lines are searched again.
            if (game == nullptr || TurnNow() != Turn::Mine)
                return "while the board turned: " + WhyNotMyTurn();
            if ((pick = FirstTappableFreeLine(*game, why))) break;
        }
    }
    if (!pick) return why;

    const engine::SceneObject* line = game->linesList[pick->line];
    const std::string path = Quoted(ScriptPathOf(*line));
    const std::string at = PointText({pick->x, pick->y});
    ui_.Tap(engine::ScreenPoint::Pixels(pick->x, pick->y));
    game = Match();
    if (game == nullptr || game->HasEnded()) {
        ended = true;
        return std::nullopt;
    }
    // The first tap must select this very line; if it selected another, the second tap is not
    // made.
    if (game->LineSelected != line) {
        return "the tap at " + at + " did not select " + path +
               (game->LineSelected != nullptr ? "; it selected " + Quoted(ScriptPathOf(*game->LineSelected))
                                              : std::string());
    }
    ui_.Tap(engine::ScreenPoint::Pixels(pick->x, pick->y));
    engine::Log::Info(std::string(LogHistory::kEchoPrefix) + "drew " + path + " with two taps at " + at);

    const std::size_t index = pick->line;
    // Looks the match up again on every check and keeps the line's index rather than its pointer,
    // so nothing stale is read if the match goes away during the wait.
    const auto takenOrOver = [this, index] {
        const GameCntrl* now = Match();
        return now == nullptr || now->HasEnded() || now->linesList[index]->tag != kFreeLineTag;
    };
    const bool held = framesUntil_(takenOrOver, timeout);
    game = Match();
    ended = game == nullptr || game->HasEnded();
    // The match may end without this line's tag having changed, so a wait that ran out counts as a
    // failure only while the match goes on.
    if (!held && !ended)
        return path + " was tapped twice at " + at + " but the server did not give it" + waited;
    return std::nullopt;
}

}  // namespace client
