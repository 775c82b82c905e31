/*
 * Drives the settings overlay from button and slider callbacks. Page buttons go through
 * Pnl_Controller, which sets the title key and shows the matching page; BackClicked later reads
 * that key to choose between returning to the main page and closing. Sliders change the levels in
 * AudioMng at once, while the settings store is written only when the overlay is closed from its
 * main page. Services are looked up when needed and may be absent, in which case the step that
 * needs them is skipped or logged.
 */
#include "game/shell/CtrlSetting.h"

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UrlOpener.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "game/i18n/LanguagesManager.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/net/DRNetwokManager.h"
#include "game/shell/AdsCtrl.h"
#include "game/shell/AudioMng.h"
#include "game/shell/NotificationMng.h"
#include "game/shell/ScenesManager.h"
#include "game/shell/SettingLinks.h"
#include "game/shell/ShareMng.h"
#include "game/state/User.h"

namespace {

// Asks the registry first and searches the engine's components only when nothing is registered.
// The result can be null, so each caller checks it.
template <class T>
T* FindService(engine::Engine& engine) {
    if (T* registered = engine::Registry::Instance().Find<T>().Get()) return registered;
    return engine.FindComponentOfType<T>(true);
}

void Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace

// ---- Life cycle ----

void CtrlSetting::OnCreate() {
    engine::Registry::Instance().Register(*this);
}

void CtrlSetting::OnFirstFrame() {
    // Must come before the slider loop, which reads the starting levels from audioMng.
    PrepareReferences();
    const std::pair<engine::Slider*, void (CtrlSetting::*)(float)> sliders[] = {
        {slider_AudioBackground, &CtrlSetting::OnSliderAudioBackgroundValueChange},
        {slider_AudioEffect, &CtrlSetting::OnSliderAudioEffectValueChange},
    };
    for (const auto& [slider, handler] : sliders) {
        if (slider == nullptr) continue;
        // Old handlers go first, then the slider takes the stored level silently, and only then is
        // the handler attached. Setting the value with a notification would send it straight back
        // to AudioMng as if the player had moved the slider.
        slider->onValueChanged.Clear();
        if (audioMng != nullptr)
            slider->SetValueWithoutNotify(slider == slider_AudioBackground ? audioMng->audioBackground_Volume
                                                                           : audioMng->audioEffect_Volume);
        // The init-capture copies the member pointer into the lambda, because the loop's binding
        // is gone by the time the slider moves.
        slider->onValueChanged.Subscribe([this, handler = handler](float value) { (this->*handler)(value); });
    }
    LanguagesManager& languages = LanguagesManager::Instance();
    languageSubscription_ =
        languages.OnLanguageChanged.Subscribe([this](LanguagesManager& changed) { ApplyLanguage(changed); });
    // Tells OnDestroyed that languageSubscription_ holds a real id; an object destroyed before its
    // first frame has none to remove.
    subscribed_ = true;
    // The event reports later changes only, so the current language is applied once by hand.
    ApplyLanguage(languages);
    // The cover and all pages start hidden; ClkSetting or ShowPrivacyPnl brings the overlay up.
    Show(pnl_SettingMainCover, false);
    Show(pnl_MainSetting, false);
    Show(pnl_TearmsPrivPnl, false);
    Show(pnl_Credits_txt, false);
}

void CtrlSetting::OnDestroyed() {
    // The subscribed lambdas hold a bare this pointer. The language manager and the sliders must
    // drop them here, or a later event would call into a destroyed object.
    if (subscribed_) LanguagesManager::Instance().OnLanguageChanged.Unsubscribe(languageSubscription_);
    subscribed_ = false;
    if (slider_AudioBackground != nullptr) slider_AudioBackground->onValueChanged.Clear();
    if (slider_AudioEffect != nullptr) slider_AudioEffect->onValueChanged.Clear();
    engine::Registry::Instance().Unregister(*this);
}

// Fills in only the pointers that are still null, so references set with the scene are kept. It is
// called again before each use, which lets a service that was missing on the first frame be picked
// up later.
void CtrlSetting::PrepareReferences() {
    if (audioMng == nullptr) audioMng = FindService<AudioMng>(GetEngine());
    if (notificationMng == nullptr) notificationMng = FindService<NotificationMng>(GetEngine());
}

void CtrlSetting::ApplyLanguage(const LanguagesManager& languages) {
    const auto direction =
        languages.LanguageCurrentTag == static_cast<std::uint8_t>(LanguagesManager::LanguageTags::Arb)
            ? engine::SliderDirection::RightToLeft
            : engine::SliderDirection::LeftToRight;
    if (slider_AudioBackground != nullptr) slider_AudioBackground->SetDirection(direction);
    if (slider_AudioEffect != nullptr) slider_AudioEffect->SetDirection(direction);
}

void CtrlSetting::PlayClick() {
    PrepareReferences();
    if (audioMng != nullptr) audioMng->Play("Click");
}

// ---- Pages ----

void CtrlSetting::ClkSetting() {
    PlayClick();
    Show(pnl_SettingMainCover, true);
    Pnl_Controller(true, false, false);
}

void CtrlSetting::ShowPrivacyPnl() {
    // ClkPrivacy switches pages but leaves the cover alone, so the cover has to be shown here when
    // the overlay is opened directly on this page. Back then leads to the main page first, and a
    // second Back closes the overlay.
    Show(pnl_SettingMainCover, true);
    ClkPrivacy();
}

void CtrlSetting::ClkPrivacy() {
    PlayClick();
    Pnl_Controller(false, true, false);
}

void CtrlSetting::ClkCredit() {
    PlayClick();
    Pnl_Controller(false, false, true);
}

void CtrlSetting::BackClicked() {
    engine::Log::Info("Back clicked and titleKey  : (" + titleKey_ + ")");
    PlayClick();
    // The title key is the only record of the current page. From "Credits" the first press returns
    // to the main page and sets the key to "Setting"; the next press passes this test, closes the
    // overlay and stores the volumes.
    if (titleKey_ != "Setting") {
        Pnl_Controller(true, false, false);
        return;
    }
    Show(pnl_SettingMainCover, false);
    PrepareReferences();
    if (audioMng != nullptr) audioMng->ApplySoundChange();
}

void CtrlSetting::Pnl_Controller(bool show_MainSetting, bool show_TearmsPrivPnl, bool show_Credits_txt) {
    // Credits wins over terms, and with neither flag set the key is "Setting". The key must match
    // the page shown, since BackClicked decides by it.
    titleKey_ = show_Credits_txt ? "Credits" : show_TearmsPrivPnl ? "Terms_And_Conditions" : "Setting";
    if (txt_SideTitle != nullptr) txt_SideTitle->SetText(titleKey_);
    // Signing out makes no sense before signing in, so the button is hidden in the login scene.
    // This is worked out again at each page change.
    if (btn_Logout != nullptr)
        btn_Logout->Object().SetActive(GetEngine().ActiveScene().Name() != kLoginSceneName);
    Show(pnl_MainSetting, show_MainSetting);
    Show(pnl_TearmsPrivPnl, show_TearmsPrivPnl);
    Show(pnl_Credits_txt, show_Credits_txt);
}

// ---- Sound ----

void CtrlSetting::OnSliderAudioBackgroundValueChange(float newValue) {
    PrepareReferences();
    // The other level is passed back at its current value, so moving one slider leaves the other
    // sound alone.
    if (audioMng != nullptr) audioMng->ChangeAudioSetting(newValue, audioMng->audioEffect_Volume);
}

void CtrlSetting::OnSliderAudioEffectValueChange(float newValue) {
    PrepareReferences();
    if (audioMng != nullptr) audioMng->ChangeAudioSetting(audioMng->audioBackground_Volume, newValue);
}

// ---- Language ----

void CtrlSetting::Clk_ChangeLanguage() {
    engine::EventSystem* events = engine::EventSystem::Find(GetEngine());
    const engine::SceneObject* pressed = events != nullptr ? events->CurrentSelection() : nullptr;
    // With no event system or no selected element the name is empty, which ChangeLanguage logs and
    // refuses.
    ChangeLanguage(pressed != nullptr ? pressed->name : std::string());
}

void CtrlSetting::ChangeLanguage(std::string_view btnName) {
    LanguagesManager::LanguageTags tag;
    if (btnName == "Btn_AR") {
        tag = LanguagesManager::LanguageTags::Arb;
    } else if (btnName == "Btn_EN") {
        tag = LanguagesManager::LanguageTags::Eng;
    } else {
        engine::Log::Error("CtrlSetting: Clk_ChangeLanguage: Error on btnName (" + std::string(btnName) +
                           "), can't change the language");
        return;
    }
    PlayClick();
    // Ends a change still in progress, whose last step would hide the indicator too early. With a
    // second press 1 second after the first, the old routine would hide it at 1.5 seconds instead
    // of 2.5.
    languageChange_.Stop();
    languageChange_ = StartRoutine(ChangeLanguageRoutine(static_cast<std::uint8_t>(tag)));
}

engine::Routine CtrlSetting::ChangeLanguageRoutine(std::uint8_t tag) {
    PrepareReferences();
    // The indicator goes up before the texts are switched and comes down after the wait, so it
    // covers the change.
    if (notificationMng != nullptr) notificationMng->WaitingUI_SetActive(true, true, 1.0f, "Loading");
    LanguagesManager::Instance().ChangeLanguage(tag, true);
    co_await engine::WaitGameSeconds{kLanguageChangeSeconds};
    if (notificationMng != nullptr) notificationMng->WaitingUI_SetActive(false, false, 1.0f, "Loading");
}

// ---- Share and sign-out ----

void CtrlSetting::ClkShare() {
    PlayClick();
    if (ShareMng* share = FindService<ShareMng>(GetEngine())) {
        share->ShareText("Parcelora", "Parcelora", "Share_General", "");
    } else {
        engine::Log::Warning("CtrlSetting: no ShareMng to share with");
    }
}

void CtrlSetting::ClkLogout() {
    PlayClick();
    PrepareReferences();
    if (notificationMng == nullptr) return;
    // The popup belongs to a service that survives scene changes, so "Yes" may be pressed after
    // this overlay is gone. The handle then gives null and the press only closes the popup.
    engine::Handle<CtrlSetting> self(*this);
    notificationMng->Popup_Initiate(
        true, "Logout_Msg", true, "Yes",
        [self] {
            // Nothing is signed out until this call; "No" and the exit button have no action of
            // their own and just close the popup.
            if (CtrlSetting* alive = self.Get()) alive->ClkLogoutConfirm();
        },
        true, "No", nullptr);
}

void CtrlSetting::ClkLogoutConfirm() {
    PlayClick();
    // The player's data in memory is cleared before the stored settings, the connection and the
    // scene change, so the login scene starts without the old name and password.
    User::name.clear();
    User::password.clear();
    User::xp_lv.UpdateCurrentLevelXP(0);
    if (engine::SettingsStore* settings = GetEngine().Services().settings) {
        // The profile's remembered secret goes with the settings.
        settings->DeleteAll();
        // A failed write is logged but does not stop the sign-out.
        if (!settings->Save()) engine::Log::Error("CtrlSetting: the emptied settings could not be written");
    }
    DRNetwokManager::Instance().Disconnect();
    if (AdsCtrl* ads = FindService<AdsCtrl>(GetEngine())) ads->ShowInterstitialAds();
    // The overlay closes here without ApplySoundChange, so the sound levels are not written back
    // into the store just emptied.
    Show(pnl_SettingMainCover, false);
    if (ScenesManager* scenes = FindService<ScenesManager>(GetEngine())) {
        scenes->ChangeScene(ScenesManager::SceneTags::LoginScene);
    } else {
        engine::Log::Error("CtrlSetting: no ScenesManager to return to the login scene");
    }
}

// ---- Outside links ----

void CtrlSetting::OpenWebPage(const std::string& url) {
    PlayClick();
    // The address is checked before it reaches the platform; one that fails is logged and never
    // opened. All the web link buttons below pass through here and get their click sound here too.
    if (!SettingLinks::IsWebAddress(url)) {
        engine::Log::Error("CtrlSetting: not a web address, not opened (" + url + ")");
        return;
    }
    if (!GetEngine().Platform().Urls().Open(url))
        engine::Log::Warning("CtrlSetting: the system did not open " + url);
}

void CtrlSetting::ClkPrivacyPolicy() {
    OpenWebPage(SettingLinks::Current().privacyPolicy);
}
void CtrlSetting::ClkTermsAndConditions() {
    OpenWebPage(SettingLinks::Current().termsAndConditions);
}
void CtrlSetting::ClkAcceptableUsePolicy() {
    OpenWebPage(SettingLinks::Current().acceptableUsePolicy);
}
void CtrlSetting::ClkDisclaimer() {
    OpenWebPage(SettingLinks::Current().disclaimer);
}
void CtrlSetting::ClkRefundPolicy() {
    OpenWebPage(SettingLinks::Current().refundPolicy);
}
void CtrlSetting::ClkFollow_Instagram() {
    OpenWebPage(SettingLinks::Current().socialPage);
}
void CtrlSetting::ClkEngineMakerPrivacy() {
    OpenWebPage(SettingLinks::Current().engineMakerPrivacy);
}

void CtrlSetting::ClkSend_Us_Email() {
    PlayClick();
    const std::string& address = SettingLinks::Current().supportMail;
    // Checked as a bare address, before the "mailto:" prefix is added for the system.
    if (!SettingLinks::IsMailAddress(address)) {
        engine::Log::Error("CtrlSetting: not a mail address, not opened (" + address + ")");
        return;
    }
    if (!GetEngine().Platform().Urls().Open("mailto:" + address))
        engine::Log::Warning("CtrlSetting: the system did not open the mail program");
}
