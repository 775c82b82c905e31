/*
 * Runs the ping cycle as a chain: PingStart raises the unanswered count and picks the pace, then
 * Cycle waits, pings, waits again and calls PingStart for the next round. Past the limit the chain
 * moves to DisconnectionCheck, which either resumes it or offers the restart popup and leaves the
 * chain at rest until something such as clkWait starts it. The count is the shared state that
 * links sends, arrivals and cycles.
 */
#include "game/net/DRNPing.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguagesManager.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/net/DRNetwokManager.h"
#include "game/net/DRNetworkMono.h"
#include "game/shell/AudioMng.h"
#include "game/shell/NotificationMng.h"
#include "game/shell/ScenesManager.h"
#include "game/state/User.h"

namespace {

constexpr std::uint8_t kArabic = static_cast<std::uint8_t>(LanguagesManager::LanguageTags::Arb);

// Saturates instead of wrapping, so a long silence never looks like a fresh start.
void CountUp(std::uint8_t& count) {
    if (count < 255) ++count;
}

}  // namespace

void DRNPing::OnFirstFrame() {
    engine::Registry::Instance().Register(*this);
    if (audioMng == nullptr) audioMng = GetEngine().FindComponentOfType<AudioMng>(true);
    LanguagesManager& languages = LanguagesManager::Instance();
    languageSubscription_ = LanguageSubscription{
        languages.InstanceNumber(),
        languages.OnLanguageChanged.Subscribe([this](LanguagesManager&) { PlaceLabel(); })};
    PlaceLabel();
}

void DRNPing::OnDestroyed() {
    Unsubscribe();
    engine::Registry::Instance().Unregister(*this);
}

void DRNPing::Unsubscribe() {
    if (!languageSubscription_) return;
    LanguagesManager* languages = LanguagesManager::Existing();
    // The stored id means something only to the manager that issued it, so a different manager
    // found here is not asked to remove it.
    if (languages != nullptr && languages->InstanceNumber() == languageSubscription_->managerNumber) {
        languages->OnLanguageChanged.Unsubscribe(languageSubscription_->id);
    }
    languageSubscription_.reset();
}

void DRNPing::OnApplicationPause(bool paused) {
    engine::Log::Info(engine::Format("OnApplicationPause called = {0}", paused));
    // Cleared for pausing and resuming alike, so silence from before the switch does not count
    // towards a disconnection.
    PingWithNoAnswer = 0;
    // An extra cycle, not remembered: it merges with the current one within two cycles.
    StartRoutine(Cycle(0.0, repeatPingAfterSeconds));
}

// ---- The cycle ----

void DRNPing::PingStart_OnConnectionSuccess() {
    PingStart(kFirstPingSeconds, repeatPingAfterSeconds);
}

void DRNPing::PingStart(double timeBeforeSend, double TimeToRestart) {
    pingCycle.Stop();
    // Each start counts as one, so a healthy cycle goes from 0 to 1 here. A count of 2 means that
    // nothing has arrived since the previous start, or that a message sent since the last arrival
    // is still unanswered.
    CountUp(PingWithNoAnswer);
    if (PingWithNoAnswer >= 2) {
        // With the default limit of 3, counts 2 and 3 keep pinging at the quick pace and 4 opens
        // the disconnection check.
        if (PingWithNoAnswer > disconnectedPingTrial) {
            StartRoutine(DisconnectionCheck());
            return;
        }
        // The caller's times are overridden: 1 s before the ping and 2 s after it by default, a
        // round of 3 s against the usual 1 + 4 = 5 s.
        timeBeforeSend = 1.0;
        TimeToRestart = repeatPingIfNoAnswer;
        if (!quickPace_) {
            quickPace_ = true;
            engine::Log::Warning(
                engine::Format("DRNPing: no answer in the last cycle; pinging every {0} s until one comes",
                               (timeBeforeSend + TimeToRestart) * waitScale));
        }
    }
    pingCycle = StartRoutine(Cycle(timeBeforeSend, TimeToRestart));
}

engine::Routine DRNPing::Cycle(double timeBeforeSend, double TimeToRestart) {
    if (timeBeforeSend != 0.0) co_await engine::WaitRealSeconds{timeBeforeSend * waitScale};
    DRNetwokManager& network = DRNetwokManager::Instance();
    // Without a connection the ping is skipped but the cycle goes on, so the count still climbs to
    // the disconnection check.
    if (network.IsConnected()) network.SendPingMessage();
    co_await engine::WaitRealSeconds{TimeToRestart * waitScale};
    // PingStart stops pingCycle, which is usually the routine running this line, so keep this call
    // last.
    PingStart(1.0, repeatPingAfterSeconds);
}

