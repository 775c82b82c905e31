// The match's life cycle: creation, ready and wait, countdown, turns and the timer, leaves, the
// game end and the scene change. Lines and lands, the board view and the robot replay live in the
// other GameCntrl*.cpp files.
#include "game/match/GameCntrl.h"

#include <cmath>

#include <algorithm>
#include "core/net/wire/Tags.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/platform/AdsNetwork.h"
#include "engine/scene3d/Camera.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/AnimationPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/match/BoardFaceRotations.h"
#include "game/match/CtrLinesLandsColorTextures.h"
#include "game/match/GamePlayerCardCtrl.h"
#include "game/match/MessageMngGame.h"
#include "game/match/Trigger.h"
#include "game/net/DRNetwokManager.h"
#include "game/profile/ListMenu.h"
#include "game/profile/ProfileIconsFramesListMenu.h"
#include "game/shell/AdsCtrl.h"
#include "game/shell/AudioMng.h"
#include "game/shell/NotificationMng.h"
#include "game/shell/ScenesManager.h"
#include "game/state/User.h"

namespace {

void Send(Tags::Message tag) {
    DRNetwokManager::Instance().SendMessageEmpty(TagValue(tag), 1);
}

}  // namespace

// The answer follows whosTurnID alone, so kNobodysTurn makes it false for a client with a real
// player ID.
bool GameCntrl::IsMyTurn() const {
    return User::whosTurnID == DRNetwokManager::Instance().DRClientID();
}

bool GameCntrl::IsRobotGame() const {
    return User::room.status == 2;
}

void GameCntrl::Play(std::string_view clip) {
    if (audioMng != nullptr) audioMng->Play(clip);
}

void GameCntrl::Stop(std::string_view clip) {
    if (audioMng != nullptr) audioMng->Stop(clip);
}

// Fields already set by the scene are kept; only the null ones are looked up. The board is hidden
// and the timer animator disabled here, and both stay so until CountDown turns them on.
void GameCntrl::OnCreate() {
    engine::Engine& engine = GetEngine();
    engine::Log::Info("GameCntrl: the match scene was created");
    engine::Registry::Instance().Register(*this);
    if (messageMngGame == nullptr) messageMngGame = engine::Registry::Instance().Find<MessageMngGame>().Get();
    if (audioMng == nullptr) audioMng = engine.FindComponentOfType<AudioMng>(true);
    if (notificationMng == nullptr) notificationMng = engine.FindComponentOfType<NotificationMng>(true);
    if (listMenu == nullptr) listMenu = engine.FindComponentOfType<ListMenu>(true);
    if (triggerForFaceName == nullptr) triggerForFaceName = engine.FindComponentOfType<Trigger>(true);
    panelsSubscription_ =
        DisableAllPnlsRequest_Event.Subscribe([this](GameCntrl& sender) { DisableAllPnls(sender); });

    if (mainCamera == nullptr) mainCamera = engine.FindComponentOfType<engine::Camera>(true);
    // Starts one tenth of the way from the near limit to the far one: with -8 and -18 that is -8 -
    // 0.1 * 10 = -9.
    SetCameraDepth(MaxCameraDis - 0.1f * (MaxCameraDis - MinCameraDis));
    if (board != nullptr) {
        board->SetActive(false);
        boardKind_ = std::string(board_faces::KindOf(board->name));
    }
    if (timerAnimator != nullptr) timerAnimator->SetEnabled(false);

    PrepareFaceViews();
    PrepareRotationSpeed();
    PrepareZoom();

    // The tutorial leaves before the message manager is bound and before G_Ready is scheduled, so
    // no ready messages go out from it. The flag has to be set by now, because OnFirstFrame and
    // OnFrame branch on it.
    if (engine.ActiveScene().Name() == "Tutorial") {
        isTutorialScene = true;
        return;
    }
    DRNetwokManager::Instance().SetMessageMng(nullptr, nullptr, messageMngGame);
    readyRoutine_ = StartRoutine(ReadyAndWait());
}

