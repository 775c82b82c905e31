/*
 * Runs the main lobby screen: profile header, online counters, random join, match results, rating
 * prompt, rewarded videos and gifts. OnCreate wires up services and subscriptions, then
 * OnFirstFrame chooses what to open from the state left in User and the settings store. Panels are
 * switched through DisableAllPnlsRequest_Event, so other panels can close along with this one's
 * own. Requests go out through messageMngRooms, and separate message methods update the screen
 * when the answers come. Counters in the settings store decide how often the prompts appear. The
 * tutorial scene uses the same class but skips the ads subscription, the network handler and the
 * prompts.
 */
#include "game/lobby/MainRoomSceneMng.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/platform/AdsNetwork.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ShareSheet.h"
#include "engine/platform/UrlOpener.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/AnimationPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/lobby/GiftCtrl.h"
#include "game/lobby/LobbyServices.h"
#include "game/lobby/MRS_RoomCriteriaCtrl.h"
#include "game/lobby/MRS_RoomMainJoined.h"
#include "game/lobby/MessageMngRooms.h"
#include "game/match/CtrLinesLandsColorTextures.h"
#include "game/match/CtrlPlayerGameEnd.h"
#include "game/match/FillBarCtrl.h"
#include "game/match/PlayerNameParCtrl.h"
#include "game/match/ProfileIconFrameLvCtrl.h"
#include "game/net/DRNetwokManager.h"
#include "game/shell/AdsCtrl.h"
#include "game/shell/AudioMng.h"
#include "game/shell/CtrlSetting.h"
#include "game/shell/NotificationMng.h"
#include "game/shell/ScenesManager.h"
#include "game/shell/ShareMng.h"
#include "game/state/PlayerPictures.h"
#include "game/state/SharedVariables.h"
#include "game/state/User.h"

