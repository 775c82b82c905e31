#include "app/scenes/LoginScene.h"
#include "app/scenes/ScenePalette.h"

#include <string>
#include <string_view>

#include "app/scenes/SettingsPanel.h"
#include "app/scenes/UiKit.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/account/LoginPageMng.h"
#include "game/account/LoginPnlCtrl.h"
#include "game/account/LoginUI.h"
#include "game/account/MessageMngMain.h"
#include "game/i18n/LangKey.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/lobby/LobbyPictures.h"

namespace {

using engine::Color;
using engine::SceneObject;
using ui_kit::Spot;
using namespace scene_palette;

const Color kGhost = Color(1, 1, 1, 0.1f);
const Color kClear = Color::Clear();

constexpr glm::vec2 kWideButton{560, 96};
constexpr glm::vec2 kMainButton{560, 92};
constexpr glm::vec2 kLinkButton{560, 56};
constexpr glm::vec2 kFieldSize{560, 80};
constexpr glm::vec2 kCornerButton{150, 64};
constexpr glm::vec2 kInColumn{0.5f, 0.5f};

// The screen from the top, in reference pixels (y grows downwards here, as a designer measures):
// the corner buttons, the title and tagline on the band, then the emblem and the three main
// buttons, or the form's fields and buttons. The popup's box (420..860) covers the first main
// button whole and stops well clear of the second, so no sliver of a dimmed button shows under it.
constexpr float kCornerButtonsY = 95;
constexpr float kTitleY = 236;
constexpr float kTaglineY = 324;
constexpr float kBandBottom = 400;
constexpr float kEmblemY = 560;
constexpr float kEmblemScale = 1.25f;
constexpr float kMainButtonsTop[] = {764, 892, 1020};
constexpr float kFieldsTop = 420;
constexpr float kFieldsBottom = 782;
constexpr float kFormButtonsTop = 800;
constexpr float kFormButtonsBottom = 1040;
constexpr float kScreenHeight = 1280;

// The anchor height of a point `y` pixels below the top of the screen.
constexpr float FromTop(float y) {
    return 1.0f - y / kScreenHeight;
}
// A band of the screen between two depths from the top, `width` wide.
constexpr Spot Band(float top, float bottom, float width) {
    return {{0.5f, FromTop((top + bottom) / 2)}, {width, bottom - top}};
}

// A small board: dots, a few drawn lines and two captured lands.
void BuildEmblem(SceneObject& parent) {
    SceneObject& emblem = ui_kit::AddChild(parent, "Emblem", {{0.5f, FromTop(kEmblemY)}, {260, 170}});
    emblem.transform.SetLocalScale({kEmblemScale, kEmblemScale, 1});
    ui_kit::AddPanel(emblem, "LandA", {{0.335f, 0.665f}, {76, 50}},
                     Color(kAccent.r, kAccent.g, kAccent.b, 0.55f));
    ui_kit::AddPanel(emblem, "LandB", {{0.665f, 0.335f}, {76, 50}}, Color(kWarm.r, kWarm.g, kWarm.b, 0.55f));
    const struct {
        const char* name;
        Spot spot;
        Color color;
    } lines[] = {
        {"LineTop", {{0.335f, 0.835f}, {86, 8}}, kAccent}, {"LineMid", {{0.5f, 0.5f}, {172, 8}}, kMuted},
        {"LineLeft", {{0.17f, 0.665f}, {8, 66}}, kAccent}, {"LineRight", {{0.83f, 0.335f}, {8, 66}}, kWarm},
        {"LineCentre", {{0.5f, 0.5f}, {8, 130}}, kMuted},  {"LineBottom", {{0.665f, 0.165f}, {86, 8}}, kWarm},
    };
    for (const auto& line : lines) ui_kit::AddPanel(emblem, line.name, line.spot, line.color);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const glm::vec2 at{0.17f + 0.33f * static_cast<float>(column),
                               0.165f + 0.335f * static_cast<float>(row)};
            ui_kit::AddPanel(emblem, "Dot" + std::to_string(row) + std::to_string(column), {at, {20, 20}},
                             Color::White());
        }
    }
}

// The first screen's emblem and buttons, hidden together while a form is shown.
void BuildMainButtons(SceneObject& canvas, LoginPageMng& login) {
    SceneObject& main = canvas.CreateChild("mainLoginPageUIPnl");
    ui_kit::Stretch(main);
    BuildEmblem(main);
    const auto at = [](float top) { return Band(top, top + kMainButton.y, kMainButton.x); };
    ui_kit::AddButton(main, "btnLoginMain", at(kMainButtonsTop[0]), kAccent, LangKey("Login"), 38,
                      [&login] { login.Clk_LoginBtnMain(); });
    ui_kit::AddButton(main, "btnNewAccount", at(kMainButtonsTop[1]), kWarm, LangKey("New_Account"), 38,
                      [&login] { login.ClickNewAccount(); });
    ui_kit::AddButton(main, "btnGuest", at(kMainButtonsTop[2]), kGhost, LangKey("Login_Guest_Btn"), 34,
                      [&login] { login.ClickLogin_Guest(); });
    login.mainLoginPageUIPnl = &main;
}

