#pragma once
// Runs one match from the board scene's creation to the return to the lobby: ready and wait, the
// countdown, turns and the turn timer, line picking and land capture, the board view and touch
// controls, the robot's replayed moves, leaves and the game end. The in-match message manager
// calls the G_msg... operations; every scene button calls one of the Clk_/..._Clicked operations.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/base/Event.h"
#include "engine/ui/SpriteHandle.h"

namespace engine {
class AnimationPlayer;
class Button;
class Camera;
class Image;
class RectTransform;
class SceneObject;
class Slider;
}  // namespace engine
class AudioMng;
class CtrLinesLandsColorTextures;
class ListMenu;
class MessageMngGame;
class NotificationMng;
class PageNumberCtrl;
class TMPTextSetter;
class Trigger;

class GameCntrl : public engine::Component {
public:
    // The turn value no player has: nobody may pick a line while the robot's moves are replayed.
    static constexpr std::uint16_t kNobodysTurn = 65535;
    static constexpr float kRayLength = 1500.0f;
    static constexpr float kAutoRotateStartDegrees = 30.0f;
    static constexpr float kAutoRotateRestDegrees = 3.0f;
    static constexpr float kBottomBand = 0.2f;
    static constexpr float kTopBand = 0.85f;
    static constexpr float kMinRotationSpeed = 0.3f;
    static constexpr float kMaxRotationSpeed = 2.0f;
    static constexpr double kReadyReminderLeaderSeconds = 30.0;
    static constexpr double kReadyReminderAllSeconds = 5.0;
    static constexpr double kRobotMovePause = 1.5;
    static constexpr double kGameEndWait = 1.5;
    static constexpr const char* kRotationSpeedKey = "boardRotationSpeed_TurnPerFullSwipe";

    using DisableAllPnlsEvent = engine::Event<GameCntrl&>;