namespace {

void LogInfo(const std::string& text) {
    engine::Log::Info("MainRoomSceneMng: " + text);
}

// Pads to at least two digits, so 7 becomes "07"; longer numbers keep their digits. snprintf never
// writes past the buffer and would cut a text of more than seven characters.
std::string TwoDigits(int value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

// Month-first form used for the log in ClickAdsBtn, for example "03/09/2024 07:05:00" for 9 March.
// LastLoginText, which the player sees, puts the day first.
std::string UsDateTime(ServerTimePoint time) {
    const LocalDateTime local = ToLocalDateTime(time);
    return TwoDigits(local.month) + "/" + TwoDigits(local.day) + "/" + std::to_string(local.year) + " " +
           TwoDigits(local.hour) + ":" + TwoDigits(local.minute) + ":" + TwoDigits(local.second);
}

}  // namespace

// ---- Life cycle ----

void MainRoomSceneMng::PrepareReferences_Once() {
    // Assigned services are left alone, so calling this again only retries the ones still null.
    if (audioMng == nullptr) audioMng = lobby::FindService<AudioMng>(GetEngine());
    if (notificationMng == nullptr) notificationMng = lobby::FindService<NotificationMng>(GetEngine());
}

bool MainRoomSceneMng::IsTutorialScene() const {
    return tutorialScene_;
}

void MainRoomSceneMng::OnCreate() {
    engine::Registry::Instance().Register(*this);
    // Worked out once from the active scene's name and kept; IsTutorialScene, OnCreate and
    // OnFirstFrame all rely on it, so it must be set before any of them branches.
    tutorialScene_ =
        GetEngine().ActiveScene().Name() ==
        ScenesManager::GetSceneTagNameByIndex(static_cast<std::uint8_t>(ScenesManager::SceneTags::Tutorial));
    PrepareReferences_Once();
    // This screen closes its own panels through the same event it sends to the others.
    DisableAllPnlsRequest_Event.Subscribe([this] { DisableAllPnls(); });
    if (tutorialScene_) return;

    engine::AdsNetwork& ads = GetEngine().Platform().Ads();
    // The callback captures this object, so the token is kept for OnDestroyed to unsubscribe with.
    availabilitySubscription_ = ads.rewardedVideoAvailabilityChanged.Subscribe(
        [this](bool available) { RewardedVideoOnAdAvailable(available); });
    subscribedToAds_ = true;

    User::password.clear();
    // Attaches the rooms handler again after MRS_RoomMainJoined::MsgStartGame has detached it for
    // a match.
    DRNetwokManager::Instance().SetMessageMng(nullptr, messageMngRooms, nullptr);
}

void MainRoomSceneMng::OnFirstFrame() {
    if (tutorialScene_) {
        // The tutorial has no availability subscription to switch the button on, so it is enabled
        // here.
        if (adsBtn != nullptr) adsBtn->interactable = true;
        AdsPnlUpdateUI();
        DisableAllPnls_ShowMainPnl(true);
        return;
    }
    if (notificationMng != nullptr) notificationMng->WaitingUI_SetActive(true, false, 0.9f, "empty");
    DisableAllPnls_ShowMainPnl(true);
    // Kept in a member so that OnDestroyed can stop it; the routine has no end of its own.
    OD_OnlineData = StartRoutine(OnlineDataRoutine());
    // The subscription reports changes only, so the starting state has to be asked for.
    if (adsBtn != nullptr) adsBtn->interactable = GetEngine().Platform().Ads().IsRewardedVideoAvailable();
    AdsPnlUpdateUI();

    // A room number together with a player list still held in User is taken as a return from a
    // match, and the results replace the main panel. Otherwise the tutorial key decides between
    // the video offer and the first-visit popup.
    if (User::room.ID != 0 && !User::playersList.empty()) {
        GE_GameEnd();
    } else if (engine::SettingsStore* settings = Settings();
               settings != nullptr && settings->HasKey(kTutorialKey)) {
        CheckAdsTrial();
    } else {
        ClkInstructionTutorial();
        if (settings != nullptr) {
            // Written as soon as the popup has been requested, whatever the player picks, so the
            // offer is made once. Without a settings store nothing is remembered and it comes up
            // at each visit.
            settings->SetInt(kTutorialKey, 1);
            settings->Save();
        }
    }
    if (notificationMng != nullptr) notificationMng->WaitingUI_SetActive(false, false, 0.9f, "empty");
}

void MainRoomSceneMng::OnDestroyed() {
    // The request loop is stopped before the rest is taken down, so it cannot go on using this
    // object.
    OD_OnlineData.Stop();
    DisableAllPnlsRequest_Event.Clear();
    UnsubscribeAds();
    // The tutorial scene returns from OnCreate before subscribing, so there may be no token to
    // give back.
    if (subscribedToAds_) {
        GetEngine().Platform().Ads().rewardedVideoAvailabilityChanged.Unsubscribe(availabilitySubscription_);
        subscribedToAds_ = false;
    }
    engine::Registry::Instance().Unregister(*this);
}

// ---- Helpers ----

void MainRoomSceneMng::Play(std::string_view sound) {
    if (audioMng != nullptr) audioMng->Play(sound);
}

void MainRoomSceneMng::Toast(std::string_view key, std::string_view extra) {
    if (notificationMng != nullptr) notificationMng->Toast_Initiate(3.0f, key, extra, true);
}

engine::SettingsStore* MainRoomSceneMng::Settings() {
    return GetEngine().Services().settings;
}

// Without a random service the result is 0, the lowest roll, which passes a "below" test against
// any positive threshold.
int MainRoomSceneMng::RandomPercent() {
    if (engine::Random* random = GetEngine().Services().random) return random->Range(0, 100);
    return 0;
}

// ---- Panels ----

void MainRoomSceneMng::DisableAllPnls() {
    for (engine::SceneObject* panel : {pnlGameEnd, pnlGift, pnlRateUs, pnlMain}) {
        if (panel != nullptr) panel->SetActive(false);
    }
}

void MainRoomSceneMng::DisableAllPnls_ShowMainPnl(bool showMainPnl) {
    // The close event must come before InitiateMainPnl: this object's own DisableAllPnls is
    // subscribed to it and would hide the main panel again.
    DisableAllPnlsRequest_Event.Invoke();
    if (showMainPnl) InitiateMainPnl();
}

void MainRoomSceneMng::InitiateMainPnl() {
    UpdateMainHeaderData();
    if (pnlMain != nullptr) pnlMain->SetActive(true);
}

// The same characters in both languages: the text layout sets an Arabic line from the right, where
// the date's numbers read day first and the time, one number to the layout, keeps hours on the left.
std::string MainRoomSceneMng::LastLoginText(ServerTimePoint lastLogin) {
    // Day and month are padded but the hour is not: 5 March 2024 at 9:07 gives "05-03-2024_9:07".
    const LocalDateTime local = ToLocalDateTime(lastLogin);
    const std::string date =
        TwoDigits(local.day) + "-" + TwoDigits(local.month) + "-" + std::to_string(local.year);
    return date + "_" + std::to_string(local.hour) + ":" + TwoDigits(local.minute);
}

void MainRoomSceneMng::UpdateMainHeaderData() {
    const PlayerPictures& pictures = PlayerPictures::Current();
    if (profileIconFrameLvCtrl != nullptr) {
        profileIconFrameLvCtrl->UpdateData(User::xp_lv.level,
                                           pictures.IconPicture(User::iconTagValueSelected),
                                           pictures.FramePicture(User::frameTagValueSelected));
    }
    // An empty user name leaves the text already on screen.
    if (playerNameParCtrl != nullptr && !User::name.empty()) playerNameParCtrl->UpdatePlayerName(User::name);
    if (coinBar != nullptr) coinBar->SetUserCoinBar();
    if (xpBar != nullptr) xpBar->SetUserXPBar();
    if (lastLoginDate_txt != nullptr) {
        lastLoginDate_txt->SetText("Last_Updated_On", "##:" + LastLoginText(User::lastLogin));
    }
}

CtrLinesLandsColorTextures* MainRoomSceneMng::GetCtrLLColorTexture_General() {
    // Searches below the parent object first, so a component elsewhere is not picked up; the
    // engine-wide search is used only when there is no parent.
    engine::SceneObject* parent = Object().Parent();
    if (parent == nullptr) return GetEngine().FindComponentOfType<CtrLinesLandsColorTextures>(true);
    return parent->GetComponentInChildren<CtrLinesLandsColorTextures>(true);
}

void MainRoomSceneMng::Tutorial_ShowHideCenterMainIcons(bool show) {
    if (pnlMain == nullptr) return;
    if (engine::SceneObject* centre = pnlMain->Find("CenterMainMenu_Holder")) centre->SetActive(show);
}

// Switches the parent of pnlMain, so the panel keeps its own active state and comes back as it
// was.
void MainRoomSceneMng::Tutorial_ShowHideMainCanvas(bool show) {
    if (pnlMain != nullptr && pnlMain->Parent() != nullptr) pnlMain->Parent()->SetActive(show);
}

// ---- Online counters ----

engine::Routine MainRoomSceneMng::OnlineDataRoutine() {
    // The first request goes out at once and the wait follows it. A missing message manager skips
    // the request but keeps the loop going, so one assigned later is used at the next turn.
    for (;;) {
        if (messageMngRooms != nullptr) messageMngRooms->s_OnlineData();
        co_await engine::WaitRealSeconds{kOnlineRefreshSeconds};
    }
}

void MainRoomSceneMng::OD_msgOnlineData(std::uint16_t playersOnline, std::uint16_t roomsOnline) {
    if (M_txtOnlinePlayers != nullptr)
        M_txtOnlinePlayers->SetText("OnlinePlayers", engine::Format("##:{0}", playersOnline));
    if (M_txtOnlineRooms != nullptr)
        M_txtOnlineRooms->SetText("OnlineRooms", engine::Format("##:{0}", roomsOnline));
}

// ---- Random join ----

void MainRoomSceneMng::RandomRoomBtn_Clk() {
    engine::Button* button = nullptr;
    if (engine::EventSystem* events = engine::EventSystem::Find(GetEngine())) {
        // The button is read here, before the routine starts, because the selection can change
        // later. It is null when nothing is selected or the selected control is not a button; the
        // request is sent all the same.
        button = dynamic_cast<engine::Button*>(events->CurrentSelectable());
    }
    StartRoutine(RandomJoinRoutine(button));
}

engine::Routine MainRoomSceneMng::RandomJoinRoutine(engine::Button* button) {
    engine::Handle<engine::Button> held;
    if (button != nullptr) {
        // The button may be destroyed during the wait, so the routine keeps a handle and must not
        // use the raw pointer after co_await. Disabling the button holds back a second press until
        // the pause is over.
        held = engine::Handle<engine::Button>(*button);
        button->interactable = false;
    }
    Play("Click");
    if (messageMngRooms != nullptr) messageMngRooms->s_RandomJoinReq();
    co_await engine::WaitGameSeconds{kRandomJoinButtonPauseSeconds};
    if (engine::Button* again = held.Get()) again->interactable = true;
}

// A nonzero status means the rooms are full and is not counted. Status 0 is a failed join, and
// enough of those bring up a suggestion to create a room.
void MainRoomSceneMng::MsgRandomRoomJoinError(std::uint8_t msgStat) {
    if (msgStat != 0) {
        Toast("All_Game_Full");
        return;
    }
    Toast("Fail_Join_Game");
    engine::SettingsStore* settings = Settings();
    if (settings == nullptr) return;
    // The first failure stores 0 and later ones add 1. If the limit were 3, the stored values
    // would run 0, 1, 2 and the fourth failure would show the popup and store 0 again; from there,
    // three more failures reach it.
    int count = 0;
    if (settings->HasKey(kRandomRoomTrialKey)) {
        count = settings->GetInt(kRandomRoomTrialKey) + 1;
        if (count >= kRandomFailuresBeforeSuggestion) {
            if (notificationMng != nullptr) {
                notificationMng->Popup_Initiate(
                    true, "RandomRoom_Fail", true, "New_Room",
                    [] {
                        // Looked up when the button is pressed, not when the popup is built, so
                        // the lambda holds no pointer to a panel that may have gone by then.
                        if (auto* criteria = lobby::FindRegistered<MRS_RoomCriteriaCtrl>())
                            criteria->RC_ClkNewRoomBtnMain();
                    },
                    true, "Cancel", nullptr);
            }
            count = 0;
        }
    }
    settings->SetInt(kRandomRoomTrialKey, count);
    settings->Save();
}

void MainRoomSceneMng::RC_ErrorCreatingNewRoom(std::uint8_t errorCode) {
    // Code 6 is the case of too few ads points, so the player is offered a video instead of a
    // plain error. Other codes are shown as a number in the toast.
    if (errorCode == 6) {
        if (notificationMng != nullptr) {
            notificationMng->Popup_Initiate(
                true, "AdsPoint_NotEnough", true, "Ads_Show", [this] { ClickAdsBtn(); }, true, "Back",
                nullptr);
        }
        return;
    }
    Toast("Fail_New_Game", engine::Format("##:'{0}'", static_cast<unsigned>(errorCode)));
}

// ---- Game end ----

void MainRoomSceneMng::GE_GameEnd() {
    DisableAllPnlsRequest_Event.Invoke();
    // Pointers are sorted, not the players, so User::playersList keeps its order while the resets
    // below still reach the real entries. The list must not grow or shrink while these pointers
    // are in use.
    std::vector<Player*> order;
    for (Player& player : User::playersList) order.push_back(&player);
    // Highest score first; the stable sort leaves equal scores in list order. Each row still gets
    // its own rank, so scores of 12, 9 and 9 become ranks 1, 2 and 3.
    std::stable_sort(order.begin(), order.end(),
                     [](const Player* a, const Player* b) { return a->scoreInRoom > b->scoreInRoom; });
    const std::uint16_t me = DRNetwokManager::Instance().DRClientID();
    // Only the first entry after sorting counts as the winner, and an empty list plays the losing
    // sound.
    Play(!order.empty() && order.front()->ID == me ? "Win" : "Loose");

    std::uint8_t rank = 0;
    for (Player* player : order) {
        ++rank;
        if (gameEndRowTemplate && gameEndUIHolder != nullptr) {
            CtrlPlayerGameEnd& row = gameEndRowTemplate(*gameEndUIHolder);
            const XP_Levels_Calculator level(player->totalXP);
            row.InitilizeGameEnd(player->name, level.level, player->iconTagValueSelected,
                                 player->frameTagValueSelected, rank, player->scoreInRoom,
                                 player->gameEndScore, player->gameEndCoins);
        }
        LogInfo(engine::Format("game end row {0}: player {1} \"{2}\" +{3} XP +{4} coins",
                               static_cast<unsigned>(rank), player->ID, player->name,
                               static_cast<unsigned>(player->gameEndScore),
                               static_cast<unsigned>(player->gameEndCoins)));
        // The results are cleared only after the row and the log line have used them. The players
        // stay in the list for a further round, and old scores would otherwise still be there.
        player->gameEndScore = 0;
        player->gameEndCoins = 0;
        player->scoreInRoom = 0;
    }
    // Rematch is offered only for room status 2, the same value that makes GE_clickBack ask about
    // leaving instead of reopening the room.
    if (gameEnd_RematchBtn != nullptr) gameEnd_RematchBtn->Object().SetActive(User::room.status == 2);
    if (pnlGameEnd != nullptr) pnlGameEnd->SetActive(true);
}

void MainRoomSceneMng::GE_clickBack() {
    Play("Click");
    if (gameEndUIHolder != nullptr) {
        // Rows are removed on the way out, because GE_GameEnd only adds to the holder and old rows
        // would appear beside the next results.
        auto rows = gameEndUIHolder->Children().Snapshot();
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) engine::Destroy(**it);
    }
    if (auto* joined = lobby::FindRegistered<MRS_RoomMainJoined>()) {
        if (User::room.status == 2) {
            joined->BackOrLeave_Clk();
        } else {
            joined->CreateNewRoomHelperAfterUpdatingRoomAndPlayersList();
        }
    }
    CheckRateTrial();
}

