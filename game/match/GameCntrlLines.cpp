// Land values, picking a line with two taps, and a taken line with the lands it captured; the
// robot's moves held back and replayed.
#include <charconv>
#include <cstdint>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene3d/BoxCollider.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/Physics.h"
#include "engine/services/Random.h"
#include "game/match/GameCntrl.h"
#include "game/match/GamePlayerCardCtrl.h"
#include "game/match/LandValue.h"
#include "game/match/MessageMngGame.h"
#include "game/net/DRNetwokManager.h"
#include "game/profile/ListMenu.h"
#include "game/state/User.h"

namespace {

// The component is added on the first call and reused later, so setting values again does not pile
// up holders on the land.
void StoreLandValue(engine::SceneObject& land, std::int8_t value) {
    auto* holder = land.GetComponent<LandValue>();
    if (holder == nullptr) holder = &land.AddComponent<LandValue>();
    holder->value = value;
}

void SetMaterial(engine::SceneObject& object, const engine::Material& material) {
    if (auto* renderer = object.GetComponent<engine::MeshRenderer>()) renderer->material = material;
}

}  // namespace

// Reads the first run of digits in the name: "Line12" gives 12 and "Line3b4" gives 3. A name
// without digits, or a number above 65535 such as "Line70000", gives nothing.
std::optional<std::uint16_t> GameCntrl::LineNumberOf(std::string_view lineName) {
    const std::size_t first = lineName.find_first_of("0123456789");
    if (first == std::string_view::npos) return std::nullopt;
    std::size_t last = lineName.find_first_not_of("0123456789", first);
    if (last == std::string_view::npos) last = lineName.size();
    std::uint16_t number = 0;
    const auto [end, error] = std::from_chars(lineName.data() + first, lineName.data() + last, number);
    if (error != std::errc()) return std::nullopt;
    return number;
}

// A land that was never given a value counts as 1, the same as a fresh LandValue.
std::int8_t GameCntrl::LandValueOf(const engine::SceneObject& land) {
    const auto* holder = land.GetComponent<LandValue>();
    return holder != nullptr ? holder->value : std::int8_t{1};
}

void GameCntrl::SetLineMaterial(engine::SceneObject& line, std::size_t defaultElement) {
    if (listMenu != nullptr)
        SetMaterial(line, listMenu->GetMaterialLine_Default(static_cast<int>(defaultElement)));
}

// The value is stored even when there is no menu to supply the material, so scoring does not
// depend on the look.
void GameCntrl::SetLandValue(engine::SceneObject& land, std::int8_t value) {
    if (listMenu != nullptr) SetMaterial(land, listMenu->LandScoreMaterial(value));
    StoreLandValue(land, value);
}

// Accepts no list (each land is worth 1 and keeps its material), a single value for the whole
// board, or one value per land in the order of landsList. For 54 lands a list of 1 or 54 values is
// fine; 53 shows an error and the countdown does not start.
void GameCntrl::G_msgStartGame(const std::optional<std::vector<std::int8_t>>& landsScore) {
    readyRoutine_.Stop();
    if (!landsScore) {
        for (engine::SceneObject* land : landsList) StoreLandValue(*land, 1);
    } else if (landsScore->size() == 1) {
        for (engine::SceneObject* land : landsList) SetLandValue(*land, (*landsScore)[0]);
    } else if (landsScore->size() == landsList.size()) {
        for (std::size_t i = 0; i < landsList.size(); ++i) SetLandValue(*landsList[i], (*landsScore)[i]);
    } else {
        engine::Log::Error(
            engine::Format("GameCntrl: {0} land values for {1} lands", landsScore->size(), landsList.size()));
        ToastMsg(true, 3.0f, "Error");
        return;
    }
    StartRoutine(CountDown());
}

