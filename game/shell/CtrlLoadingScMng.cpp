/*
 * Runs the stop between two scenes as one routine started on the first frame. OnCreate hides the
 * waiting indicator and switches to this scene's own texts; Loading then asks for the banner,
 * shows a random panel, waits, and moves on to the next scene. The target is read from a static of
 * ScenesManager once the panel time is over, so it must be set by then. Without an ads or
 * notification service those steps are skipped and the scene change still happens.
 */
#include "game/shell/CtrlLoadingScMng.h"

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/base/Log.h"
#include "game/i18n/LanguagesManager.h"
#include "game/shell/AdsCtrl.h"
#include "game/shell/NotificationMng.h"
#include "game/shell/ScenesManager.h"

CtrlLoadingScMng::PanelList CtrlLoadingScMng::ListForDraw(int r) {
    if (r <= 15) return PanelList::Low;
    if (r <= 50) return PanelList::Mod;
    return PanelList::High;
}

void CtrlLoadingScMng::OnCreate() {
    engine::Engine& engine = GetEngine();
    if (scenesManager == nullptr) scenesManager = engine.FindComponentOfType<ScenesManager>(true);
    SetWaitingIndicator(false, false, "Loading");
    LanguagesManager::Instance().ChangeSceneStringDic(
        static_cast<std::uint8_t>(ScenesManager::SceneTags::LoadingScene));
}

void CtrlLoadingScMng::OnFirstFrame() {
    SetWaitingIndicator(true, true, "Loading");
    StartRoutine(Loading());
}

void CtrlLoadingScMng::SetWaitingIndicator(bool panel, bool animText, std::string_view keyName) {
    if (NotificationMng* notifications = engine::Registry::Instance().Find<NotificationMng>().Get())
        notifications->WaitingUI_SetActive(panel, animText, 0.0f, keyName);
}

AdsCtrl* CtrlLoadingScMng::Ads() {
    if (adsCtrl == nullptr) adsCtrl = GetEngine().FindComponentOfType<AdsCtrl>(true);
    return adsCtrl;
}

// Two draws: the first chooses the list, the second an entry in it. The upper bound is exclusive,
// so a list of 4 gives index 0 to 3. An empty list yields null, and Loading runs on without a
// panel.
engine::SceneObject* CtrlLoadingScMng::PickPanel() {
    const PanelList which = ListForDraw(random.Range(0, 100));
    const std::vector<engine::SceneObject*>& list = which == PanelList::Low   ? instUIShowLow
                                                    : which == PanelList::Mod ? instUIShowMod
                                                                              : instUIShowHigh;
    if (list.empty()) {
        engine::Log::Error("CtrlLoadingScMng: the loading panel list is empty, no panel is shown");
        return nullptr;
    }
    return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
}

engine::Routine CtrlLoadingScMng::Loading() {
    if (AdsCtrl* ads = Ads()) ads->ShowHiddenBannerAds();
    co_await engine::EndOfFrame{};

    engine::SceneObject* panel = PickPanel();
    if (panel != nullptr) panel->SetActive(true);
    co_await engine::WaitGameSeconds{kPanelSeconds};

    if (panel != nullptr) engine::Destroy(*panel);

    // Copied once, so the texts and the scene loaded two frames later belong to the same tag even
    // if the static changes in between.
    const std::uint8_t next = ScenesManager::next_Current_SceneTag;
    LanguagesManager::Instance().ChangeSceneStringDic(next);
    SetWaitingIndicator(false, false, "empty");

    co_await engine::NextFrame{};
    co_await engine::NextFrame{};

    GetEngine().LoadScene(ScenesManager::GetSceneTagNameByIndex(next));
    if (AdsCtrl* ads = Ads()) ads->HideBannerAds();
}