void MainRoomSceneMng::GE_clickRematch() {
    if (messageMngRooms != nullptr) messageMngRooms->s_Rematch_PC();
}

void MainRoomSceneMng::GE_ClkShareGameEndResult() {
    LogInfo("Share General clicked");
    ShareMng* share = lobby::FindRegistered<ShareMng>();
    if (share == nullptr) {
        LogInfo("no ShareMng to share with");
        return;
    }
    const engine::RectTransform* area =
        GE_ShareResult != nullptr ? GE_ShareResult->GetComponent<engine::RectTransform>() : nullptr;
    share->ShareImage(area, "Parcelora", "Parcelora", "Share_Score_GE");
}

// ---- Rating ----

void MainRoomSceneMng::CheckRateTrial() {
    engine::SettingsStore* settings = Settings();
    if (settings == nullptr) return;
    if (!settings->HasKey(kRateTrialKey)) settings->SetInt(kRateTrialKey, 1);
    const int stored = settings->GetInt(kRateTrialKey);
    // 0 is the mark RUs_clkRateAppNow stores once the player has chosen to rate, and it ends the
    // prompts for good. Counting therefore starts at 1, and the first return stores 2.
    if (stored == 0) return;
    int count = stored + 1;
    // The roll is made only when the count has reached its limit. If it fails, the raised count is
    // still stored, so each later return rolls again until the panel is shown.
    if (count >= kReturnsBeforeRating && RandomPercent() < kRatingChanceBelow) {
        if (pnlRateUs != nullptr) pnlRateUs->SetActive(true);
        // Restarts at 1, not 0, because 0 would switch the prompt off.
        count = 1;
    }
    settings->SetInt(kRateTrialKey, count);
    settings->Save();
}