// Picking takes two taps: the first highlights a line locally, the second on the same line sends
// it to the server. The line gets its owner's colour later, when the reply reaches G_SelectLine.
// Taps are ignored out of turn or while a reply is awaited.
void GameCntrl::click(glm::vec2 clickPosition) {
    if (!IsMyTurn() || isWaitingForServerMsg || mainCamera == nullptr) return;
    const auto hit =
        engine::Physics::Raycast(GetEngine(), mainCamera->ScreenPointToRay(clickPosition), kRayLength);
    if (!hit) return;
    engine::SceneObject& object = hit->collider->Object();
    engine::Log::Info("GameCntrl: Ray hit  (" + object.name + ") object with tag (" + object.tag + ")");
    // G_SelectLine changes the tag of a taken line, so this check also keeps taken lines from
    // being picked again.
    if (object.tag != "Lines") {
        engine::Log::Info("GameCntrl: no line hited!");
        return;
    }
    if (&object == LineSelected) {
        bot_TimeEvent.Stop();
        const auto number = LineNumberOf(object.name);
        if (number && messageMngGame != nullptr) messageMngGame->s_LineSelected(*number);
        return;
    }
    Play("Line");
    // The earlier pick goes back to the free look first, so one line at most is highlighted.
    if (LineSelected != nullptr) SetLineMaterial(*LineSelected, 0);
    SetLineMaterial(object, 1);
    LineSelected = &object;
}

// Shows a move at once in a game without robots or when it is the player's own; a robot's move is
// queued for the replay.
void GameCntrl::G_msgSelectLine(std::uint16_t whoSelectID, std::uint16_t selectedLine,
                                const std::vector<std::uint16_t>& selectedLands) {
    if (!IsRobotGame() || whoSelectID == DRNetwokManager::Instance().DRClientID()) {
        G_SelectLine(whoSelectID, selectedLine, selectedLands);
        return;
    }
    botSelectionLines.push_back({{whoSelectID, selectedLine}, selectedLands});
    // The caller has already stored the next turn, so a robot that still holds the turn has more
    // moves to come and the replay waits. If robot 7 plays three lines and the turn then passes to
    // 3, the first two are just queued and the third starts the replay. Moves arriving during a
    // replay join its queue.
    if (whoSelectID != User::whosTurnID && !replayRunning_) {
        replayRoutine_ = StartRoutine(BotSelectLinesProcess());
    }
}

// Paints the line, takes it out of play and credits its lands to the owner. The board turns toward
// it just for other players' moves, as the player already sees the line they tapped.
void GameCntrl::G_SelectLine(std::uint16_t whoSelectID, std::uint16_t selectedLine,
                             const std::vector<std::uint16_t>& selectedLands) {
    Player* owner = User::playersList.Find(whoSelectID);
    if (selectedLine < linesList.size() && owner != nullptr) {
        if (is3dBoard && whoSelectID != DRNetwokManager::Instance().DRClientID()) {
            RotateBoard_AutoWhenSelectLine(selectedLine);
        }
        // The pending pick is reset before the taken line is painted. They are often the same
        // line, and in the other order the owner's colour would be wiped.
        if (LineSelected != nullptr) {
            SetLineMaterial(*LineSelected, 0);
            LineSelected = nullptr;
        }
        engine::SceneObject& line = *linesList[selectedLine];
        if (listMenu != nullptr) {
            SetMaterial(line, owner->colorInRoom >= 2
                                  ? listMenu->GetMaterialLine(owner->colorInRoom)
                                  : listMenu->GetMaterialLine_Default(owner->colorInRoom));
        }
        line.tag = "BoardFaceTrigger";
        if (!selectedLands.empty()) {
            std::int8_t sum = 0;
            for (const std::uint16_t landNum : selectedLands) {
                // Land numbers outside the board are skipped, and the rest still score. Lands
                // worth 3 and -2 add 1 to the owner's score; a total of zero or less plays the
                // minus sound.
                if (landNum >= landsList.size()) continue;
                engine::SceneObject& land = *landsList[landNum];
                const std::int8_t value = LandValueOf(land);
                if (listMenu != nullptr) SetMaterial(land, listMenu->GetMaterialLand(owner->colorInRoom));
                engine::Log::Info(engine::Format("GameCntrl: Player {0} scores {1} point from land {2}",
                                                 owner->name, static_cast<int>(value), landNum));
                sum = static_cast<std::int8_t>(sum + value);
            }
            owner->scoreInRoom = static_cast<std::int16_t>(owner->scoreInRoom + sum);
            UpdatePlayerLandsOnPanel(whoSelectID, sum);
            Play(sum > 0 ? "LandScorePlus" : "LandScoreMinus");
        } else {
            Play("Line");
        }
    } else {
        engine::Log::Warning(engine::Format("GameCntrl: line {0} of player {1} is not on this board or room",
                                            selectedLine, whoSelectID));
    }
    // Reached for an unknown line or player as well, so the turn display and the timer keep up
    // with the match.
    ChangeTurnUI();
    TimerReset(User::room.timer);
}