    AudioMng* audioMng = nullptr;
    NotificationMng* notificationMng = nullptr;
    ListMenu* listMenu = nullptr;
    Trigger* triggerForFaceName = nullptr;
    MessageMngGame* messageMngGame = nullptr;
    bool is3dBoard = false;
    float MinCameraDis = -18.0f;
    float MaxCameraDis = -8.0f;
    engine::Camera* mainCamera = nullptr;
    engine::SceneObject* board = nullptr;
    std::vector<engine::SceneObject*> linesList;
    std::vector<engine::SceneObject*> landsList;
    engine::AnimationPlayer* timerAnimator = nullptr;
    TMPTextSetter* timerText = nullptr;
    engine::SceneObject* goText = nullptr;
    // The bar of controls at the bottom; raised above the ad banner in games against the computer.
    engine::RectTransform* controlsBar = nullptr;
    float timer = -1.0f;
    // The cards in slot order; each carries a GamePlayerCardCtrl and its turn highlight.
    std::vector<engine::SceneObject*> PlayerInfoUI;
    std::map<std::uint16_t, engine::SceneObject*> playerInfoList;
    CtrLinesLandsColorTextures* linesLandsColorTextures_Ctrl = nullptr;
    // The face bar: one page button per face.
    PageNumberCtrl* viewFace_PageNumCtrl = nullptr;
    engine::SceneObject* viewFacesPnl = nullptr;
    engine::SceneObject* ViewFace_IconBtn = nullptr;
    engine::Slider* zoomInOutSlider = nullptr;
    engine::SceneObject* zoomInOutPnl = nullptr;
    engine::SceneObject* zoomInOut_IconBtn = nullptr;
    engine::Slider* rotationSpeedSlider = nullptr;
    engine::SceneObject* rotationSpeedPnl = nullptr;
    engine::SceneObject* rotationSpeed_IconBtn = nullptr;
    std::uint8_t RotateSpeedWhenSelectLine = 255;
    float minTouchToRotate_Percentage = 0.02f;
    float boardRotationSpeed_TurnPerFullSwipe = 1.0f;
    bool needsAutoRotateToSelectedLine = false;
    glm::quat targetToRotate{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 touchMouseBeganPos1{0.0f};
    glm::vec2 prevTouchMouse1_LastPos{0.0f};
    glm::vec2 touchBeganPos2{0.0f};
    glm::vec2 prevTouchMouse2_LastPos{0.0f};
    bool isMouseTouchMoved = false;
    engine::SceneObject* LineSelected = nullptr;
    bool isFastTimerSoundEnable = false;
    bool isTutorialScene = false;
    bool isWaitingForServerMsg = false;
    engine::RoutineHandle bot_TimeEvent;
    DisableAllPnlsEvent DisableAllPnlsRequest_Event;
    // Robot moves not shown yet, in arrival order: (robot ID, line) and the lands it closed.
    std::vector<std::pair<std::array<std::uint16_t, 2>, std::vector<std::uint16_t>>> botSelectionLines;

    // ---- From the in-match message manager ----
    // No list: every land is worth 1. One value: every land is worth it. Else one value per land.
    void G_msgStartGame(const std::optional<std::vector<std::int8_t>>& landsScore);
    void G_msgSelectLine(std::uint16_t whoSelectID, std::uint16_t selectedLine,
                         const std::vector<std::uint16_t>& selectedLands);
    void G_msgChangeTurn(std::uint16_t whosTurnID);
    void G_msgLeaveRoom(std::uint16_t removedPlayerID, std::uint16_t newRoomLeaderID, bool showIntAds);
    engine::Routine G_msgLeaveRoomWithError(std::uint16_t removedPlayerID, std::uint16_t newRoomLeaderID,
                                            std::string txtKey);
    engine::Routine G_msgGameEnd(std::vector<std::uint16_t> IDs, std::vector<std::uint8_t> scores,
                                 std::vector<std::uint8_t> coins);
    void ToastMsg(bool isError, float duration, std::string_view keyName);
    void ToastMsgStop();

    // ---- Scene buttons ----
    void Clk_ShowSurrender();
    void Clk_SurrenderYes();
    void Clk_SerrenderNo();
    void TimerClicked();
    void DisableAllPnlsRequest();

    // ---- Turns and cards ----
    void ChangeTurnUI();
    void TimerReset(float time);
    void ChangeScene(std::uint8_t nextSceneTag);
    void AddPlayerToPanel(std::size_t UI_Indx, std::uint16_t playerID, const std::string& playerName,
                          std::int16_t playerLandsNum, std::uint8_t level,
                          const engine::SpriteHandle& iconSprite, const engine::SpriteHandle& frameSprite,
                          std::uint16_t colorInRoom);
    void RemovePlayerFromPanel(std::uint16_t playerID);
    void UpdatePlayerLandsOnPanel(std::uint16_t playerID, std::int8_t landScoreGained);
    void PlayersPanels_DisableAll();

    // ---- Lines and lands ----
    // A finished tap at a screen pixel.
    void click(glm::vec2 clickPosition);
    void G_SelectLine(std::uint16_t whoSelectID, std::uint16_t selectedLine,
                      const std::vector<std::uint16_t>& selectedLands);
    // The number a line object's name carries (its first run of digits).
    static std::optional<std::uint16_t> LineNumberOf(std::string_view lineName);
    // The value the match gave a land; 1 when none was given.
    static std::int8_t LandValueOf(const engine::SceneObject& land);
    void TH_PrepareCube54();
    void TH_SelectLine(std::uint16_t lineIndx, std::uint16_t materialIndx);
    void TH_SelectLand(std::uint16_t landIndx, std::uint16_t materialIndx);
    void TH_UpdatePlayerScoreOnPanel(std::uint16_t playerID, std::int8_t landScoreGained,
                                     std::int16_t totalScore);

    // ---- Board view ----
    // The rotation that shows a face or edge of this board; (999, 999, 999) or (0, 0, 0) without one.
    glm::vec3 GetBoardFaceEdgeQuaternionEuler(std::string_view faceName, bool ifNotAvailableReturn999f) const;
    std::uint8_t GetBoardFacesQuantity() const;
    void ViewFace_IconBtn_Clicked();
    void ZoomInOut_IconBtn_Clicked();
    void RotationSpeed_IconBtn_Clicked();
    void ViewFace_FaceNum_Clicked(std::uint8_t faceNum);
    void ViewFace_ChangeFaceNum_ByTrigger(std::uint16_t faceNum);
    void ZoomInOut_OnSliderValueChanged(float cameraZValue);
    void RotationSpeed_OnSliderValueChanged(float value);
    void SliderFixer(engine::Slider* sliderToFix, float minValue, float maxValue, float currentValue,
                     std::function<void(float)> methodToCallOnValueChange);
    void TouchMouseInputDetector();
    void RotateBoard_ByMovementAndScreenResolutionPercentage(glm::vec2 position);
    void ZoomingBoard_ByMovementAndScreenResolutionPercentage(glm::vec2 position1, glm::vec2 position2);
    void ZoomingBoard_ByClick(bool isZoomingOut);
    void ZoomingBoard_ApplyFinalValue(float zoomingToApply);
    void RotateBoard_AutoWhenSelectLine(std::uint16_t lineNum);
    void RotateBoard_AutoTowardSelectedLine();
    void DisableAllPnls(GameCntrl& sender);
    void TH_RotaionSimulatorHelper(const glm::vec3& targetRotation);
    void TH_ZoomingSimulatorHelper(bool isZoomingOut);
    void TH_PrepareCubeForPlaying();
    float CameraDepth() const;
    // (width + height) / 2 of the screen, in whole pixels.
    int AverageScreenSize() const;

    // ---- Robot ----
    engine::Routine BotSelectLinesProcess();
    bool IsReplayingRobot() const { return replayRunning_; }

    // The local player's turn, with nothing awaited from the server.
    bool IsMyTurn() const;
    bool IsRobotGame() const;
    bool IsReadyRoutineRunning() const { return readyRoutine_.IsRunning(); }
    // The match is over for this client: the game-end message came, or the server took it out.
    bool HasEnded() const { return ended_; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    engine::Routine ReadyAndWait();
    engine::Routine StillSwatchesOncePainted();
    static constexpr int kSwatchFrames = 3;
    engine::Routine CountDown();
    engine::Routine TimerEndEvent(int delaySeconds);
    void UpdateTimer();
    void SetUpPlayerCards();
    void PrepareFaceViews();
    void PrepareRotationSpeed();
    void PrepareZoom();
    void SetCameraDepth(float depth);
    void Play(std::string_view clip);
    void Stop(std::string_view clip);
    void TogglePanel(engine::SceneObject* panel);
    void SetLineMaterial(engine::SceneObject& line, std::size_t defaultElement);
    void SetLandValue(engine::SceneObject& land, std::int8_t value);

    engine::RoutineHandle readyRoutine_;
    engine::RoutineHandle replayRoutine_;
    bool replayRunning_ = false;
    bool ended_ = false;
    // The current one-finger touch began over the interface: it neither turns the board nor taps it.
    bool touchOverUi_ = false;
    // The whole seconds the timer text shows (-1: none yet).
    int shownSeconds_ = -1;
    engine::SubscriptionId panelsSubscription_ = 0;
    std::string boardKind_;
};