void MainRoomSceneMng::RUs_clkRateAppNow() {
    if (engine::SettingsStore* settings = Settings()) {
        // Saved before the store page opens, so the choice is kept even if the player does not
        // come back to the app.
        settings->SetInt(kRateTrialKey, 0);
        settings->Save();
    }
    if (pnlRateUs != nullptr) pnlRateUs->SetActive(false);
    GetEngine().Platform().Urls().Open(std::string(kStorePage));
}

// Leaves the counter alone; CheckRateTrial has already restarted it, so the question can return
// after more matches.
void MainRoomSceneMng::RUs_clkRateAppLater() {
    if (pnlRateUs != nullptr) pnlRateUs->SetActive(false);
}

// ---- Rewarded videos ----

void MainRoomSceneMng::CheckAdsTrial() {
    engine::SettingsStore* settings = Settings();
    if (settings == nullptr) return;
    // The first visit only stores 0, and later visits add 1. Once the limit is reached the chance
    // test includes its bound: were it 30, a roll of 30 would still pass. A failed roll keeps the
    // raised count, so the next visit tries again.
    int count = 0;
    if (settings->HasKey(kAdsTrialKey)) {
        count = settings->GetInt(kAdsTrialKey) + 1;
        if (count >= kVisitsBeforeAdsOffer && RandomPercent() <= kAdsOfferChanceBelowOrAt) {
            if (notificationMng != nullptr) {
                notificationMng->Popup_Initiate(
                    true, "Ads_Ask", true, "Yes", [this] { ClickAdsBtn(); }, true, "No", nullptr);
            }
            count = 0;
        }
    }
    settings->SetInt(kAdsTrialKey, count);
    settings->Save();
}

