/*
 * Builds the settings overlay and binds it to a CtrlSetting component. The component is created
 * first, because the page builders store pointers to their widgets in it and their buttons call
 * its methods. Three pages share the same middle band of one box, while the title and the Back
 * button sit outside them and serve all three. No page is hidden here, only the overlay as a
 * whole, so choosing the visible page is left to the controller.
 */
#include "app/scenes/SettingsPanel.h"

#include <string>
#include <string_view>

#include "app/scenes/ScenePalette.h"
#include "app/scenes/UiKit.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/i18n/LangKey.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/shell/CtrlSetting.h"

namespace {

using engine::Color;
using engine::SceneObject;
using namespace scene_palette;

// The box, in reference pixels: the title on top, the page in the middle, Back at the bottom.
constexpr glm::vec2 kBox{660, 1080};
constexpr glm::vec2 kPageButton{520, 76};

// A page: the box's middle band, between the title and the Back button.
SceneObject& AddPage(SceneObject& box, std::string name) {
    // The band is 821 px of the box's 1080. Its top edge, at 950 px from the bottom, meets the
    // lower edge of the title band, and its bottom edge, at 130 px, leaves 25 px above the Back
    // button. Change these fractions together with those two.
    SceneObject& page = box.CreateChild(std::move(name));
    ui_kit::Stretch(page, {0, 0.12f}, {1, 0.88f});
    return page;
}

// Places the label 0.075 of the page, about 62 px, above the slider's centre. The label's name is
// built first, since the slider's call moves the string away.
engine::Slider& AddVolumeSlider(SceneObject& page, std::string name, std::string_view labelKey, float y) {
    ui_kit::AddText(page, name + "Title", {{0.5f, y + 0.075f}, {560, 48}}, labelKey, 30, kMuted);
    return ui_kit::AddSlider(page, std::move(name), {{0.5f, y}, {520, 34}});
}

void BuildMainPage(SceneObject& box, CtrlSetting& setting) {
    SceneObject& page = AddPage(box, "pnl_MainSetting");
    setting.slider_AudioBackground =
        &AddVolumeSlider(page, "slider_AudioBackground", LangKey("Music_Volume"), 0.88f);
    setting.slider_AudioEffect =
        &AddVolumeSlider(page, "slider_AudioEffect", LangKey("Effects_Volume"), 0.71f);

    ui_kit::AddText(page, "LanguageTitle", {{0.5f, 0.6f}, {560, 48}}, LangKey("Language"), 30, kMuted);
    ui_kit::AddButton(page, "Btn_AR", {{0.28f, 0.52f}, {250, 76}}, kAccent, LangKey("Lang_Arabic"), 32,
                      [&setting] { setting.Clk_ChangeLanguage(); });
    ui_kit::AddButton(page, "Btn_EN", {{0.72f, 0.52f}, {250, 76}}, kAccent, LangKey("Lang_English"), 32,
                      [&setting] { setting.Clk_ChangeLanguage(); });

    // One row for each button, with the member function it calls. The first three are 90 px apart
    // for a height of 76; Logout stands further off, at 107 px.
    const struct {
        const char* name;
        const char* key;
        float y;
        Color face;
        void (CtrlSetting::*click)();
    } buttons[] = {
        {"btnPrivacy", "Terms_And_Conditions", 0.39f, kInkLight, &CtrlSetting::ClkPrivacy},
        {"btnCredits", "Credits", 0.28f, kInkLight, &CtrlSetting::ClkCredit},
        {"btnShare", "Share_Game", 0.17f, kInkLight, &CtrlSetting::ClkShare},
        {"btn_Logout", "Logout", 0.04f, kWarm, &CtrlSetting::ClkLogout},
    };
    for (const auto& button : buttons) {
        // The member pointer is copied into the lambda because the table is a local array, gone by
        // the time a click arrives. The controller can be captured by reference, as it sits on the
        // root object above these buttons.
        engine::Button& made = ui_kit::AddButton(page, button.name, {{0.5f, button.y}, kPageButton},
                                                 button.face, LangKey(button.key), 32,
                                                 [&setting, click = button.click] { (setting.*click)(); });
        // string_view makes this compare the characters, not the addresses of two literals. The
        // name must match the table's row, or the controller is left without its Logout button.
        if (std::string_view(button.name) == "btn_Logout") setting.btn_Logout = &made;
    }
    setting.pnl_MainSetting = &page;
}

void BuildTermsPage(SceneObject& box, CtrlSetting& setting) {
    SceneObject& page = AddPage(box, "pnl_TearmsPrivPnl");
    ui_kit::AddText(page, "TxtTerms", {{0.5f, 0.89f}, {580, 150}}, LangKey("Terms_Text"), 28, kMuted);
    // The table's order is the order on the screen, from the top down.
    const struct {
        const char* name;
        const char* key;
        void (CtrlSetting::*click)();
    } links[] = {
        {"btnPrivacyPolicy", "Privacy_Policy", &CtrlSetting::ClkPrivacyPolicy},
        {"btnTermsAndConditions", "Terms_And_Conditions", &CtrlSetting::ClkTermsAndConditions},
        {"btnAcceptableUsePolicy", "Acceptable_Use_Policy", &CtrlSetting::ClkAcceptableUsePolicy},
        {"btnDisclaimer", "Disclaimer", &CtrlSetting::ClkDisclaimer},
        {"btnRefundPolicy", "Refund_Policy", &CtrlSetting::ClkRefundPolicy},
        {"btnEnginePrivacy", "Engine_Privacy", &CtrlSetting::ClkEngineMakerPrivacy},
        {"btnFollow", "Follow_Us", &CtrlSetting::ClkFollow_Instagram},
        {"btnEmail", "Email_Us", &CtrlSetting::ClkSend_Us_Email},
    };
    // Each link is 0.092 of the page, about 76 px, below the last, for a height of 70. The eighth
    // lands at 0.72 - 7 * 0.092 = 0.076, still inside the page; a ninth would be centred below its
    // edge, so adding one means a smaller step.
    float y = 0.72f;
    for (const auto& link : links) {
        ui_kit::AddButton(page, link.name, {{0.5f, y}, {520, 70}}, kInkLight, LangKey(link.key), 28,
                          [&setting, click = link.click] { (setting.*click)(); });
        y -= 0.092f;
    }
    setting.pnl_TearmsPrivPnl = &page;
}

void BuildCreditsPage(SceneObject& box, CtrlSetting& setting) {
    SceneObject& page = AddPage(box, "pnl_Credits_txt");
    ui_kit::AddText(page, "TxtCredits", {{0.5f, 0.55f}, {580, 620}}, LangKey("Credits_Text"), 30, kPanel);
    setting.pnl_Credits_txt = &page;
}

}  // namespace