void GameCntrl::OnFirstFrame() {
    DisableAllPnlsRequest();
    SetUpPlayerCards();
    StartRoutine(StillSwatchesOncePainted());
    if (IsRobotGame() && !isTutorialScene) {
        if (AdsCtrl* ads = GetEngine().FindComponentOfType<AdsCtrl>(true)) ads->ShowHiddenBannerAds();
        // The banner takes the bottom strip of the screen: the controls move up out of its way.
        if (controlsBar != nullptr) {
            // Both anchors move by the banner's share, so the bar keeps a height of kBottomBand,
            // 0.2 of its parent.
            controlsBar->anchorMin.y = engine::kBannerScreenShare;
            controlsBar->anchorMax.y = engine::kBannerScreenShare + kBottomBand;
        }
    }
}

void GameCntrl::OnFrame() {
    // Runs before the tutorial check, so the board still turns toward a selected line there, while
    // the turn timer and the touch controls are left out.
    RotateBoard_AutoTowardSelectedLine();
    if (isTutorialScene) return;
    UpdateTimer();
    TouchMouseInputDetector();
}

void GameCntrl::OnDestroyed() {
    // The subscribed lambda holds this control's pointer, so it must not outlive the control.
    DisableAllPnlsRequest_Event.Unsubscribe(panelsSubscription_);
    engine::Registry::Instance().Unregister(*this);
    if (is3dBoard) {
        engine::SettingsStore& settings = GetEngine().Settings();
        settings.SetFloat(kRotationSpeedKey, boardRotationSpeed_TurnPerFullSwipe);
        settings.Save();
    }
}

// Fills the cards from slot 0 up and rebuilds the ID-to-card map that turns, scores and leaves
// look players up in. The tutorial has no room players, so it invents two: the user as ID 0 and a
// partner as ID 1 with random pictures and a level worked out from random experience.
void GameCntrl::SetUpPlayerCards() {
    PlayersPanels_DisableAll();
    playerInfoList.clear();
    if (isTutorialScene) {
        const auto colour = [](std::size_t i) {
            return i < User::selectedColor.size() ? User::selectedColor[i] : Player::kDefaultColorInRoom;
        };
        const auto* pictures = GetEngine().FindComponentOfType<ProfileIconsFramesListMenu>(true);
        engine::Random& random = GetEngine().Random();
        const auto pick = [&random](const std::vector<engine::SpriteHandle>& list) {
            return list.empty()
                       ? engine::SpriteHandle{}
                       : list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
        };
        AddPlayerToPanel(0, 0, User::name, 0, User::xp_lv.level,
                         pictures != nullptr ? pictures->GetIconSprite(User::iconTagValueSelected)
                                             : engine::SpriteHandle{},
                         pictures != nullptr ? pictures->GetFrameSprite(User::frameTagValueSelected)
                                             : engine::SpriteHandle{},
                         colour(0));
        AddPlayerToPanel(1, 1, "Player", 0,
                         XP_Levels_Calculator(static_cast<std::uint32_t>(random.Range(500, 3000))).level,
                         pictures != nullptr ? pick(pictures->profileIconList) : engine::SpriteHandle{},
                         pictures != nullptr ? pick(pictures->framesList) : engine::SpriteHandle{},
                         colour(1));
        return;
    }
    std::size_t slot = 0;
    for (const Player& player : User::playersList) {
        // The slot advances even when AddPlayerToPanel finds no card for it, so later players keep
        // the slot that matches their place in the list.
        AddPlayerToPanel(slot++, player.ID, player.name, 0, XP_Levels_Calculator(player.totalXP).level,
                         player.iconTagValueSelected, player.frameTagValueSelected, player.colorInRoom);
    }
}