void MainRoomSceneMng::AdsPnlUpdateUI() {
    if (adsPoints_txt == nullptr) return;
    const SharedVariables shared;
    // Shows the points against the maximum, for example "3/10" for 3 points out of 10.
    adsPoints_txt->SetText("empty", engine::Format("{0}/{1}", static_cast<unsigned>(User::adsPoints),
                                                   static_cast<unsigned>(shared.adsPointMax)));
}

void MainRoomSceneMng::RewardedVideoOnAdAvailable(bool available) {
    if (adsBtn != nullptr) adsBtn->interactable = available;
}

// Lets a video start only when the waiting time since the last credited one is over. Before that a
// popup tells how long is left; afterwards another popup explains the offer and its Continue
// button leads to ClickAdsContinue.
void MainRoomSceneMng::ClickAdsBtn() {
    Play("Click");
    const ServerTimePoint current = now();
    LogInfo(engine::Format("last credited video {0}, now {1}", UsDateTime(User::lastAdsShown),
                           UsDateTime(current)));
    const auto elapsed = current - User::lastAdsShown;
    const SharedVariables shared;
    const double waitMinutes = shared.adsWaitingTime_Minutes;
    const double elapsedSeconds = std::chrono::duration<double>(elapsed).count();
    // With a wait of 10 minutes, 200 seconds elapsed leave 400, so the minutes branch takes the 3
    // whole minutes passed from 10 and shows 7. After 570 seconds only 30 are left, and the
    // seconds branch shows 30.
    if (elapsedSeconds / 60.0 < waitMinutes) {
        const double remaining = waitMinutes * 60.0 - elapsedSeconds;
        std::string key;
        std::string extra;
        if (remaining > 60.0) {
            // The minutes component of the elapsed time (a negative elapsed time counts as none).
            const long long elapsedMinutes =
                std::max<long long>(0, static_cast<long long>(elapsedSeconds / 60.0) % 60);
            key = "Minutes_Left";
            extra = std::to_string(static_cast<long long>(waitMinutes) - elapsedMinutes) + " ##";
        } else {
            key = "Seconds_Left";
            // At most 60 seconds remain in this branch. The cast drops the fraction, so 59.9 is
            // shown as 59.
            extra = std::to_string(static_cast<unsigned>(std::clamp(remaining, 0.0, 255.0))) + " ##";
        }
        if (notificationMng != nullptr) {
            notificationMng->Popup_InitiateAdvance(true, "Ads_Wait", "", true, key, extra, nullptr, true,
                                                   "Back", "", nullptr);
        }
        return;
    }
    if (notificationMng != nullptr) {
        notificationMng->Popup_Initiate(
            true, "Ads_Explain", true, "Continue", [this] { ClickAdsContinue(); }, true, "Back", nullptr);
    }
}

