#pragma once
// Runs the lobby scene: prepares it when it opens, shows the main panel with the player's header,
// refreshes the online counters every 5 s of real time, starts random joins, shows the results of a
// match that has just ended (rematch, share), asks now and then for a store rating, runs the
// rewarded-video flow and reports room-creation and random-join errors. Owns the close-all event
// every lobby panel follows. In the tutorial scene it only shows the main panel.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/base/Event.h"
#include "game/state/ServerDates.h"

namespace engine {
class AnimationPlayer;
class Button;
class SceneObject;
class SettingsStore;
}  // namespace engine
class AudioMng;
class CtrLinesLandsColorTextures;
class CtrlPlayerGameEnd;
class FillBarCtrl;
class GiftCtrl;
class MessageMngRooms;
class NotificationMng;
class PlayerNameParCtrl;
class ProfileIconFrameLvCtrl;
class TMPTextSetter;

class MainRoomSceneMng : public engine::Component {
public:
    // Settings keys (integers).
    static constexpr std::string_view kTutorialKey = "Tutorial";
    static constexpr std::string_view kAdsTrialKey = "AdsTrial";
    static constexpr std::string_view kRandomRoomTrialKey = "RandomRoomTrial";
    static constexpr std::string_view kRateTrialKey = "RateTrial";
    static constexpr double kOnlineRefreshSeconds = 5.0;
    static constexpr double kRandomJoinButtonPauseSeconds = 5.0;
    static constexpr int kRandomFailuresBeforeSuggestion = 3;
    static constexpr int kVisitsBeforeAdsOffer = 7;
    static constexpr int kAdsOfferChanceBelowOrAt = 24;
    static constexpr int kReturnsBeforeRating = 15;
    static constexpr int kRatingChanceBelow = 50;
    static constexpr float kRewardAnimationSeconds = 2.5f;
    static constexpr std::string_view kStorePage =
        "https://play.google.com/store/apps/details?id=com.parcelora.game";

    AudioMng* audioMng = nullptr;
    NotificationMng* notificationMng = nullptr;
    MessageMngRooms* messageMngRooms = nullptr;
    TMPTextSetter* M_txtOnlinePlayers = nullptr;
    TMPTextSetter* M_txtOnlineRooms = nullptr;
    engine::RoutineHandle OD_OnlineData;
    ProfileIconFrameLvCtrl* profileIconFrameLvCtrl = nullptr;
    PlayerNameParCtrl* playerNameParCtrl = nullptr;
    FillBarCtrl* coinBar = nullptr;
    FillBarCtrl* xpBar = nullptr;
    TMPTextSetter* lastLoginDate_txt = nullptr;
    engine::SceneObject* pnlGift = nullptr;
    GiftCtrl* giftCtrl = nullptr;
    engine::SceneObject* gameEndUIHolder = nullptr;
    engine::SceneObject* pnlGameEnd = nullptr;
    engine::Button* gameEnd_RematchBtn = nullptr;
    engine::SceneObject* GE_ShareResult = nullptr;
    // Builds one result row under the given container (the scene's row template).
    std::function<CtrlPlayerGameEnd&(engine::SceneObject& holder)> gameEndRowTemplate;
    engine::Button* adsBtn = nullptr;
    engine::AnimationPlayer* EndPnlAnim = nullptr;
    TMPTextSetter* adsAnim_txtCoins = nullptr;
    TMPTextSetter* adsPoints_txt = nullptr;
    engine::SceneObject* pnlMain = nullptr;
    engine::SceneObject* pnlRateUs = nullptr;
    // The time the rewarded-video wait is measured against; tests set their own.
    std::function<ServerTimePoint()> now = [] { return std::chrono::system_clock::now(); };

    engine::Event<> DisableAllPnlsRequest_Event;

    void DisableAllPnls_ShowMainPnl(bool showMainPnl);
    void InitiateMainPnl();
    void UpdateMainHeaderData();
    CtrLinesLandsColorTextures* GetCtrLLColorTexture_General();
    void DisableAllPnls();

    void RC_ErrorCreatingNewRoom(std::uint8_t errorCode);
    void MsgRandomRoomJoinError(std::uint8_t msgStat);
    void OD_msgOnlineData(std::uint16_t playersOnline, std::uint16_t roomsOnline);
    void Ads_MsgFail();
    void AdsFinish_msg(std::int64_t coinsGained);
    void AdsFinishEvent_ToUpdateCoinsBar();
    void GiftNum(std::uint8_t giftsNum);
    void GiftArr(const std::vector<std::string>& gFrom, const std::vector<std::uint8_t>& gType,
                 const std::vector<std::uint16_t>& gKeyQuan);
    void GiftsReceived();
    void AdsPnlUpdateUI();

    void RandomRoomBtn_Clk();
    void GE_GameEnd();
    void GE_clickBack();
    void GE_clickRematch();
    void GE_ClkShareGameEndResult();
    void CheckRateTrial();
    void CheckAdsTrial();
    void RUs_clkRateAppNow();
    void RUs_clkRateAppLater();
    void ClickAdsBtn();
    void ClickAdsContinue();
    void AdsEnd(bool isFinish);
    void ClkInstructionTutorial();
    void ClkSetting();
    void Tutorial_ShowHideCenterMainIcons(bool show);
    void Tutorial_ShowHideMainCanvas(bool show);
    void RewardedVideoOnAdAvailable(bool available);

    bool IsTutorialScene() const;
    // The last sign-in as the header shows it after the key's text: "dd-MM-yyyy_H:mm".
    static std::string LastLoginText(ServerTimePoint lastLogin);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void PrepareReferences_Once();
    void Play(std::string_view sound);
    void Toast(std::string_view key, std::string_view extra = {});
    void ShowAdsErrorPopup();
    engine::SettingsStore* Settings();
    int RandomPercent();
    engine::Routine OnlineDataRoutine();
    engine::Routine RandomJoinRoutine(engine::Button* button);
    void UnsubscribeAds();

    bool tutorialScene_ = false;
    bool subscribedToAds_ = false;
    std::uint64_t availabilitySubscription_ = 0;
    std::vector<std::uint64_t> rewardSubscriptions_;
    bool rewardEarned_ = false;
};