void GameCntrl::AddPlayerToPanel(std::size_t UI_Indx, std::uint16_t playerID, const std::string& playerName,
                                 std::int16_t playerLandsNum, std::uint8_t level,
                                 const engine::SpriteHandle& iconSprite,
                                 const engine::SpriteHandle& frameSprite, std::uint16_t colorInRoom) {
    // A player without a card never enters playerInfoList, so later turn, score and leave updates
    // pass over that ID.
    if (UI_Indx >= PlayerInfoUI.size() || PlayerInfoUI[UI_Indx] == nullptr) {
        engine::Log::Error(engine::Format("GameCntrl: no player card for slot {0}", UI_Indx));
        return;
    }
    // Swatches count from 1 and slots from 0: slot 0 paints and reads swatch 1. The same number
    // must go to SetTexture and GetRawImageUVRect, or the card would show another player's colour.
    const int swatch = static_cast<int>(UI_Indx) + 1;
    if (linesLandsColorTextures_Ctrl != nullptr)
        linesLandsColorTextures_Ctrl->SetTexture(swatch, colorInRoom);
    engine::SceneObject& cardObject = *PlayerInfoUI[UI_Indx];
    cardObject.SetActive(true);
    if (auto* card = cardObject.GetComponent<GamePlayerCardCtrl>()) {
        card->initilize(playerName, std::to_string(playerLandsNum), level, iconSprite, frameSprite,
                        CtrLinesLandsColorTextures::GetRawImageUVRect(swatch), linesLandsColorTextures_Ctrl);
        card->SetTurn(false);
    }
    playerInfoList[playerID] = &cardObject;
}

// Hides the card and forgets the ID; the other cards keep their slots. An unknown ID returns
// before the sound, so a repeated removal is silent.
void GameCntrl::RemovePlayerFromPanel(std::uint16_t playerID) {
    const auto found = playerInfoList.find(playerID);
    if (found == playerInfoList.end()) return;
    Play("Leave");
    found->second->SetActive(false);
    playerInfoList.erase(found);
}

// The gain is only handed to the card for display. The total is read from the player's
// scoreInRoom, so that must be updated before this call.
void GameCntrl::UpdatePlayerLandsOnPanel(std::uint16_t playerID, std::int8_t landScoreGained) {
    const auto found = playerInfoList.find(playerID);
    const Player* player = User::playersList.Find(playerID);
    if (found == playerInfoList.end() || player == nullptr) return;
    if (auto* card = found->second->GetComponent<GamePlayerCardCtrl>()) {
        card->updateScoreLandsGained(landScoreGained, 2.0f);
        card->updateScoreLands(player->scoreInRoom);
    }
}

void GameCntrl::PlayersPanels_DisableAll() {
    for (engine::SceneObject* card : PlayerInfoUI) {
        if (card != nullptr) card->SetActive(false);
    }
}

// The cards' colours are painted once, when the match begins: a few frames later the swatch camera
// stops, and its texture keeps the last picture (a 1024-pixel pass saved on every frame).
engine::Routine GameCntrl::StillSwatchesOncePainted() {
    // The frames give the swatch camera time to draw the colours that SetUpPlayerCards has just
    // set; disabling it at once could freeze the texture without them.
    for (int frame = 0; frame < kSwatchFrames; ++frame) co_await engine::NextFrame{};
    if (linesLandsColorTextures_Ctrl != nullptr && linesLandsColorTextures_Ctrl->cameraToRender != nullptr) {
        linesLandsColorTextures_Ctrl->cameraToRender->SetEnabled(false);
    }
}

// Reports this client ready, shows the waiting notice, then reminds in two steps: the room leader
// after 30 seconds, and every client still running this routine 5 seconds later, at 35.
engine::Routine GameCntrl::ReadyAndWait() {
    co_await engine::EndOfFrame{};
    Send(Tags::Message::G_Ready);
    if (notificationMng != nullptr)
        notificationMng->WaitingUI_SetActive(true, true, 0.75f, "Waiting_players");
    co_await engine::WaitRealSeconds{kReadyReminderLeaderSeconds};
    // The leader is compared after the wait, so a client that became leader in the meantime sends
    // this reminder.
    if (User::room.leaderID == DRNetwokManager::Instance().DRClientID()) Send(Tags::Message::G_ReadyReminder);
    co_await engine::WaitRealSeconds{kReadyReminderAllSeconds};
    Send(Tags::Message::G_ReadyReminder);
}