engine::Routine DRNPing::DisconnectionCheck() {
    co_await engine::WaitRealSeconds{kDisconnectionCheckSeconds * waitScale};
    // The count was above the limit on entry. A message arriving during the wait zeroes it, and
    // the popup then appears only if the count has climbed back to the limit by now.
    if (PingWithNoAnswer >= disconnectedPingTrial) {
        // Another PingStart call may have begun a cycle during the wait; it is stopped before the
        // popup is offered.
        pingCycle.Stop();
        ClientDisconnected();
    } else {
        // Something arrived in the meantime: the connection lives, so keep watching it.
        PingStart(1.0, repeatPingAfterSeconds);
    }
}

// Leaves quickPace_ set, as that flag only pairs the log lines; the pace itself follows from the
// count at the next PingStart.
void DRNPing::MessageReceived() {
    PingWithNoAnswer = 0;
}

void DRNPing::MessageSend() {
    CountUp(PingWithNoAnswer);
}

// ---- The label ----

std::string DRNPing::PingLabelExtraText(double pingTimeLatest) {
    // NaN, infinite, zero and negative times show as 0; others are rounded to the nearest whole
    // number, 1249.6 becoming 1250.
    const long long milliseconds =
        std::isfinite(pingTimeLatest) && pingTimeLatest > 0.0 ? std::llround(pingTimeLatest) : 0;
    const std::string digits = std::to_string(milliseconds);
    std::string text = "##: ";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: "1250" has three left at
        // i = 1 and becomes "1,250". The i > 0 test keeps "125" from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

void DRNPing::MsgPingReceived(double pingTimeLatest) {
    PingWithNoAnswer = 0;
    if (quickPace_) {
        quickPace_ = false;
        engine::Log::Info("DRNPing: the server answers again; back to the normal pace");
    }
    if (txtPing != nullptr) txtPing->SetText("Ping", PingLabelExtraText(pingTimeLatest));
}

void DRNPing::PlaceLabel() {
    if (txtPing == nullptr) return;
    engine::SceneObject& label = txtPing->Object();
    const bool arabic = LanguagesManager::Instance().LanguageCurrentTag == kArabic;
    if (auto* rect = label.GetComponent<engine::RectTransform>()) {
        // The two bands mirror each other: 0.81 to 0.97 on the right for Arabic, 0.03 to 0.19 on
        // the left otherwise.
        rect->anchorMin = {arabic ? kLabelRightStart : kLabelLeftStart, kLabelBottom};
        rect->anchorMax = {arabic ? kLabelRightEnd : kLabelLeftEnd, kLabelTop};
    }
    if (auto* text = label.GetComponent<engine::Text>()) {
        text->alignment = arabic ? engine::Alignment::MiddleRight : engine::Alignment::MiddleLeft;
    }
}

// ---- Lost connection ----

void DRNPing::ClientDisconnected() {
    if (GetEngine().ActiveScene().Name() == ScenesManager::SceneName(ScenesManager::SceneTags::LoginScene))
        return;
    NotificationMng* notifications = engine::Registry::Instance().Find<NotificationMng>().Get();
    if (notifications == nullptr) {
        engine::Log::Error("DRNPing: ClientDisconnected: no NotificationMng to offer a restart");
        return;
    }
    notifications->Popup_Initiate(
        false, "RestartMsg", true, "Restart", [this] { ClkRestartGame(); }, true, "Wait",
        [this] { clkWait(); });
}

void DRNPing::ClkRestartGame() {
    if (audioMng != nullptr) audioMng->Play("Click");
    // These User members are static and outlive the scene, so the old match is cleared before the
    // start scene loads.
    User::whosTurnID = 0;
    User::room =
        Room(0, 0, 0, 0, 0, 0, 0, "", Room::kDefaultTimer, Room::kDefaultLandScore, Room::kDefaultLandScore);
    User::playersList = PlayerMap();
    if (auto retry = engine::Registry::Instance().Find<DRNetworkMono>()) retry->ClearHeld();
    if (auto* scenes = GetEngine().FindComponentOfType<ScenesManager>(true)) {
        scenes->ChangeScene(ScenesManager::SceneTags::StartScene);
    } else {
        engine::Log::Error("DRNPing: ClkRestartGame: no ScenesManager");
    }
}

void DRNPing::clkWait() {
    // Zeroed first so that PingStart counts 1 and uses the 0.1 s delay; a count still above the
    // limit would lead straight back to the disconnection check.
    PingWithNoAnswer = 0;
    PingStart(0.1, repeatPingIfNoAnswer);
}
