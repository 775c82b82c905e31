#include "app/scenes/LoginScene.h"
#include "app/scenes/ScenePalette.h"

#include <string>
#include <string_view>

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

namespace {

using engine::Color;
using engine::SceneObject;
using namespace scene_palette;

const Color kGhost = Color(1, 1, 1, 0.1f);
const Color kClear = Color::Clear();

constexpr glm::vec2 kWideButton{560, 96};
constexpr glm::vec2 kLinkButton{560, 56};
constexpr glm::vec2 kFieldSize{560, 80};

template <typename Handler>
engine::Button& AddButtonTo(SceneObject& parent, std::string name, glm::vec2 size, Color face,
                            std::string_view labelKey, float fontSize, Handler handler) {
    SceneObject& object = parent.CreateChild(std::move(name));
    ui_kit::Place(object, {0.5f, 0.5f}, size);
    engine::Button& button = ui_kit::AddButton(object, face, labelKey, fontSize);
    button.onClick.Subscribe(std::move(handler));
    return button;
}

// A field on a dark face with a localised hint shown while it is empty; typed text is white.
engine::InputField& AddField(SceneObject& parent, std::string name, std::string_view hintKey,
                             engine::InputContentType type) {
    SceneObject& object = parent.CreateChild(std::move(name));
    ui_kit::Place(object, {0.5f, 0.5f}, kFieldSize);
    ui_kit::AddImage(object, kField, true);
    auto& field = object.AddComponent<engine::InputField>();
    field.SetContentType(type);

    SceneObject& hint = object.CreateChild("Placeholder");
    ui_kit::Stretch(hint, {0, 0}, {1, 1}, 22);
    ui_kit::AddLocalisedText(hint, hintKey, 32, kMuted);
    field.placeholder = hint.GetComponent<engine::Text>();

    SceneObject& text = object.CreateChild("Text");
    ui_kit::Stretch(text, {0, 0}, {1, 1}, 22);
    auto& typed = text.AddComponent<engine::Text>();
    typed.fontSize = 34;
    typed.color = Color::White();
    typed.raycastTarget = false;
    typed.wrap = false;
    field.textComponent = &typed;
    return field;
}

engine::ListLayout& AddColumn(SceneObject& object, float spacing) {
    auto& column = object.AddComponent<engine::ListLayout>();
    column.vertical = true;
    column.spacing = spacing;
    column.childAlignment = engine::Alignment::UpperCenter;
    return column;
}

void AddText(SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 size, std::string_view key,
             float fontSize, Color color) {
    SceneObject& object = parent.CreateChild(std::move(name));
    ui_kit::Place(object, anchor, size);
    ui_kit::AddLocalisedText(object, key, fontSize, color);
}

void AddBox(SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 size, Color color) {
    SceneObject& object = parent.CreateChild(std::move(name));
    ui_kit::Place(object, anchor, size);
    ui_kit::AddImage(object, color);
}

// A small board under the title: dots, a few drawn lines and two captured lands.
void BuildEmblem(SceneObject& canvas) {
    SceneObject& emblem = canvas.CreateChild("Emblem");
    ui_kit::Place(emblem, {0.5f, 0.735f}, {260, 170});
    AddBox(emblem, "LandA", {0.335f, 0.665f}, {76, 50}, Color(kAccent.r, kAccent.g, kAccent.b, 0.55f));
    AddBox(emblem, "LandB", {0.665f, 0.335f}, {76, 50}, Color(kWarm.r, kWarm.g, kWarm.b, 0.55f));
    const struct {
        const char* name;
        glm::vec2 anchor;
        glm::vec2 size;
        Color color;
    } lines[] = {
        {"LineTop", {0.335f, 0.835f}, {86, 8}, kAccent}, {"LineMid", {0.5f, 0.5f}, {172, 8}, kMuted},
        {"LineLeft", {0.17f, 0.665f}, {8, 66}, kAccent}, {"LineRight", {0.83f, 0.335f}, {8, 66}, kWarm},
        {"LineCentre", {0.5f, 0.5f}, {8, 130}, kMuted},  {"LineBottom", {0.665f, 0.165f}, {86, 8}, kWarm},
    };
    for (const auto& line : lines) AddBox(emblem, line.name, line.anchor, line.size, line.color);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            AddBox(emblem, "Dot" + std::to_string(row) + std::to_string(column),
                   {0.17f + 0.33f * static_cast<float>(column), 0.165f + 0.335f * static_cast<float>(row)},
                   {20, 20}, Color::White());
        }
    }
}

