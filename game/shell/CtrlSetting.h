#pragma once
// The settings overlay of the login scene and the lobby: the two volume sliders (live, running right
// to left in Arabic), the language buttons, the terms-and-privacy page with its outside links, the
// credits page, sharing the game and signing out. Closing from the main page stores the volumes; Back
// on another page returns to the main page. Registers with engine::Registry, where the scene's other
// components find it.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/base/Event.h"

namespace engine {
class Button;
class SceneObject;
class Slider;
}  // namespace engine
class AudioMng;
class LanguagesManager;
class NotificationMng;
class TMPTextSetter;

class CtrlSetting : public engine::Component {
public:
    // The waiting indicator stays this long (game time) while the texts change language.
    static constexpr float kLanguageChangeSeconds = 1.5f;
    static constexpr std::string_view kLoginSceneName = "LoginScene";

    AudioMng* audioMng = nullptr;
    NotificationMng* notificationMng = nullptr;
    TMPTextSetter* txt_SideTitle = nullptr;
    engine::Button* btn_Logout = nullptr;
    engine::Slider* slider_AudioBackground = nullptr;
    engine::Slider* slider_AudioEffect = nullptr;
    engine::SceneObject* pnl_SettingMainCover = nullptr;
    engine::SceneObject* pnl_MainSetting = nullptr;
    engine::SceneObject* pnl_TearmsPrivPnl = nullptr;
    engine::SceneObject* pnl_Credits_txt = nullptr;

    // ---- Pages ----
    void ClkSetting();
    void ShowPrivacyPnl();
    void ClkPrivacy();
    void ClkCredit();
    void BackClicked();
    void Pnl_Controller(bool show_MainSetting, bool show_TearmsPrivPnl, bool show_Credits_txt);
    // The key of the page shown ("Setting", "Terms_And_Conditions" or "Credits").
    const std::string& TitleKey() const { return titleKey_; }

    // ---- Sound ----
    void OnSliderAudioBackgroundValueChange(float newValue);
    void OnSliderAudioEffectValueChange(float newValue);

    // ---- Language ----
    // The pressed element ("Btn_AR" or "Btn_EN") names the language.
    void Clk_ChangeLanguage();
    void ChangeLanguage(std::string_view btnName);
    bool IsChangingLanguage() const { return languageChange_.IsRunning(); }

    // ---- Share and sign-out ----
    void ClkShare();
    void ClkLogout();
    void ClkLogoutConfirm();

    // ---- Outside links ----
    void ClkPrivacyPolicy();
    void ClkTermsAndConditions();
    void ClkAcceptableUsePolicy();
    void ClkDisclaimer();
    void ClkRefundPolicy();
    void ClkFollow_Instagram();
    void ClkSend_Us_Email();
    void ClkEngineMakerPrivacy();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void PrepareReferences();
    void ApplyLanguage(const LanguagesManager& languages);
    void PlayClick();
    void OpenWebPage(const std::string& url);
    engine::Routine ChangeLanguageRoutine(std::uint8_t tag);

    std::string titleKey_ = "Setting";
    engine::SubscriptionId languageSubscription_{};
    bool subscribed_ = false;
    engine::RoutineHandle languageChange_;
};