// Plays the queued robot moves one by one with a pause before each. The real next turn is put
// aside at the start and handed to G_msgChangeTurn at the end; in between, the turn belongs to
// nobody and then to each robot in its move.
engine::Routine GameCntrl::BotSelectLinesProcess() {
    // Set before the first pause, so a move that arrives during the replay does not start a second
    // one.
    replayRunning_ = true;
    bot_TimeEvent.Stop();
    const std::uint16_t realNextTurn = User::whosTurnID;
    User::whosTurnID = kNobodysTurn;
    co_await engine::WaitRealSeconds{kRobotMovePause};
    // The queue can grow during a pause, so the loop uses an index, asks for the size each time
    // and works on copies. A reference or iterator could be left dangling when the vector
    // reallocates.
    for (std::size_t i = 0; i < botSelectionLines.size(); ++i) {
        const auto [robot, line] = botSelectionLines[i].first;
        const std::vector<std::uint16_t> lands = botSelectionLines[i].second;
        engine::Log::Info(engine::Format("GameCntrl: Bot with ID {0} select line {1} and gain {2}", robot,
                                         line, lands.size()));
        User::whosTurnID = robot;
        G_SelectLine(robot, line, lands);
        if (i + 1 < botSelectionLines.size()) co_await engine::WaitRealSeconds{kRobotMovePause};
    }
    // The queue and the flag are reset before the turn is passed on, so the next robot move starts
    // a fresh replay.
    botSelectionLines.clear();
    replayRunning_ = false;
    G_msgChangeTurn(realNextTurn);
    engine::Log::Info("GameCntrl: deleting all botSelectionLines, end of process.");
}

// Changes the look alone: the line keeps its tag and nobody scores.
void GameCntrl::TH_SelectLine(std::uint16_t lineIndx, std::uint16_t materialIndx) {
    if (lineIndx >= linesList.size() || listMenu == nullptr) return;
    SetMaterial(*linesList[lineIndx], materialIndx > 1 ? listMenu->GetMaterialLine(materialIndx)
                                                       : listMenu->GetMaterialLine_Default(materialIndx));
}

void GameCntrl::TH_SelectLand(std::uint16_t landIndx, std::uint16_t materialIndx) {
    if (landIndx >= landsList.size() || listMenu == nullptr) return;
    SetMaterial(*landsList[landIndx], listMenu->GetMaterialLand(materialIndx));
}

void GameCntrl::TH_UpdatePlayerScoreOnPanel(std::uint16_t playerID, std::int8_t landScoreGained,
                                            std::int16_t totalScore) {
    const auto found = playerInfoList.find(playerID);
    if (found == playerInfoList.end()) return;
    if (auto* card = found->second->GetComponent<GamePlayerCardCtrl>()) {
        card->updateScoreLandsGained(landScoreGained, 10.0f);
        card->updateScoreLands(totalScore);
    }
}

// Dresses the board for show: the first nine lands get fixed values and the rest random ones, with
// 0 replaced by 1. The values choose materials and are not stored, so LandValueOf is unaffected.
// The depth is set directly, without the limits or the slider.
void GameCntrl::TH_PrepareCube54() {
    for (engine::SceneObject* line : linesList) SetLineMaterial(*line, 0);
    constexpr std::int8_t kFirstValues[] = {-3, 1, 3, -2, 2, -1, 2, 1, -1};
    for (std::size_t i = 0; i < landsList.size() && listMenu != nullptr; ++i) {
        std::int8_t value = 0;
        if (i < std::size(kFirstValues)) {
            value = kFirstValues[i];
        } else {
            value = static_cast<std::int8_t>(GetEngine().Random().Range(-3, 4));
            if (value == 0) value = 1;
        }
        SetMaterial(*landsList[i], listMenu->LandScoreMaterial(value));
    }
    if (board != nullptr) {
        board->transform.SetLocalRotation(engine::EulerToQuat({-15.0f, 30.0f, -5.0f}));
        board->SetActive(true);
    }
    SetCameraDepth(-9.0f);
}