CtrlSetting& BuildSettingsPanel(SceneObject& canvas) {
    SceneObject& root = canvas.CreateChild("SettingPnl");
    ui_kit::Stretch(root);
    // The component goes on the root and not on the overlay, so hiding the overlay leaves the
    // object that carries it active.
    auto& setting = root.AddComponent<CtrlSetting>();

    const ui_kit::Modal modal =
        ui_kit::AddModal(root, "pnl_SettingMainCover", {{0.5f, 0.5f}, kBox}, kInk, Color(0, 0, 0, 0.8f));
    SceneObject& box = modal.box;
    SceneObject& band = ui_kit::AddPanel(box, "TitleBand", {{0.5f, 0.94f}, {kBox.x, 130}}, kInkLight);
    setting.txt_SideTitle =
        &ui_kit::AddText(band, "txt_SideTitle", {{0.5f, 0.5f}, {600, 90}}, LangKey("Setting"), 44, kGold);
    BuildMainPage(box, setting);
    BuildTermsPage(box, setting);
    BuildCreditsPage(box, setting);
    // One Back button for all the pages: it only reports the click, and BackClicked has to work
    // out what going back means at that moment.
    ui_kit::AddButton(box, "btnBack", {{0.5f, 0.06f}, {320, 80}}, kAccent, LangKey("Back"), 34,
                      [&setting] { setting.BackClicked(); });

    // The modal holds references to scene objects, so this pointer stays good after the local
    // variable is gone.
    setting.pnl_SettingMainCover = &modal.panel;
    modal.panel.SetActive(false);
    return setting;
}
