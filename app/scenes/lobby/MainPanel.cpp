// The lobby's main panel: the player's header at the top left, gift and ads at the top right, the
// online counters, the four room buttons in the centre and profile, shop and leaderboard at the
// bottom.
#include "app/scenes/ScenePalette.h"
#include "app/scenes/lobby/LobbyPanels.h"
#include "app/scenes/lobby/LobbyWidgets.h"
#include "engine/SceneObject.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/i18n/LangKey.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/lobby/GiftCtrl.h"
#include "game/lobby/LobbyPictures.h"
#include "game/lobby/LobbyServices.h"
#include "game/lobby/MRS_RoomCriteriaCtrl.h"
#include "game/lobby/MainRoomSceneMng.h"
#include "game/match/FillBarCtrl.h"
#include "game/profile/MRS_Leaderboard.h"
#include "game/profile/MRS_ProfilePnl.h"
#include "game/profile/MRS_Shop.h"

namespace {

using engine::Color;
using engine::SceneObject;
using lobby_ui::Area;
using lobby_ui::Mirror;
using namespace scene_palette;

// kCardFace and kSmallFace are shared neutral faces; each of the four colours between them belongs
// to one room button in BuildCentre, so changing one recolours that button alone.
const Color kCardFace = Color::FromBytes(47, 53, 74);
const Color kNewRoom = Color::FromBytes(46, 134, 171);
const Color kRobot = Color::FromBytes(132, 81, 214);
const Color kRandom = Color::FromBytes(232, 110, 76);
const Color kSearch = Color::FromBytes(31, 160, 140);
const Color kSmallFace = Color::FromBytes(58, 65, 90);

void BuildHeader(SceneObject& panel, MainRoomSceneMng& lobby) {
    SceneObject& header = lobby_ui::Child(panel, "HeaderPnl", {{0.04f, 0.84f}, {0.7f, 0.97f}});
    lobby_ui::RoundFace(header, kCardFace);
    lobby.profileIconFrameLvCtrl =
        &lobby_ui::Badge(header, "ProfileIconFrameLv", Mirror({{0.03f, 0.17f}, {0.29f, 0.92f}}));
    const engine::Alignment start = engine::Alignment::MiddleLeft;
    lobby.playerNameParCtrl = &lobby_ui::NamePlate(
        header, "PlayerName", Mirror({{0.33f, 0.66f}, {0.97f, 0.94f}}), 36, Color::White(), start);
    lobby.coinBar =
        &lobby_ui::Bar(header, "CoinBar", Mirror({{0.33f, 0.37f}, {0.97f, 0.6f}}), "Icon_Coin", kGold);
    lobby.xpBar = &lobby_ui::Bar(header, "XPBar", Mirror({{0.33f, 0.08f}, {0.97f, 0.31f}}), "Icon_XP",
                                 Color::FromBytes(75, 163, 232));
    // A child of the panel, so this rectangle is in screen fractions again: its top, 0.838, sits
    // just under the header's bottom edge at 0.84.
    lobby.lastLoginDate_txt = &lobby_ui::Label(panel, "LastLogin", {{0.05f, 0.812f}, {0.7f, 0.838f}},
                                               "Last_Updated_On", 22, kMuted, start);
}

// Nothing here goes through Mirror, so the gift and ads buttons stay at the right edge in both
// languages. The gift button has to be built before BuildLobbyMainPanel makes the gift panel,
// which needs the GiftCtrl created here.
void BuildTopRight(SceneObject& panel, MainRoomSceneMng& lobby) {
    SceneObject& giftObject = lobby_ui::Child(panel, "btnGift", {{0.858f, 0.895f}, {0.99f, 0.968f}});
    lobby_ui::RoundFace(giftObject, kSmallFace);
    auto& giftButton = giftObject.AddComponent<engine::Button>();
    // The icon is no raycast target, so a press on it goes to the button's face instead of
    // stopping at the picture.
    lobby_ui::Picture(giftObject, "Icon", {{0.14f, 0.1f}, {0.86f, 0.9f}}, "Icon_Gift").raycastTarget = false;
    // The pill deliberately overhangs the gift button by 5% at the right and the top. Its right
    // edge comes to 0.858 + 1.05 * 0.132 = 0.997 of the screen, so there is almost no room left to
    // widen it.
    SceneObject& count = lobby_ui::Child(giftObject, "CountPill", {{0.55f, 0.62f}, {1.05f, 1.05f}});
    // RoundFace sets its own round picture first, so the pill picture has to be assigned
    // afterwards. The false keeps the pill from blocking presses meant for the gift button below
    // it.
    lobby_ui::RoundFace(count, kWarm, false).sprite = LobbyPictures::Get("Card_Pill");
    auto& gifts = giftObject.AddComponent<GiftCtrl>();
    gifts.giftsQuan_txt =
        &lobby_ui::Label(count, "giftsQuan_txt", {{0, 0}, {1, 1}}, "empty", 26, Color::White());
    // The taller Arabic line must not shrink the count: an Arabic-Indic digit is small as it is.
    gifts.giftsQuan_txt->Object().GetComponent<engine::Text>()->fontSizeMin = 26;
    gifts.winImage = LobbyPictures::GiftPictures();
    // The handler holds a reference to the GiftCtrl, which sits on the same object as the button
    // that calls it.
    giftButton.onClick.Subscribe([&gifts] { gifts.Clk_btnGift(); });
    // BuildLobbyMainPanel dereferences this pointer for BuildGiftPanel, so it must be set before
    // this function returns.
    lobby.giftCtrl = &gifts;

    SceneObject& adsObject = lobby_ui::Child(panel, "adsBtn", {{0.858f, 0.825f}, {0.99f, 0.887f}});
    lobby_ui::RoundFace(adsObject, kSmallFace);
    lobby.adsBtn = &adsObject.AddComponent<engine::Button>();
    lobby_ui::Picture(adsObject, "Icon", {{0.06f, 0.18f}, {0.46f, 0.82f}}, "Icon_Ads").raycastTarget = false;
    lobby.adsPoints_txt = &lobby_ui::Label(adsObject, "adsPoints_txt", {{0.46f, 0.1f}, {0.98f, 0.9f}},
                                           "empty", 24, Color::White());
    lobby.adsBtn->onClick.Subscribe([&lobby] { lobby.ClickAdsBtn(); });
}

// The two pills trade places in Arabic: 0.05-0.49 mirrors to 0.51-0.95 and the other way round.
// The labels inside are centred with equal margins and need no mirroring.
void BuildCounters(SceneObject& panel, MainRoomSceneMng& lobby) {
    SceneObject& players = lobby_ui::Child(panel, "OnlinePlayers", Mirror({{0.05f, 0.765f}, {0.49f, 0.8f}}));
    lobby_ui::RoundFace(players, Color(0, 0, 0, 0.3f), false).sprite = LobbyPictures::Get("Card_Pill");
    lobby.M_txtOnlinePlayers = &lobby_ui::Label(players, "M_txtOnlinePlayers", {{0.05f, 0}, {0.95f, 1}},
                                                "OnlinePlayers", 24, kMuted);
    SceneObject& rooms = lobby_ui::Child(panel, "OnlineRooms", Mirror({{0.51f, 0.765f}, {0.95f, 0.8f}}));
    lobby_ui::RoundFace(rooms, Color(0, 0, 0, 0.3f), false).sprite = LobbyPictures::Get("Card_Pill");
    lobby.M_txtOnlineRooms =
        &lobby_ui::Label(rooms, "M_txtOnlineRooms", {{0.05f, 0}, {0.95f, 1}}, "OnlineRooms", 24, kMuted);
}

// The holder covers the whole panel, so the buttons' rectangles read as screen fractions. They are
// not mirrored and keep their places in both languages. Random room goes to the scene manager, the
// other three to the criteria controller. The handlers capture those controllers and not the
// LobbyComponents, which is a local of BuildLobbyRig and is gone by the time a button is pressed.
void BuildCentre(SceneObject& panel, LobbyComponents& lobby) {
    SceneObject& centre = lobby_ui::Child(panel, "CenterMainMenu_Holder", {{0, 0}, {1, 1}});
    MRS_RoomCriteriaCtrl& criteria = lobby.criteria;
    MainRoomSceneMng& main = lobby.lobby;
    lobby_ui::IconButton(centre, "btnNewRoom", {{0.09f, 0.505f}, {0.478f, 0.743f}}, kNewRoom, "Icon_NewRoom",
                         LangKey("New_Room"), 40, [&criteria] { criteria.RC_ClkNewRoomBtnMain(); });
    lobby_ui::IconButton(centre, "btnVsRobot", {{0.546f, 0.515f}, {0.934f, 0.745f}}, kRobot, "Icon_Robot",
                         LangKey("VS_PC"), 40, [&criteria] { criteria.RC_ClkVsRobotMain(); });
    lobby_ui::IconButton(centre, "btnRandomRoom", {{0.096f, 0.245f}, {0.474f, 0.465f}}, kRandom,
                         "Icon_Random", LangKey("Random_Room"), 40, [&main] { main.RandomRoomBtn_Clk(); });
    lobby_ui::IconButton(centre, "btnSearchRoom", {{0.546f, 0.245f}, {0.944f, 0.465f}}, kSearch,
                         "Icon_Search", LangKey("Search_Room"), 40,
                         [&criteria] { criteria.RC_ClkSearchRoomMain(); });
}

// The bar is only a backdrop: the buttons are children of the panel, so their rectangles are
// screen fractions and not fractions of the bar's 0.17 height.
void BuildBottom(SceneObject& panel, MainRoomSceneMng& lobby) {
    SceneObject& bar = lobby_ui::Child(panel, "BottomBar", {{0, 0}, {1, 0.17f}});
    lobby_ui::RoundFace(bar, kInkLight, false);
    // Makes a click handler that only writes a log line. It keeps the pointer and not a copy of
    // the text, so the argument must outlive the button, as a string literal does.
    auto later = [](const char* what) {
        return [what] {
            engine::Log::Info(std::string("MainRoomSceneMng: ") + what +
                              " clicked; its panel is not in this scene yet");
        };
    };
    // The named buttons stand in the same place in both languages (the tutorial points at them there)
    // and take all the room the small buttons leave them on either side, for their names, which share
    // one size: the longest of them in either language fits at it.
    constexpr float kNameSize = 14;
    // The profile, shop and leaderboard controllers are looked up at the moment of the press,
    // since this function is given only the scene manager. If none is registered, the press does
    // nothing.
    lobby_ui::IconButton(panel, "btnProfile", {{0.28f, 0.07f}, {0.42f, 0.14f}}, kSmallFace, "Icon_Profile",
                         LangKey("Profile"), kNameSize, [] {
                             if (auto* profile = lobby::FindRegistered<MRS_ProfilePnl>())
                                 profile->ProfileBtn_Clk();
                         });
    lobby_ui::IconButton(panel, "btnShop", {{0.43f, 0.07f}, {0.57f, 0.14f}}, kSmallFace, "Icon_Shop",
                         LangKey("Shop"), kNameSize, [] {
                             if (auto* shop = lobby::FindRegistered<MRS_Shop>()) shop->ShopBtn_Clk();
                         });
    lobby_ui::IconButton(panel, "btnLeaderboard", {{0.58f, 0.07f}, {0.72f, 0.14f}}, kSmallFace,
                         "Icon_Leaderboard", LangKey("Leaderboard"), kNameSize, [] {
                             if (auto* board = lobby::FindRegistered<MRS_Leaderboard>())
                                 board->LeaderboardBtn_Clk();
                         });
    // The small buttons have no key and show their picture alone. They are mirrored around the
    // fixed named buttons: settings goes from 0.05-0.15 to 0.85-0.95 and share takes its old
    // place, while help moves to 0.735-0.835, still clear of the leaderboard button that ends at
    // 0.72.
    lobby_ui::IconButton(panel, "btnSetting", Mirror({{0.05f, 0.078f}, {0.15f, 0.134f}}), kSmallFace,
                         "Icon_Setting", {}, 18, [&lobby] { lobby.ClkSetting(); });
    lobby_ui::IconButton(panel, "btnInstructionTutorial", Mirror({{0.165f, 0.078f}, {0.265f, 0.134f}}),
                         kSmallFace, "Icon_Help", {}, 18, [&lobby] { lobby.ClkInstructionTutorial(); });
    lobby_ui::IconButton(panel, "btnShare", Mirror({{0.85f, 0.078f}, {0.95f, 0.134f}}), kSmallFace,
                         "Icon_Share", {}, 18, later("Share"));
}

}  // namespace

void BuildLobbyMainPanel(SceneObject& canvas, LobbyComponents& lobby) {
    SceneObject& panel = lobby_ui::Child(canvas, "pnlMain", {{0, 0}, {1, 1}});
    // Set before the parts are built, and while the panel is still active; the manager keeps this
    // pointer to reach the panel later.
    lobby.lobby.pnlMain = &panel;
    BuildHeader(panel, lobby.lobby);
    BuildTopRight(panel, lobby.lobby);
    BuildCounters(panel, lobby.lobby);
    BuildCentre(panel, lobby);
    BuildBottom(panel, lobby.lobby);
    // Hidden once its parts are in place, so the lobby does not start with this panel showing.
    panel.SetActive(false);
    // Must follow BuildTopRight, which fills in giftCtrl. The gift panel goes on the canvas and
    // not under pnlMain, so hiding the main panel does not hide it too.
    BuildGiftPanel(canvas, lobby, *lobby.lobby.giftCtrl);
}