void MainRoomSceneMng::UnsubscribeAds() {
    // An empty list means there is nothing to undo, so a second call does nothing. Otherwise the
    // tokens must be stored in the order rewarded, closed, show failed, because each index is
    // paired with one event.
    if (rewardSubscriptions_.empty()) return;
    engine::AdsNetwork& ads = GetEngine().Platform().Ads();
    ads.rewardedVideoRewarded.Unsubscribe(rewardSubscriptions_[0]);
    ads.rewardedVideoClosed.Unsubscribe(rewardSubscriptions_[1]);
    ads.rewardedVideoShowFailed.Unsubscribe(rewardSubscriptions_[2]);
    rewardSubscriptions_.clear();
}

void MainRoomSceneMng::ClickAdsContinue() {
    AdsCtrl* ads = lobby::FindService<AdsCtrl>(GetEngine());
    // The video can finish after this screen has been destroyed, so the callback holds a handle
    // and does nothing once the object is gone.
    engine::Handle<MainRoomSceneMng> self(*this);
    const bool shown = ads != nullptr && ads->ShowRewardedVideoAds([self](bool isFinish) {
        if (MainRoomSceneMng* alive = self.Get()) alive->AdsEnd(isFinish);
    });
    // Covers both a missing ads service and a video that could not be started; a video that starts
    // reports its outcome through AdsEnd.
    if (!shown) ShowAdsErrorPopup();
}

