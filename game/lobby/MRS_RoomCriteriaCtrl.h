#pragma once
// The criteria of a game on one panel, in three modes told apart by the title's key: a new room
// ("New_Room"), a game against the robot ("VS_PC") or a room search ("Search_Room"). Button groups
// keep their choice in the colour of each button's "BG" child and are read back from it; the turn
// timer and the land values keep their value in the name of their text object. New-room and robot
// criteria are remembered in the settings store when submitted.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Routine.h"
#include "engine/ui/Color.h"
#include "game/lobby/LobbyPanel.h"

namespace engine {
class InputField;
class SceneObject;
class SettingsStore;
}  // namespace engine
class AudioMng;
class GameCardCtrl;
class MessageMngRooms;
class MRS_BoardShapeSizeCtrl;
class NotificationMng;
class TMPTextSetter;

class MRS_RoomCriteriaCtrl : public LobbyPanel {
public:
    static constexpr std::string_view kShapeKey = "RC_GameShapeTag";
    static constexpr std::string_view kSizeKey = "RC_GameSizeIndx";
    static constexpr std::string_view kPlayersKey = "RC_PlayersNumPnl";
    static constexpr std::string_view kRobotLevelKey = "RC_RobotLevelPnl";
    static constexpr std::string_view kTimerKey = "RC_TimerPnl";
    static constexpr std::string_view kMinScoreKey = "RC_MinScore";
    static constexpr std::string_view kMaxScoreKey = "RC_MaxScore";
    static constexpr std::string_view kDefaultTimer = "30";
    static constexpr std::string_view kDefaultMinScore = "-1";
    static constexpr std::string_view kDefaultMaxScore = "2";
    static constexpr int kTimerStep = 5;
    static constexpr int kTimerLowest = 15;
    static constexpr int kTimerHighest = 60;
    // A group's index when no button is chosen.
    static constexpr std::uint8_t kNoChoice = 255;

    AudioMng* audioMng = nullptr;
    NotificationMng* notificationMng = nullptr;
    MessageMngRooms* messageMngRooms = nullptr;
    MRS_BoardShapeSizeCtrl* boardShapeSizeCtrl = nullptr;
    engine::SceneObject* RC_RoomCriteriaPnl = nullptr;
    GameCardCtrl* GameCardCtrlgame = nullptr;
    TMPTextSetter* RC_SideTitle = nullptr;
    TMPTextSetter* RC_SubmitSearchBtn_txt = nullptr;
    TMPTextSetter* RC_txtTimer = nullptr;
    TMPTextSetter* RC_txtMinScore = nullptr;
    TMPTextSetter* RC_txtMaxScore = nullptr;
    engine::InputField* RC_RoomPass = nullptr;
    engine::InputField* RC_RoomId = nullptr;
    engine::SceneObject* RC_GameCard_RandomBtn_Holder = nullptr;
    engine::SceneObject* RC_PlayersNumPnl = nullptr;
    engine::SceneObject* RC_RobotLevelPnl = nullptr;
    engine::SceneObject* RC_TimerPnl = nullptr;
    engine::SceneObject* RC_RoomPrivacyPnl = nullptr;
    engine::SceneObject* SearchBy_Pnl = nullptr;
    engine::SceneObject* RC_RoomIdPnl = nullptr;
    engine::SceneObject* RC_ScoreRangePnl = nullptr;
    engine::Color clrSelected = engine::Color::FromBytes(31, 219, 239, 255);
    engine::Color clrNotSelected = engine::Color::FromBytes(43, 43, 43, 255);

    void RC_ClkNewRoomBtnMain();
    void RC_ClkVsRobotMain();
    void RC_ClkSearchRoomMain();
    void RC_ClkMainCriteriaBtn_Helper(std::string_view sideTitleTxt, std::string_view submitSearchBtnTxt,
                                      bool isNewRoom, bool isVSRobot, bool isSearch);
    void RC_BackOrLeave_Clk();
    void RC_ClkGameCardBtn();
    void RC_UpdateGameCardSelection(std::uint16_t boardShapeTag, std::uint8_t boardSizeIndx);
    void RC_ClkRandomGameCard();
    void RC_ClkBtnCriteria();
    void RC_ClkTimerChange();
    void RC_ClkScoreMinChange();
    void RC_ClkScoreMaxChange();
    void RC_ClkSubmitSearch();
    void DisableAllPnls() override;

    // The chosen button of a group, read back from the colours; kNoChoice when none.
    std::uint8_t ChosenIndex(engine::SceneObject* group) const;
    // Shows a group with every button active and unmarked, the first one as `firstActive` says,
    // and button `chosen` marked.
    void RC_PanelActivator(engine::SceneObject* group, std::uint8_t chosen, bool firstActive);
    // Marks `button` among its siblings.
    void MarkAmongSiblings(engine::SceneObject& button);
    // The values as their text objects' names hold them.
    int TimerValue() const;
    int MinScoreValue() const;
    int MaxScoreValue() const;

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    engine::Routine SetupRoutine(bool isNewRoom, bool isVSRobot, bool isSearch);
    void Configure(bool isNewRoom, bool isVSRobot, bool isSearch);
    void SetValue(TMPTextSetter* text, const std::string& value);
    void Play(std::string_view sound);
    void Toast(std::string_view key, float seconds);
    std::string PressedName() const;
    engine::SettingsStore* Settings() const;
};