// Takes four real seconds, three numbers and the start word, with the board hidden so that no line
// can be picked early. The timer and the turn display start only after the board is back.
engine::Routine GameCntrl::CountDown() {
    TMPTextSetter* text = goText != nullptr ? goText->GetComponent<TMPTextSetter>() : nullptr;
    if (board != nullptr) board->SetActive(false);
    if (goText != nullptr) goText->SetActive(true);
    for (const char* step : {"3", "2", "1"}) {
        if (text != nullptr) text->SetText("empty", step);
        Play("Alert");
        co_await engine::WaitRealSeconds{1.0};
    }
    if (text != nullptr) text->SetText("Start");
    Play("Alert");
    co_await engine::WaitRealSeconds{1.0};
    if (board != nullptr) board->SetActive(true);
    if (goText != nullptr) goText->SetActive(false);
    TimerReset(User::room.timer);
    ChangeTurnUI();
    // When the computer has the first turn it is asked to move only now, once the board is
    // visible.
    if (IsRobotGame() && !IsMyTurn()) Send(Tags::Message::G_Bot_PC_Turn);
}

// Starts a turn's clock. The animation is stretched to the turn: a 10-second clip over 20 seconds
// plays at speed 0.5. A time of zero or less would break the division, so the speed stays 1.
// Enabling the animator is also what lets UpdateTimer count.
void GameCntrl::TimerReset(float time) {
    timer = time;
    // No real second equals -1, so the next UpdateTimer writes the text even if the new turn
    // starts on the number already shown.
    shownSeconds_ = -1;
    if (timerAnimator == nullptr) return;
    timerAnimator->speed = time > 0 ? timerAnimator->FirstClipLength() / time : 1.0f;
    timerAnimator->SetEnabled(true);
    timerAnimator->PlayFromStart();
}

void GameCntrl::UpdateTimer() {
    // The enabled animator doubles as the running flag: expiry disables it, so the branch for a
    // finished turn runs once and not on every later frame.
    if (timer < 0 || timerAnimator == nullptr || !timerAnimator->IsEnabled()) return;
    timer -= GetEngine().Time().DeltaTime();
    // Drops the fraction and holds the result within 0 to 255: 9.7 shows 9, -0.01 shows 0 and 300
    // shows 255.
    const int shown = static_cast<int>(std::min(std::trunc(std::max(timer, 0.0f)), 255.0f));
    // The text changes once a second; setting it only then keeps the frame free of allocations.
    if (timerText != nullptr && shown != shownSeconds_) {
        shownSeconds_ = shown;
        timerText->SetText("empty", std::to_string(shown));
    }
    if (timer <= 0) {
        // Set to exactly zero because TimerClicked compares with 0.0f to tell a finished turn from
        // a running one.
        timer = 0;
        if (timerText != nullptr) timerText->SetText("empty", "0");
        shownSeconds_ = 0;
        timerAnimator->SetEnabled(false);
        Stop("Clock_fast");
        // On another player's turn the zero gives way to a prompt, since a tap on the timer now
        // reports the end of time through TimerClicked.
        if (!IsMyTurn() && timerText != nullptr) timerText->SetText("Click_Skip");
        // The previous handle is stopped before it is overwritten; otherwise an older pending
        // event could no longer be cancelled through it.
        bot_TimeEvent.Stop();
        bot_TimeEvent = StartRoutine(TimerEndEvent(GetEngine().Random().Range(1, 6)));
        return;
    }
    // A window, not an exact value, since frame times rarely land on 10. ChangeTurnUI arms the
    // flag on the local player's turn only, and clearing it here keeps the clip from restarting on
    // each frame in the window.
    if (isFastTimerSoundEnable && timer >= 9.0f && timer <= 11.0f) {
        Stop("Clock_slow");
        Play("Clock_fast");
        isFastTimerSoundEnable = false;
    }
}