// Settings and sharing, in the upper corner clear of the round-trip label.
void BuildCornerButtons(SceneObject& canvas, LoginPageMng& login) {
    const float y = -kCornerButtonsY;
    ui_kit::AddButton(canvas, "btnSetting", {{1, 1}, kCornerButton, {-95, y}}, kGhost, LangKey("Setting"), 26,
                      [&login] { login.Clk_SettingBtn(); });
    ui_kit::AddButton(canvas, "btnShare", {{1, 1}, kCornerButton, {-260, y}}, kGhost, LangKey("Share"), 26,
                      [&login] { login.ClkShareGeneral(); });
    login.btnBack = &ui_kit::AddButton(canvas, "btnBack", {{0, 1}, kCornerButton, {95, y}}, kGhost,
                                       LangKey("Back"), 28, [&login] { login.ClickBack(); });
}

void BuildForms(SceneObject& canvas, LoginPageMng& login) {
    // The fields sit on the buttons: a short form leaves its space above, under the title.
    SceneObject& fields = ui_kit::AddChild(canvas, "Fields", Band(kFieldsTop, kFieldsBottom, 600));
    ui_kit::AddColumn(fields, 14).childAlignment = engine::Alignment::LowerCenter;
    const auto field = [&fields](std::string name, std::string_view hintKey, engine::InputContentType type) {
        return &ui_kit::AddInputField(fields, std::move(name), {kInColumn, kFieldSize}, hintKey, type);
    };
    login.infEmail = field("infEmail", LangKey("Hint_Email"), engine::InputContentType::Email);
    login.infName = field("infName", LangKey("Hint_Name"), engine::InputContentType::Standard);
    login.infPass = field("infPass", LangKey("Hint_Pass"), engine::InputContentType::Password);
    login.infPassconfirm = field("infPassconfirm", LangKey("Hint_Pass2"), engine::InputContentType::Password);
    login.infCode = field("infCode", LangKey("Hint_Code"), engine::InputContentType::Standard);

    // Clear of the toast at the bottom of the screen.
    SceneObject& actions =
        ui_kit::AddChild(canvas, "FormButtons", Band(kFormButtonsTop, kFormButtonsBottom, 600));
    ui_kit::AddColumn(actions, 10);
    const auto button = [&actions](std::string name, glm::vec2 size, Color face, std::string_view key,
                                   float fontSize, std::function<void()> onClick) {
        return &ui_kit::AddButton(actions, std::move(name), {kInColumn, size}, face, key, fontSize,
                                  std::move(onClick));
    };
    login.btnLogin2 =
        button("btnLogin2", kWideButton, kAccent, LangKey("Login"), 38, [&login] { login.ClickLogin2(); });
    login.btnRegister = button("btnRegister", kWideButton, kWarm, LangKey("Register"), 38,
                               [&login] { login.ClickRegister(); });
    login.btnSubmit =
        button("btnSubmit", kWideButton, kAccent, LangKey("Submit"), 38, [&login] { login.ClickSubmit(); });
    login.btnReset = button("btnReset", kWideButton, kAccent, LangKey("Reset_Pass"), 36,
                            [&login] { login.ClickResetPassword(); });
    login.btnForgetPass = button("btnForgetPass", kLinkButton, kClear, LangKey("Forget_Pass_Btn"), 28,
                                 [&login] { login.ClickForgPass(); });
    login.btnForgetUserName = button("btnForgetUserName", kLinkButton, kClear, LangKey("Forget_Name_Btn"), 28,
                                     [&login] { login.ClickForgUserName(); });
}

// Covers the screen until a language is chosen; shown on the first start only.
void BuildLanguagePanel(SceneObject& canvas, LoginPageMng& login) {
    const ui_kit::Modal modal = ui_kit::AddModal(canvas, "languagePnl", {{0.5f, 0.5f}, {600, 440}}, kPanel,
                                                 Color(kInk.r, kInk.g, kInk.b, 0.94f));
    ui_kit::AddText(modal.box, "TxtTitle", {{0.5f, 0.8f}, {540, 90}}, LangKey("Choose_Language"), 40, kInk);
    ui_kit::AddButton(modal.box, "Btn_AR", {{0.5f, 0.5f}, {460, 100}}, kAccent, LangKey("Lang_Arabic"), 40,
                      [&login] { login.LanguageBtn_Clicked(); });
    ui_kit::AddButton(modal.box, "Btn_EN", {{0.5f, 0.22f}, {460, 100}}, kWarm, LangKey("Lang_English"), 40,
                      [&login] { login.LanguageBtn_Clicked(); });
    modal.panel.SetActive(false);
    login.languagePnl = &modal.panel;
}