void BuildMainButtons(SceneObject& canvas, LoginPageMng& login) {
    SceneObject& main = canvas.CreateChild("mainLoginPageUIPnl");
    ui_kit::Place(main, {0.5f, 0.42f}, {600, 360});
    AddColumn(main, 24);
    AddButtonTo(main, "btnLoginMain", kWideButton, kAccent, LangKey("Login"), 38,
                [&login] { login.Clk_LoginBtnMain(); });
    AddButtonTo(main, "btnNewAccount", kWideButton, kWarm, LangKey("New_Account"), 38,
                [&login] { login.ClickNewAccount(); });
    AddButtonTo(main, "btnGuest", kWideButton, kGhost, LangKey("Login_Guest_Btn"), 34,
                [&login] { login.ClickLogin_Guest(); });
    login.mainLoginPageUIPnl = &main;

    // Settings and sharing, in the upper corner clear of the round-trip label.
    AddButtonTo(canvas, "btnSetting", {150, 64}, kGhost, LangKey("Setting"), 26,
                [&login] { login.Clk_SettingBtn(); });
    AddButtonTo(canvas, "btnShare", {150, 64}, kGhost, LangKey("Share"), 26,
                [&login] { login.ClkShareGeneral(); });
    ui_kit::Place(*canvas.Find("btnSetting"), {1, 1}, {150, 64}, {-95, -95});
    ui_kit::Place(*canvas.Find("btnShare"), {1, 1}, {150, 64}, {-260, -95});
}

void BuildForms(SceneObject& canvas, LoginPageMng& login) {
    SceneObject& fields = canvas.CreateChild("Fields");
    // Below the emblem; the buttons below them stay clear of the toast at the bottom.
    ui_kit::Place(fields, {0.5f, 0.453f}, {600, 520});
    AddColumn(fields, 14);
    login.infEmail = &AddField(fields, "infEmail", LangKey("Hint_Email"), engine::InputContentType::Email);
    login.infName = &AddField(fields, "infName", LangKey("Hint_Name"), engine::InputContentType::Standard);
    login.infPass = &AddField(fields, "infPass", LangKey("Hint_Pass"), engine::InputContentType::Password);
    login.infPassconfirm =
        &AddField(fields, "infPassconfirm", LangKey("Hint_Pass2"), engine::InputContentType::Password);
    login.infCode = &AddField(fields, "infCode", LangKey("Hint_Code"), engine::InputContentType::Standard);

    SceneObject& actions = canvas.CreateChild("FormButtons");
    ui_kit::Place(actions, {0.5f, 0.2656f}, {600, 240});
    AddColumn(actions, 10);
    login.btnLogin2 = &AddButtonTo(actions, "btnLogin2", kWideButton, kAccent, LangKey("Login"), 38,
                                   [&login] { login.ClickLogin2(); });
    login.btnRegister = &AddButtonTo(actions, "btnRegister", kWideButton, kWarm, LangKey("Register"), 38,
                                     [&login] { login.ClickRegister(); });
    login.btnSubmit = &AddButtonTo(actions, "btnSubmit", kWideButton, kAccent, LangKey("Submit"), 38,
                                   [&login] { login.ClickSubmit(); });
    login.btnReset = &AddButtonTo(actions, "btnReset", kWideButton, kAccent, LangKey("Reset_Pass"), 36,
                                  [&login] { login.ClickResetPassword(); });
    login.btnForgetPass = &AddButtonTo(actions, "btnForgetPass", kLinkButton, kClear,
                                       LangKey("Forget_Pass_Btn"), 28, [&login] { login.ClickForgPass(); });
    login.btnForgetUserName =
        &AddButtonTo(actions, "btnForgetUserName", kLinkButton, kClear, LangKey("Forget_Name_Btn"), 28,
                     [&login] { login.ClickForgUserName(); });

    SceneObject& back = canvas.CreateChild("btnBack");
    ui_kit::Place(back, {0, 1}, {150, 64}, {95, -95});
    login.btnBack = &ui_kit::AddButton(back, kGhost, LangKey("Back"), 28);
    login.btnBack->onClick.Subscribe([&login] { login.ClickBack(); });
}