engine::Routine GameCntrl::TimerEndEvent(int delaySeconds) {
    engine::Log::Info("GameCntrl: TimerEndEvent called...");
    // Outside robot games nothing is sent automatically; there a waiting player reports the
    // expired turn by tapping the timer.
    if (!IsRobotGame()) co_return;
    co_await engine::WaitGameSeconds{static_cast<double>(delaySeconds)};
    if (messageMngGame != nullptr) messageMngGame->s_TimeEnd();
}

// Redraws everything that depends on whosTurnID, which must already hold the new value. Both
// clocks stop first because the last turn may have left either one playing. With kNobodysTurn no
// card is highlighted.
void GameCntrl::ChangeTurnUI() {
    Stop("Clock_fast");
    Stop("Clock_slow");
    for (const auto& [id, cardObject] : playerInfoList) {
        if (auto* card = cardObject->GetComponent<GamePlayerCardCtrl>())
            card->SetTurn(id == User::whosTurnID);
    }
    if (IsMyTurn()) {
        Play("Clock_slow");
        isFastTimerSoundEnable = true;
    } else {
        isFastTimerSoundEnable = false;
    }
}

void GameCntrl::G_msgChangeTurn(std::uint16_t whosTurnID) {
    User::whosTurnID = whosTurnID;
    ChangeTurnUI();
    TimerReset(User::room.timer);
}

// Does nothing on the local player's own turn. For the others it reports the end of time once the
// clock has run out, and before that only shows a toast asking to wait.
void GameCntrl::TimerClicked() {
    if (IsMyTurn()) return;
    if (timer == 0.0f && timerAnimator != nullptr && !timerAnimator->IsEnabled()) {
        if (messageMngGame != nullptr) messageMngGame->s_TimeEnd();
        return;
    }
    ToastMsg(true, 2.0f, "Time_Wait");
}

void GameCntrl::ToastMsg(bool isError, float duration, std::string_view keyName) {
    if (notificationMng != nullptr) notificationMng->Toast_Initiate(duration, keyName, {}, isError);
}

void GameCntrl::ToastMsgStop() {
    if (notificationMng != nullptr) notificationMng->Toast_Stop();
}

void GameCntrl::DisableAllPnlsRequest() {
    DisableAllPnlsRequest_Event.Invoke(*this);
}

void GameCntrl::Clk_ShowSurrender() {
    // A hidden board means the countdown is running or the popup is already open, so a second tap
    // cannot stack another popup.
    if (board == nullptr || !board->ActiveSelf() || notificationMng == nullptr) return;
    board->SetActive(false);
    notificationMng->Popup_Initiate(
        false, "Surrender_Menu", true, "Yes", [this] { Clk_SurrenderYes(); }, true, "No",
        [this] { Clk_SerrenderNo(); });
}

// The board stays hidden after this request; the return to the lobby happens in G_msgLeaveRoom
// when it names this client.
void GameCntrl::Clk_SurrenderYes() {
    if (messageMngGame != nullptr) messageMngGame->s_leaveRoom();
}

void GameCntrl::Clk_SerrenderNo() {
    if (board != nullptr) board->SetActive(true);
}

// Two separate paths. If this client was removed, the room state is cleared and the scene changes.
// If someone else left, only that player's data and card go and the match continues.
void GameCntrl::G_msgLeaveRoom(std::uint16_t removedPlayerID, std::uint16_t newRoomLeaderID,
                               bool showIntAds) {
    const std::uint16_t me = DRNetwokManager::Instance().DRClientID();
    if (removedPlayerID == me) {
        ended_ = true;
        User::room.LeaveRoomMe();
        User::playersList.Clear();
        if (showIntAds) engine::Log::Info("GameCntrl: an interstitial advert would show here");
        ChangeScene(static_cast<std::uint8_t>(ScenesManager::SceneTags::MainRoomScene));
        return;
    }
    // A repeated message for a player already gone ends here, before the leader or the cards are
    // touched.
    if (!User::playersList.Contains(removedPlayerID)) return;
    User::playersList.Remove(removedPlayerID);
    // Searched after the removal, so the leaving player cannot be found as the new leader. If the
    // ID is not in the list, the room keeps its present leader.
    if (const Player* leader = User::playersList.Find(newRoomLeaderID)) {
        User::room.UpdateLeader(newRoomLeaderID, leader->name);
    }
    RemovePlayerFromPanel(removedPlayerID);
    engine::Log::Info(engine::Format("GameCntrl: client {0} saw player {1} leave", me, removedPlayerID));
}