// Seven day cards, four above and three below, and a button on to the lobby.
void BuildGiftPanel(SceneObject& canvas, LoginPageMng& login, LoginPnlCtrl& gifts) {
    // A little above the centre, so its lower edge stays clear of the guest button.
    const ui_kit::Modal modal = ui_kit::AddModal(canvas, "LoginPnl", {{0.5f, 0.53f}, {660, 780}}, kInkLight);
    SceneObject& panel = modal.panel;
    SceneObject& box = modal.box;
    ui_kit::AddText(box, "TxtTitle", {{0.5f, 0.915f}, {600, 80}}, LangKey("Daily_Gift"), 42, kGold);
    ui_kit::AddText(box, "TxtMsg", {{0.5f, 0.835f}, {600, 60}}, LangKey("Daily_Gift_Msg"), 28, kMuted);

    constexpr glm::vec2 kCard{130, 170};
    for (int day = 1; day <= LoginPnlCtrl::kDays; ++day) {
        const bool topRow = day <= 4;
        const int column = topRow ? day - 1 : day - 5;
        const float x =
            topRow ? 0.155f + 0.23f * static_cast<float>(column) : 0.27f + 0.23f * static_cast<float>(column);
        const glm::vec2 anchor{x, topRow ? 0.62f : 0.36f};
        const std::string suffix = std::to_string(day);

        SceneObject& ring =
            ui_kit::AddPanel(box, "Highlight" + suffix,
                             {anchor, kCard * LoginUI::kCurrentDayScale + glm::vec2(12, 12)}, kGold);
        ring.SetActive(false);

        SceneObject& card = ui_kit::AddPanel(box, "Day" + suffix, {anchor, kCard}, kPanel);
        auto& entry = card.AddComponent<LoginUI>();
        entry.highlight = &ring;

        SceneObject& picture = ui_kit::AddPanel(card, "imgGift", {{0.5f, 0.58f}, {64, 64}}, Color::White());
        entry.imgGift = picture.GetComponent<engine::Image>();
        entry.imgGift->sprite = LobbyPictures::Get("Coins");
        entry.txtQuan =
            &ui_kit::AddText(card, "txtQuan", {{0.5f, 0.27f}, {120, 40}}, LangKey("empty"), 28, kInk);
        entry.txtDay = &ui_kit::AddText(card, "txtDay", {{0.5f, 0.87f}, {124, 34}}, LangKey("Day"), 24, kInk);
        gifts.loginDailyUI.push_back(&entry);
    }

    ui_kit::AddButton(box, "btnCollect", {{0.5f, 0.1f}, {460, 96}}, kWarm, LangKey("Collect"), 38,
                      [&login] { login.LoginNextScene(); });

    gifts.imgBG_Normal.name = "LoginDay_Normal";
    gifts.imgBG_CurrentDay.name = "LoginDay_Current";
    gifts.loginPnl = &panel;
    panel.SetActive(false);
}

}  // namespace

void BuildLoginScene(engine::Scene& scene) {
    // The scene's logic first, so the widgets below can be bound to it.
    SceneObject& logic = scene.CreateObject("LoginPageMng");
    logic.SetActive(false);
    logic.AddComponent<MessageMngMain>();
    auto& login = logic.AddComponent<LoginPageMng>();
    auto& gifts = logic.AddComponent<LoginPnlCtrl>();
    login.loginPnlCtrl = &gifts;

    SceneObject& canvas = ui_kit::AddCanvasRoot(scene, "Canvas");
    ui_kit::AddBackdrop(canvas, "Background", kInk);
    SceneObject& band = canvas.CreateChild("TopBand");
    ui_kit::Stretch(band, {0, FromTop(kBandBottom)}, {1, 1});
    ui_kit::AddImage(band, kInkLight);

    ui_kit::AddText(canvas, "TxtTitle", {{0.5f, FromTop(kTitleY)}, {660, 120}}, LangKey("Parcelora"), 80);
    ui_kit::AddText(canvas, "TxtTagline", {{0.5f, FromTop(kTaglineY)}, {660, 50}}, LangKey("Login_Tagline"),
                    30, kGold);
    BuildMainButtons(canvas, login);
    BuildCornerButtons(canvas, login);
    BuildForms(canvas, login);
    BuildLanguagePanel(canvas, login);
    BuildGiftPanel(canvas, login, gifts);
    BuildSettingsPanel(canvas);

    // Shown last: the components are created with every reference in place.
    logic.SetActive(true);
}