// Covers the screen until a language is chosen; shown on the first start only.
void BuildLanguagePanel(SceneObject& canvas, LoginPageMng& login) {
    SceneObject& panel = canvas.CreateChild("languagePnl");
    ui_kit::Stretch(panel);
    ui_kit::AddImage(panel, Color(kInk.r, kInk.g, kInk.b, 0.94f), true);
    SceneObject& box = panel.CreateChild("Box");
    ui_kit::Place(box, {0.5f, 0.5f}, {600, 460});
    ui_kit::AddImage(box, kPanel, true);
    AddText(box, "TxtTitle", {0.5f, 0.8f}, {540, 90}, LangKey("Choose_Language"), 40, kInk);
    AddButtonTo(box, "Btn_AR", {460, 100}, kAccent, LangKey("Lang_Arabic"), 40,
                [&login] { login.LanguageBtn_Clicked(); });
    AddButtonTo(box, "Btn_EN", {460, 100}, kWarm, LangKey("Lang_English"), 40,
                [&login] { login.LanguageBtn_Clicked(); });
    ui_kit::Place(*box.Find("Btn_AR"), {0.5f, 0.5f}, {460, 100});
    ui_kit::Place(*box.Find("Btn_EN"), {0.5f, 0.22f}, {460, 100});
    panel.SetActive(false);
    login.languagePnl = &panel;
}

// Seven day cards, four above and three below, and a button on to the lobby.
void BuildGiftPanel(SceneObject& canvas, LoginPageMng& login, LoginPnlCtrl& gifts) {
    SceneObject& panel = canvas.CreateChild("LoginPnl");
    ui_kit::Stretch(panel);
    ui_kit::AddImage(panel, Color(0, 0, 0, 0.7f), true);
    SceneObject& box = panel.CreateChild("Box");
    ui_kit::Place(box, {0.5f, 0.5f}, {660, 780});
    ui_kit::AddImage(box, kInkLight, true);
    AddText(box, "TxtTitle", {0.5f, 0.915f}, {600, 80}, LangKey("Daily_Gift"), 42, kGold);
    AddText(box, "TxtMsg", {0.5f, 0.835f}, {600, 60}, LangKey("Daily_Gift_Msg"), 28, kMuted);

    constexpr glm::vec2 kCard{130, 170};
    for (int day = 1; day <= LoginPnlCtrl::kDays; ++day) {
        const bool topRow = day <= 4;
        const int column = topRow ? day - 1 : day - 5;
        const float x =
            topRow ? 0.155f + 0.23f * static_cast<float>(column) : 0.27f + 0.23f * static_cast<float>(column);
        const glm::vec2 anchor{x, topRow ? 0.62f : 0.36f};
        const std::string suffix = std::to_string(day);

        SceneObject& ring = box.CreateChild("Highlight" + suffix);
        ui_kit::Place(ring, anchor, kCard * LoginUI::kCurrentDayScale + glm::vec2(12, 12));
        ui_kit::AddImage(ring, kGold);
        ring.SetActive(false);

        SceneObject& card = box.CreateChild("Day" + suffix);
        ui_kit::Place(card, anchor, kCard);
        ui_kit::AddImage(card, kPanel);
        auto& entry = card.AddComponent<LoginUI>();
        entry.highlight = &ring;

        SceneObject& picture = card.CreateChild("imgGift");
        ui_kit::Place(picture, {0.5f, 0.58f}, {64, 64});
        entry.imgGift = &ui_kit::AddImage(picture, kGold);
        entry.imgGift->sprite.name = "Coins";

        SceneObject& quantity = card.CreateChild("txtQuan");
        ui_kit::Place(quantity, {0.5f, 0.27f}, {120, 40});
        entry.txtQuan = &ui_kit::AddLocalisedText(quantity, LangKey("empty"), 28, kInk);

        SceneObject& label = card.CreateChild("txtDay");
        ui_kit::Place(label, {0.5f, 0.87f}, {124, 34});
        entry.txtDay = &ui_kit::AddLocalisedText(label, LangKey("Day"), 24, kInk);
        gifts.loginDailyUI.push_back(&entry);
    }

    AddButtonTo(box, "btnCollect", {460, 96}, kWarm, LangKey("Collect"), 38,
                [&login] { login.LoginNextScene(); });
    ui_kit::Place(*box.Find("btnCollect"), {0.5f, 0.1f}, {460, 96});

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
    SceneObject& background = canvas.CreateChild("Background");
    ui_kit::Stretch(background);
    ui_kit::AddImage(background, kInk);
    SceneObject& band = canvas.CreateChild("TopBand");
    ui_kit::Stretch(band, {0, 0.665f}, {1, 1});
    ui_kit::AddImage(band, kInkLight);

    AddText(canvas, "TxtTitle", {0.5f, 0.87f}, {660, 120}, LangKey("Parcelora"), 80, Color::White());
    AddText(canvas, "TxtTagline", {0.5f, 0.82f}, {660, 50}, LangKey("Login_Tagline"), 30, kGold);
    BuildEmblem(canvas);
    BuildMainButtons(canvas, login);
    BuildForms(canvas, login);
    BuildLanguagePanel(canvas, login);
    BuildGiftPanel(canvas, login, gifts);

    // Shown last: the components are created with every reference in place.
    logic.SetActive(true);
}
