/*
 * Fills and shows the criteria panel, answers its buttons and turns the choices on screen into a
 * game or search request. An opener sets the title key and starts a routine that configures the
 * widgets and then activates the panel; button handlers afterwards change only the widgets.
 * RC_ClkSubmitSearch reads everything back from them, so button colours, text object names and the
 * game card are the working state, with no separate copy in fields. The title key links both ends:
 * the opener writes it and submit picks its branch by it. Settings are read while configuring and
 * written at submit.
 */
#include "game/lobby/MRS_RoomCriteriaCtrl.h"

#include <charconv>

#include "core/catalog/BoardLevelManager.h"
#include "core/catalog/ListMenuShared.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/services/Random.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "game/i18n/LanguagesManager.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/lobby/GameCardCtrl.h"
#include "game/lobby/LayoutRefresh.h"
#include "game/lobby/LobbyServices.h"
#include "game/lobby/MRS_BoardShapeSizeCtrl.h"
#include "game/lobby/MainRoomSceneMng.h"
#include "game/lobby/MessageMngRooms.h"
#include "game/shell/AudioMng.h"
#include "game/shell/NotificationMng.h"
#include "game/state/User.h"

namespace {

// A group's buttons are the direct children of this node, and a button's index is its position
// among them. Reordering the children changes what stored and sent indexes mean.
constexpr std::string_view kContentPath = "Scroll View/Viewport/Content";

// Accepts a value only if the whole text is a number in int range: "45" gives 45, while "45s", "
// 45" and an empty text give the fallback. The end check is needed because from_chars alone would
// accept the leading digits of "45s".
int ParseInt(std::string_view text, int fallback) {
    int value = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// Null when the button has no "BG" child or that child has no Image; callers then skip the button.
engine::Image* BgOf(engine::SceneObject& button) {
    engine::SceneObject* bg = button.Find("BG");
    return bg != nullptr ? bg->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

// Services already assigned are kept, and only missing ones are looked up. Either may still be
// null afterwards, which is why Play and Toast test before use.
void MRS_RoomCriteriaCtrl::OnCreate() {
    engine::Registry::Instance().Register(*this);
    if (audioMng == nullptr) audioMng = lobby::FindService<AudioMng>(GetEngine());
    if (notificationMng == nullptr) notificationMng = lobby::FindService<NotificationMng>(GetEngine());
    LobbyPanel::OnCreate();
}

void MRS_RoomCriteriaCtrl::OnDestroyed() {
    LobbyPanel::OnDestroyed();
    engine::Registry::Instance().Unregister(*this);
}

void MRS_RoomCriteriaCtrl::Play(std::string_view sound) {
    if (audioMng != nullptr) audioMng->Play(sound);
}

void MRS_RoomCriteriaCtrl::Toast(std::string_view key, float seconds) {
    if (notificationMng != nullptr) notificationMng->Toast_Initiate(seconds, key, "", true);
}

engine::SettingsStore* MRS_RoomCriteriaCtrl::Settings() const {
    return GetEngine().Services().settings;
}

// Gives an empty string when nothing is selected. The plus and minus handlers then match neither
// button name and end in their error toast.
std::string MRS_RoomCriteriaCtrl::PressedName() const {
    engine::EventSystem* events = engine::EventSystem::Find(GetEngine());
    engine::SceneObject* pressed = events != nullptr ? events->CurrentSelection() : nullptr;
    return pressed != nullptr ? pressed->name : std::string();
}

void MRS_RoomCriteriaCtrl::DisableAllPnls() {
    if (RC_RoomCriteriaPnl != nullptr) RC_RoomCriteriaPnl->SetActive(false);
}

// ---- Opening ----

void MRS_RoomCriteriaCtrl::RC_ClkNewRoomBtnMain() {
    RC_ClkMainCriteriaBtn_Helper("New_Room", "Submit", true, false, false);
}

void MRS_RoomCriteriaCtrl::RC_ClkVsRobotMain() {
    RC_ClkMainCriteriaBtn_Helper("VS_PC", "Submit", false, true, false);
}

void MRS_RoomCriteriaCtrl::RC_ClkSearchRoomMain() {
    RC_ClkMainCriteriaBtn_Helper("Search_Room", "Search", false, false, true);
}

// The title key passed here is what RC_ClkSubmitSearch compares later, so the two sets of strings
// must stay equal. The flags should name the same mode as the key, since they alone decide which
// groups are shown. The panel itself appears only after this method has returned, once the routine
// has waited for the frame to end.
void MRS_RoomCriteriaCtrl::RC_ClkMainCriteriaBtn_Helper(std::string_view sideTitleTxt,
                                                        std::string_view submitSearchBtnTxt, bool isNewRoom,
                                                        bool isVSRobot, bool isSearch) {
    if (notificationMng != nullptr) notificationMng->WaitingUI_SetActive(true, true, 0.9f, "empty");
    if (MainRoomSceneMng* lobby = Lobby()) lobby->DisableAllPnls_ShowMainPnl(false);
    Play("Click");
    if (RC_SideTitle != nullptr) RC_SideTitle->SetText(sideTitleTxt);
    if (RC_SubmitSearchBtn_txt != nullptr) RC_SubmitSearchBtn_txt->SetText(submitSearchBtnTxt);
    StartRoutine(SetupRoutine(isNewRoom, isVSRobot, isSearch));
    if (notificationMng != nullptr) notificationMng->WaitingUI_SetActive(false, false, 0.9f, "empty");
}

// Configures the widgets at one frame end and shows the panel at the next, refreshing layouts only
// once it is active. The flags are taken by value, so they stay valid in the coroutine across both
// waits.
engine::Routine MRS_RoomCriteriaCtrl::SetupRoutine(bool isNewRoom, bool isVSRobot, bool isSearch) {
    co_await engine::EndOfFrame{};
    Configure(isNewRoom, isVSRobot, isSearch);
    co_await engine::EndOfFrame{};
    if (RC_RoomCriteriaPnl != nullptr) {
        RC_RoomCriteriaPnl->SetActive(true);
        lobby::RefreshLayouts(*RC_RoomCriteriaPnl);
    }
}

// Resets the widgets for one mode. Stored choices replace the defaults where their key exists;
// privacy, password and room id start afresh at each opening.
void MRS_RoomCriteriaCtrl::Configure(bool isNewRoom, bool isVSRobot, bool isSearch) {
    engine::SettingsStore* settings = Settings();
    auto storedInt = [settings](std::string_view key, int fallback) {
        return settings != nullptr && settings->HasKey(key) ? settings->GetInt(key, fallback) : fallback;
    };
    auto storedString = [settings](std::string_view key, std::string_view fallback) {
        return settings != nullptr && settings->HasKey(key) ? settings->GetString(key, fallback)
                                                            : std::string(fallback);
    };
    // A new room and a robot game share the board card, timer and score range; a search uses none
    // of them.
    const bool playable = isNewRoom || isVSRobot;

    if (RC_GameCard_RandomBtn_Holder != nullptr) RC_GameCard_RandomBtn_Holder->SetActive(playable);
    if (playable && GameCardCtrlgame != nullptr) {
        const BoardLevelManager boards;
        BoardLevelManager::BoardData board = boards.GetBoardData(0);
        std::uint8_t size = 0;
        // Shape and size are restored only as a pair, because a size index has meaning only for
        // its own shape. Otherwise the card starts with tag 0 and size 0.
        if (settings != nullptr && settings->HasKey(kShapeKey) && settings->HasKey(kSizeKey)) {
            const int shape = settings->GetInt(kShapeKey);
            board =
                boards.GetBoardData(shape >= 0 && shape <= 0xFFFF ? static_cast<std::uint16_t>(shape) : 0);
            // The stored index must fit the sizes of the board just loaded. With three sizes, a
            // stored 2 is kept, while 3 or -1 falls back to 0.
            const int storedSize = settings->GetInt(kSizeKey);
            if (storedSize >= 0 && static_cast<std::size_t>(storedSize) < board.boardSizes.size()) {
                size = static_cast<std::uint8_t>(storedSize);
            }
        }
        GameCardCtrlgame->SetData(board, size);
    }

    // All optional groups are hidden first, so nothing from the previously opened mode stays
    // visible; the branches below show only what this mode needs.
    if (RC_PlayersNumPnl != nullptr) RC_PlayersNumPnl->SetActive(false);
    if (RC_RobotLevelPnl != nullptr) RC_RobotLevelPnl->SetActive(false);
    if (RC_RoomPrivacyPnl != nullptr) RC_RoomPrivacyPnl->SetActive(false);
    if (SearchBy_Pnl != nullptr) SearchBy_Pnl->SetActive(false);
    if (RC_RoomIdPnl != nullptr) RC_RoomIdPnl->SetActive(false);
    if (isNewRoom) {
        // The first button is hidden here, so the default is index 1, the second button. Submit
        // sends index + 1, which makes that default 2 players.
        RC_PanelActivator(RC_PlayersNumPnl, static_cast<std::uint8_t>(storedInt(kPlayersKey, 1)), false);
        RC_PanelActivator(RC_RoomPrivacyPnl, 0, true);
    }
    if (isVSRobot)
        RC_PanelActivator(RC_RobotLevelPnl, static_cast<std::uint8_t>(storedInt(kRobotLevelKey, 0)), true);
    if (isSearch) {
        RC_PanelActivator(SearchBy_Pnl, 0, true);
        if (RC_RoomIdPnl != nullptr) RC_RoomIdPnl->SetActive(true);
    }

    if (RC_TimerPnl != nullptr) RC_TimerPnl->SetActive(playable);
    if (RC_ScoreRangePnl != nullptr) RC_ScoreRangePnl->SetActive(playable);
    if (playable) {
        SetValue(RC_txtTimer, storedString(kTimerKey, kDefaultTimer));
        SetValue(RC_txtMinScore, storedString(kMinScoreKey, kDefaultMinScore));
        SetValue(RC_txtMaxScore, storedString(kMaxScoreKey, kDefaultMaxScore));
    }

    // Matches the privacy group, which was just set back to index 0: no password text remains and
    // the field is hidden until "btnPrivate" is pressed.
    if (RC_RoomPass != nullptr) {
        RC_RoomPass->SetText("");
        RC_RoomPass->Object().SetActive(false);
    }
    if (RC_RoomId != nullptr) RC_RoomId->SetText("");
    if (RC_RoomCriteriaPnl != nullptr) {
        if (engine::SceneObject* holder = RC_RoomCriteriaPnl->Find("PnlCriteriaHolder")) {
            if (auto* scroll = holder->GetComponent<engine::ScrollView>())
                scroll->SetVerticalNormalizedPosition(1.0f);
        }
    }
}

// ---- Button groups ----

std::uint8_t MRS_RoomCriteriaCtrl::ChosenIndex(engine::SceneObject* group) const {
    engine::SceneObject* content = group != nullptr ? group->Find(kContentPath) : nullptr;
    if (content == nullptr) return kNoChoice;
    std::uint8_t index = 0;
    for (engine::SceneObject* button : content->Children().Snapshot()) {
        engine::Image* bg = BgOf(*button);
        if (button->ActiveSelf() && bg != nullptr && bg->color == clrSelected) return index;
        // Stops before the index could equal kNoChoice or wrap round to 0, so 254 is the highest
        // index that can be returned.
        if (++index == kNoChoice) break;
    }
    return kNoChoice;
}

// A missing group or content node is logged and the group is left as it was. A `chosen` beyond the
// last button marks nothing, so ChosenIndex then reports kNoChoice.
void MRS_RoomCriteriaCtrl::RC_PanelActivator(engine::SceneObject* group, std::uint8_t chosen,
                                             bool firstActive) {
    engine::SceneObject* content = group != nullptr ? group->Find(kContentPath) : nullptr;
    if (content == nullptr) {
        engine::Log::Error("MRS_RoomCriteriaCtrl: Error on RC_PanelActivator, panel name = " +
                           (group != nullptr ? group->name : std::string("(none)")));
        return;
    }
    const auto buttons = content->Children().Snapshot();
    for (engine::SceneObject* button : buttons) {
        button->SetActive(true);
        if (engine::Image* bg = BgOf(*button)) bg->color = clrNotSelected;
    }
    // Must follow the loop, which activates every button, including the first.
    if (!buttons.empty()) buttons.front()->SetActive(firstActive);
    if (chosen < buttons.size()) {
        if (engine::Image* bg = BgOf(*buttons[chosen])) bg->color = clrSelected;
    }
    group->SetActive(true);
}

// Recolours the whole row in one pass, so at most one button stays marked and ChosenIndex has a
// single answer. A button without a parent is left unchanged.
void MRS_RoomCriteriaCtrl::MarkAmongSiblings(engine::SceneObject& button) {
    engine::SceneObject* parent = button.Parent();
    if (parent == nullptr) return;
    for (engine::SceneObject* sibling : parent->Children().Snapshot()) {
        if (engine::Image* bg = BgOf(*sibling)) bg->color = sibling == &button ? clrSelected : clrNotSelected;
    }
}

// One handler serves the buttons of several groups and tells them apart by the name of the current
// selection.
void MRS_RoomCriteriaCtrl::RC_ClkBtnCriteria() {
    engine::EventSystem* events = engine::EventSystem::Find(GetEngine());
    engine::SceneObject* pressed = events != nullptr ? events->CurrentSelection() : nullptr;
    if (pressed == nullptr) {
        engine::Log::Error("MRS_RoomCriteriaCtrl: Error on RC_ClkBtnCriteria, tempBtnCrt == null");
        return;
    }
    // Opens the board chooser in its search mode, without a callback because the chooser sends
    // that search itself. It returns before marking, so no colours change on this panel.
    if (pressed->name == "btnGameTypeSearch") {
        if (boardShapeSizeCtrl != nullptr) boardShapeSizeCtrl->InitializeBoardShapeSizePnl(nullptr, true);
        return;
    }
    MarkAmongSiblings(*pressed);
    if (RC_RoomPass == nullptr) return;
    // Going public also clears the typed password, so switching back to private starts with an
    // empty field. Buttons with other names leave the field alone.
    if (pressed->name == "btnPublic") {
        RC_RoomPass->SetText("");
        RC_RoomPass->Object().SetActive(false);
    } else if (pressed->name == "btnPrivate") {
        RC_RoomPass->Object().SetActive(true);
    }
    // Showing or hiding the password field changes the space the panel's content needs, so the
    // layouts are refreshed.
    if (RC_RoomCriteriaPnl != nullptr) lobby::RefreshLayouts(*RC_RoomCriteriaPnl);
}

// ---- Values ----

void MRS_RoomCriteriaCtrl::SetValue(TMPTextSetter* text, const std::string& value) {
    if (text == nullptr) return;
    text->SetText("empty", value);
    text->Object().name = value;
}

// The fallbacks of these three readers, 30, -1 and 2, repeat kDefaultTimer, kDefaultMinScore and
// kDefaultMaxScore as numbers; change them together.
int MRS_RoomCriteriaCtrl::TimerValue() const {
    return RC_txtTimer != nullptr ? ParseInt(RC_txtTimer->Object().name, 30) : 30;
}
int MRS_RoomCriteriaCtrl::MinScoreValue() const {
    return RC_txtMinScore != nullptr ? ParseInt(RC_txtMinScore->Object().name, -1) : -1;
}
int MRS_RoomCriteriaCtrl::MaxScoreValue() const {
    return RC_txtMaxScore != nullptr ? ParseInt(RC_txtMaxScore->Object().name, 2) : 2;
}

// Moves the timer by 5 between 15 and 60. At 55 plus gives 60, and a further plus is ignored
// because 60 > 59; at 15 minus is ignored because 15 < 16. The checks look at the value before the
// step, so the limits hold for values that are multiples of 5.
void MRS_RoomCriteriaCtrl::RC_ClkTimerChange() {
    const std::string pressed = PressedName();
    int value = TimerValue();
    if (pressed == "btnPlus") {
        if (value > kTimerHighest - 1) return;
        value += kTimerStep;
    } else if (pressed == "btnMinus") {
        if (value < kTimerLowest + 1) return;
        value -= kTimerStep;
    } else {
        Toast("Error", 1.5f);
        return;
    }
    SetValue(RC_txtTimer, std::to_string(value));
}

// The minimum may rise to the maximum but not pass it, and it skips 0 both ways. With a maximum of
// 2, plus goes from -1 to 1 to 2 and then stops; minus goes from 1 to -1.
void MRS_RoomCriteriaCtrl::RC_ClkScoreMinChange() {
    const std::string pressed = PressedName();
    int lowest = MinScoreValue();
    const int highest = MaxScoreValue();
    if (pressed == "btnPlus") {
        if (lowest >= highest) return;
        lowest = lowest == -1 ? 1 : lowest + 1;
    } else if (pressed == "btnMinus") {
        if (lowest <= ListMenuShared::LandScoreMin) return;
        lowest = lowest == 1 ? -1 : lowest - 1;
    } else {
        Toast("Error", 1.5f);
        return;
    }
    SetValue(RC_txtMinScore, std::to_string(lowest));
}

// The maximum stays at 1 or more, since minus is ignored below 2, so unlike the minimum it has no
// zero to skip. It also stops at the minimum: with 2 and 3, one minus gives 2 and 2, and the next
// does nothing.
void MRS_RoomCriteriaCtrl::RC_ClkScoreMaxChange() {
    const std::string pressed = PressedName();
    const int lowest = MinScoreValue();
    int highest = MaxScoreValue();
    if (pressed == "btnPlus") {
        if (highest >= ListMenuShared::LandScoreMax) return;
        ++highest;
    } else if (pressed == "btnMinus") {
        if (highest < 2 || lowest >= highest) return;
        --highest;
    } else {
        Toast("Error", 1.5f);
        return;
    }
    SetValue(RC_txtMaxScore, std::to_string(highest));
}

// ---- Board ----

void MRS_RoomCriteriaCtrl::RC_BackOrLeave_Clk() {
    Play("Click");
    if (MainRoomSceneMng* lobby = Lobby()) lobby->DisableAllPnls_ShowMainPnl(true);
}

// The callback holds a plain `this`, so this panel must outlive whatever keeps the callback.
void MRS_RoomCriteriaCtrl::RC_ClkGameCardBtn() {
    if (boardShapeSizeCtrl == nullptr) return;
    boardShapeSizeCtrl->InitializeBoardShapeSizePnl(
        [this](std::uint16_t shape, std::uint8_t size) { RC_UpdateGameCardSelection(shape, size); }, false);
}

// The card is the only place the chosen board is kept until submit reads it. The chooser's
// callback and the random pick both end here.
void MRS_RoomCriteriaCtrl::RC_UpdateGameCardSelection(std::uint16_t boardShapeTag,
                                                      std::uint8_t boardSizeIndx) {
    if (GameCardCtrlgame != nullptr)
        GameCardCtrlgame->SetData(BoardLevelManager().GetBoardData(boardShapeTag), boardSizeIndx);
}

void MRS_RoomCriteriaCtrl::RC_ClkRandomGameCard() {
    const BoardLevelManager boards;
    engine::Random* random = GetEngine().Services().random;
    const int shapes = boards.GetTagsLength();
    // The result indexes Members(), so this relies on Range leaving out its upper bound. Without a
    // random service the first shape and its first size are taken.
    const int shapeIndex = random != nullptr ? random->Range(0, shapes) : 0;
    const std::uint16_t shape = boards.Members()[static_cast<std::size_t>(shapeIndex)].value;
    const BoardLevelManager::BoardData board = boards.GetBoardData(shape);
    const int sizes = static_cast<int>(board.boardSizes.size());
    const auto size = static_cast<std::uint8_t>(random != nullptr ? random->Range(0, sizes) : 0);
    RC_UpdateGameCardSelection(shape, size);

    const std::uint8_t level = User::xp_lv.level;
    const std::uint8_t required =
        BoardLevelManager::GetAdsPointRequiredToPlay(level, board.levelToBeAvailable);
    // Asks only when the player is below the board's level and also short of points. If 10 points
    // were required, 4 would open the popup and 10 would not. The card already shows the board by
    // then; "Change_Board" runs this method again, so the popup can return for the next pick.
    if (level < board.levelToBeAvailable && User::adsPoints < required && notificationMng != nullptr) {
        notificationMng->Popup_Initiate(
            false, "AdsPoint_NotEnough", true, "Ads_Show",
            [this] {
                if (MainRoomSceneMng* lobby = Lobby()) lobby->ClickAdsBtn();
            },
            true, "Change_Board", [this] { RC_ClkRandomGameCard(); });
    }
}

// ---- Submit ----

void MRS_RoomCriteriaCtrl::RC_ClkSubmitSearch() {
    // The key chooses the branch below. A missing title gives an empty mode, which ends in the
    // error log with nothing stored or sent.
    const std::string mode = RC_SideTitle != nullptr ? RC_SideTitle->GetKeyName() : std::string();
    engine::SettingsStore* settings = Settings();
    const std::uint16_t shape = GameCardCtrlgame != nullptr ? GameCardCtrlgame->boardData().boardShapeTag : 0;
    const std::uint8_t size = GameCardCtrlgame != nullptr ? GameCardCtrlgame->boardSizeIndex() : 0;
    // The narrow types are those the requests take; the timer's 15 to 60 fits in eight bits.
    const auto timer = static_cast<std::uint8_t>(TimerValue());
    const auto lowest = static_cast<std::int8_t>(MinScoreValue());
    const auto highest = static_cast<std::int8_t>(MaxScoreValue());
    // Stores what both game modes share, but leaves Save to the caller so that its own key goes
    // out in the same write. Timer and scores are stored as strings because Configure reads them
    // back with GetString.
    auto storeCommon = [&] {
        if (settings == nullptr) return;
        settings->SetInt(kShapeKey, shape);
        settings->SetInt(kSizeKey, size);
        settings->SetString(kTimerKey,
                            RC_txtTimer != nullptr ? RC_txtTimer->Object().name : std::string(kDefaultTimer));
        settings->SetString(kMaxScoreKey, RC_txtMaxScore != nullptr ? RC_txtMaxScore->Object().name
                                                                    : std::string(kDefaultMaxScore));
        settings->SetString(kMinScoreKey, RC_txtMinScore != nullptr ? RC_txtMinScore->Object().name
                                                                    : std::string(kDefaultMinScore));
    };

    if (mode == "New_Room") {
        const std::uint8_t privacy = ChosenIndex(RC_RoomPrivacyPnl);
        const std::string typed = RC_RoomPass != nullptr ? RC_RoomPass->GetText() : std::string();
        // Index 1 in the privacy group means private, which needs a password that is not empty and
        // is numeric. The check comes before storing and sending, so a refused password changes
        // nothing but the field, which is cleared.
        if (privacy == 1 && (typed.empty() || !LanguagesManager::IsNumeric(typed))) {
            Toast("Enter_Password", 3.0f);
            if (RC_RoomPass != nullptr) RC_RoomPass->SetText("");
            return;
        }
        Play("Click");
        const std::uint8_t players = ChosenIndex(RC_PlayersNumPnl);
        if (settings != nullptr) {
            settings->SetInt(kPlayersKey, players);
            storeCommon();
            settings->Save();
        }
        if (messageMngRooms != nullptr) {
            // The index becomes a player count here, so index 1 is sent as 2. Any privacy other
            // than private sends "0" in place of a password.
            messageMngRooms->s_NewGameReq(static_cast<std::uint8_t>(players + 1), shape, size,
                                          privacy == 1 ? typed : std::string("0"), timer, lowest, highest);
        }
    } else if (mode == "VS_PC") {
        // Unlike the player count, the robot level is sent and stored as the plain index, 0 for
        // the first button.
        const std::uint8_t robot = ChosenIndex(RC_RobotLevelPnl);
        if (settings != nullptr) {
            settings->SetInt(kRobotLevelKey, robot);
            storeCommon();
            settings->Save();
        }
        if (messageMngRooms != nullptr)
            messageMngRooms->s_NewGameReq_PC(shape, size, robot, timer, lowest, highest);
        engine::Log::Info(
            engine::Format("MRS_RoomCriteriaCtrl: New Game status VS PC = {0}, {1}, and PC Level is {2}",
                           shape, static_cast<unsigned>(size), static_cast<unsigned>(robot)));
    } else if (mode == "Search_Room") {
        const std::string text = RC_RoomId != nullptr ? RC_RoomId->GetText() : std::string();
        std::uint16_t roomId = 0;
        // Parsing straight into 16 bits makes the range check part of the parse: "65535" is
        // accepted, while "70000", "-5" and "12a" all lead to the toast. Nothing is sent or stored
        // in that case.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), roomId);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            Toast("Enter_Valid_ID", 3.0f);
            return;
        }
        if (messageMngRooms != nullptr) messageMngRooms->s_RoomSearch(roomId);
        engine::Log::Info(engine::Format("MRS_RoomCriteriaCtrl: Search Game: roomId = {0}", roomId));
    } else {
        engine::Log::Error("MRS_RoomCriteriaCtrl: Error on RC_ClkSubmit, title = " + mode);
    }
}