// The key is taken by value because the routine can suspend: a reference could dangle by the time
// it resumes. Only the removed client waits, for the toast's 3 seconds; the others go straight on
// to G_msgLeaveRoom.
engine::Routine GameCntrl::G_msgLeaveRoomWithError(std::uint16_t removedPlayerID,
                                                   std::uint16_t newRoomLeaderID, std::string txtKey) {
    if (removedPlayerID == DRNetwokManager::Instance().DRClientID()) {
        engine::Log::Warning("GameCntrl: This client been removed because of " + txtKey);
        ToastMsg(true, 3.0f, txtKey);
        co_await engine::WaitRealSeconds{3.0};
    }
    G_msgLeaveRoom(removedPlayerID, newRoomLeaderID, false);
}

// Finishes the robot's pending moves, stops the clock, books the results and returns to the lobby.
// The lists are parallel, with one entry per player, and are taken by value because they are read
// after a suspension.
engine::Routine GameCntrl::G_msgGameEnd(std::vector<std::uint16_t> IDs, std::vector<std::uint8_t> scores,
                                        std::vector<std::uint8_t> coins) {
    engine::Log::Info("GameCntrl: GameEnd Called");
    ended_ = true;
    if (IsRobotGame()) {
        engine::Log::Info("GameCntrl: room status = 2, against bot.");
        // The running replay is stopped before the same process is awaited here, so two replays
        // never work through botSelectionLines together, and the last moves are shown before the
        // results count.
        replayRoutine_.Stop();
        co_await BotSelectLinesProcess();
    }
    // Cancels a pending TimerEndEvent, which would otherwise report the end of time for a finished
    // match. The negative timer then keeps UpdateTimer idle.
    bot_TimeEvent.Stop();
    timer = -1;
    if (timerAnimator != nullptr) timerAnimator->SetEnabled(false);
    const std::uint16_t me = DRNetwokManager::Instance().DRClientID();
    // The shortest list sets the limit: 3 IDs, 3 scores and 2 coin values book only the first 2
    // players.
    const std::size_t count = std::min({IDs.size(), scores.size(), coins.size()});
    for (std::size_t i = 0; i < count; ++i) {
        Player* player = User::playersList.Find(IDs[i]);
        if (player == nullptr) continue;
        player->gameEndScore = scores[i];
        player->gameEndCoins = coins[i];
        // The score also counts as experience. For the local player it is added a second time
        // below, to the separate User state that the lobby's bars read; other players change only
        // in the room list.
        player->totalXP += scores[i];
        if (IDs[i] == me) {
            User::xp_lv.UpdateCurrentLevelXP(User::xp_lv.currentTotalXP + scores[i]);
            User::coins += coins[i];
        }
        engine::Log::Info(engine::Format("GameCntrl: Player {0} - {1} got {2} score and {3} coins",
                                         player->name, IDs[i], static_cast<int>(scores[i]),
                                         static_cast<int>(coins[i])));
    }
    co_await engine::WaitRealSeconds{kGameEndWait};
    ChangeScene(static_cast<std::uint8_t>(ScenesManager::SceneTags::MainRoomScene));
}

void GameCntrl::ChangeScene(std::uint8_t nextSceneTag) {
    // The clocks stop before the manager is looked up, so they fall silent even when no scene
    // change follows.
    Stop("Clock_slow");
    Stop("Clock_fast");
    if (ScenesManager* scenes = GetEngine().FindComponentOfType<ScenesManager>(true)) {
        scenes->ChangeScene(nextSceneTag);
    } else {
        engine::Log::Error("GameCntrl: no scenes manager to change the scene");
    }
}