// A finished video only informs the server. No coins are added here: the reward shows up when
// AdsFinish_msg runs, and Ads_MsgFail handles a refusal.
void MainRoomSceneMng::AdsEnd(bool isFinish) {
    if (isFinish) {
        if (messageMngRooms != nullptr) messageMngRooms->s_AdsShown();
        return;
    }
    ShowAdsErrorPopup();
}

void MainRoomSceneMng::ShowAdsErrorPopup() {
    if (notificationMng != nullptr) {
        notificationMng->Popup_Initiate(true, "Ads_Error", false, "", nullptr, true, "Back", nullptr);
    }
}

void MainRoomSceneMng::Ads_MsgFail() {
    Play("Error");
    ShowAdsErrorPopup();
}

void MainRoomSceneMng::AdsFinish_msg(std::int64_t coinsGained) {
    Play("Coins");
    if (adsAnim_txtCoins != nullptr) adsAnim_txtCoins->SetText("empty", std::to_string(coinsGained));
    AdsPnlUpdateUI();
    if (EndPnlAnim != nullptr) {
        // Scales the speed so that the clip lasts kRewardAnimationSeconds whatever its length: a
        // 3-second clip with a target of 2 seconds would play at 1.5.
        EndPnlAnim->speed = EndPnlAnim->FirstClipLength() / kRewardAnimationSeconds;
        EndPnlAnim->SetEnabled(true);
        EndPnlAnim->Object().SetActive(true);
        EndPnlAnim->PlayFromStart();
    } else {
        // Without an animation the coin bar is refreshed right away. With one, this method leaves
        // the bar as it is, and AdsFinishEvent_ToUpdateCoinsBar is the step that brings it up to
        // date.
        AdsFinishEvent_ToUpdateCoinsBar();
    }
}

void MainRoomSceneMng::AdsFinishEvent_ToUpdateCoinsBar() {
    if (coinBar != nullptr) coinBar->SetUserCoinBar();
}

// ---- Gifts ----

void MainRoomSceneMng::GiftNum(std::uint8_t giftsNum) {
    if (giftCtrl != nullptr) giftCtrl->UpdateBtnGift(giftsNum);
}

void MainRoomSceneMng::GiftArr(const std::vector<std::string>& gFrom, const std::vector<std::uint8_t>& gType,
                               const std::vector<std::uint16_t>& gKeyQuan) {
    // The bars are not touched here; GiftsReceived refreshes them when the gift control calls
    // back.
    if (giftCtrl != nullptr) giftCtrl->StartShowGifts(gFrom, gType, gKeyQuan, [this] { GiftsReceived(); });
}

void MainRoomSceneMng::GiftsReceived() {
    Play("Coins");
    if (xpBar != nullptr) xpBar->SetUserXPBar();
    if (coinBar != nullptr) coinBar->SetUserCoinBar();
    UpdateMainHeaderData();
}

// ---- First visit and settings ----

void MainRoomSceneMng::ClkInstructionTutorial() {
    LogInfo("Instruction/Tutorial clicked");
    if (notificationMng == nullptr) return;
    // Shared by both popup buttons. It is a local, so each lambda captures a copy; a reference
    // would be dangling by the time a button is pressed.
    auto go = [this](ScenesManager::SceneTags scene) {
        Play("Click");
        if (auto* scenes = lobby::FindService<ScenesManager>(GetEngine())) scenes->ChangeScene(scene);
    };
    notificationMng->Popup_Initiate(
        true, "InstructionTutorial_Go", true, "Instruction",
        [go] { go(ScenesManager::SceneTags::Instruction); }, true, "Tutorial",
        [go] { go(ScenesManager::SceneTags::Tutorial); });
}

void MainRoomSceneMng::ClkSetting() {
    // The panel is looked up at each press, so a scene without one still answers with the click
    // sound and a log line.
    if (CtrlSetting* setting = lobby::FindRegistered<CtrlSetting>()) {
        setting->ClkSetting();
    } else {
        Play("Click");
        LogInfo("Setting clicked; no settings panel in this scene");
    }
}
