/*
 * Runs a guided tour over a lobby and a practice board. Start-up builds the chapter menu, then
 * selects one sub-chapter by name, the same path a menu click takes. From there NextStep_Clk
 * drives the tour: it runs the step at curSubChapterStep, advances the counter, and at the end of
 * a script goes on to the next sub-chapter or reopens the menu. A step runs its action first and
 * then places the target rectangle, arrow, description and highlight from screen fractions. The
 * simulator routines hold isTimerOn while they play, and the step and menu-opening handlers return
 * early until it is cleared.
 */
#include "game/tutorial/CtrlTutorial.h"

#include <algorithm>
#include <glm/vec2.hpp>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/math/Rotation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguagesManager.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/lobby/MainRoomSceneMng.h"
#include "game/match/GameCntrl.h"
#include "game/shell/AudioMng.h"
#include "game/shell/NotificationMng.h"
#include "game/shell/ScenesManager.h"

namespace {

// Compared with LanguageCurrentTag; this language mirrors marked steps and fills the sub-chapter
// grid from the right.
constexpr std::uint8_t kArabic = 0;
// Width and height of a sub-chapter button as fractions of a chapter button: 500 x 90 gives 225 x
// 67.5. Two columns of 0.45 leave a tenth of the width for the gap between them.
constexpr float kSubChapterWidth = 0.45f;
constexpr float kSubChapterHeight = 0.75f;
// A fraction of the screen, taken of its width for horizontal gaps and of its height for vertical
// ones: 12.8 units of a height of 1280.
constexpr float kMenuSpacing = 0.01f;
constexpr float kSubChapterFontMax = 25.0f;

}  // namespace

// ---- Life cycle ----

void CtrlTutorial::OnCreate() {
    engine::Log::Info("Scene Awake : Tutorial");
    if (audioMng == nullptr) audioMng = GetEngine().FindComponentOfType<AudioMng>(true);
    if (notificationMng == nullptr) notificationMng = GetEngine().FindComponentOfType<NotificationMng>(true);
    // The waiting screen covers the set-up and is taken down by the last line of StartUp, so an
    // early exit added there would leave it showing.
    if (notificationMng != nullptr) notificationMng->WaitingUI_SetActive(true, false, 0.99f, "empty");
    // Lobby, board and board interface all start switched on; ShowHideCanvas later picks which of
    // them a step shows.
    if (RoomCtrl_GO != nullptr && RoomCtrl_GO->Parent() != nullptr) RoomCtrl_GO->Parent()->SetActive(true);
    if (gameCtrl_Go != nullptr) gameCtrl_Go->SetActive(true);
    if (gameHudCanvas != nullptr) gameHudCanvas->SetActive(true);
}

void CtrlTutorial::OnFirstFrame() {
    StartRoutine(StartUp());
}

// The frame waits spread the set-up: menu buttons first, then the pointer's parent, then the first
// step, and only after another frame does the waiting screen go.
engine::Routine CtrlTutorial::StartUp() {
    InitiateTutorialMenuAtStart();
    co_await engine::EndOfFrame{};
    if (btnTutorialRect != nullptr && btnTutorialRect->Object().Parent() != nullptr)
        btnTutorialRect->Object().Parent()->SetActive(true);
    co_await engine::EndOfFrame{};
    // Index 9 is "GameIntro_ControlBoard", which matches the initial curChapter and curSubChapter.
    // Going through the click handler also sets the chapter title, resets the step counter and
    // plays the click sound.
    TM_MenuBtnClicked_Chapter_SubChapter(std::string(kSubChapterNames[9]));
    co_await engine::EndOfFrame{};
    if (notificationMng != nullptr) notificationMng->WaitingUI_SetActive(false, false, 0.9f, "empty");
}

// Looked up on each call and null when there is no board, so callers test the result before using
// it.
GameCntrl* CtrlTutorial::Game() const {
    return gameCtrl_Go != nullptr ? gameCtrl_Go->GetComponentInChildren<GameCntrl>(true) : nullptr;
}

MainRoomSceneMng* CtrlTutorial::Lobby() const {
    return RoomCtrl_GO != nullptr ? RoomCtrl_GO->GetComponent<MainRoomSceneMng>() : nullptr;
}

bool CtrlTutorial::MenuShown() const {
    return TM_Pnl != nullptr && TM_Pnl->ActiveSelf();
}

void CtrlTutorial::Play(std::string_view clip) {
    if (audioMng != nullptr) audioMng->Play(clip);
}

// Converts screen pixels to canvas units by dividing by the scale factor: 1440 x 2560 pixels at a
// factor of 2 give 720 x 1280. Without a canvas that same reference size is assumed.
glm::vec2 CtrlTutorial::ScreenSize() const {
    const auto* canvas = Object().GetComponent<engine::Canvas>();
    if (canvas == nullptr) return {720.0f, 1280.0f};
    const engine::Rect screen = canvas->ScreenRect();
    return glm::vec2(screen.width, screen.height) / canvas->ScaleFactor();
}

engine::RectTransform* CtrlTutorial::Rect(engine::SceneObject* object) const {
    return object != nullptr ? object->GetComponent<engine::RectTransform>() : nullptr;
}

// ---- Steps ----

void CtrlTutorial::NextStep_Clk() {
    // A running simulator owns the board, so clicks are dropped, not queued, until it finishes.
    if (isTimerOn) return;
    bool existed = false;
    switch (static_cast<MainChapterTags>(curChapter)) {
        case MainChapterTags::MainMenu:
            existed = Chapter_MainMenu_NextStep();
            break;
        case MainChapterTags::RoomsIntro:
            existed = Chapter_RoomsIntro_NextStep();
            break;
        case MainChapterTags::GameIntro:
            existed = Chapter_GameIntro_NextStep();
            break;
    }
    // Advanced only after the step has run, because the scripts read the counter to find their
    // row. It also advances past the end of a script; starting a sub-chapter sets it back to 0.
    ++curSubChapterStep;
    if (existed) {
        UpdateShowStatues_NextChapterBtn();
    } else if (IsNextSubChapterBelongToCurChapter()) {
        // This calls back into NextStep_Clk with the counter at 0, so the click that ends one
        // sub-chapter already shows the first step of the next.
        ClkNextSubChapter();
    } else {
        ShowTutorialMenu_HighlightCurrentChapter();
    }
}

// Runs the current row of a script and returns false once the counter is past its end, which is
// how NextStep_Clk learns that the sub-chapter is over.
bool CtrlTutorial::RunStep(std::uint8_t subChapter) {
    const std::vector<Step>& script = Script(subChapter);
    if (curSubChapterStep >= script.size()) return false;
    const Step& step = script[curSubChapterStep];
    // The action comes before the pointer because it may switch panels or prepare the board that
    // the pointer is about to indicate.
    if (step.action) step.action(*this);
    if (step.mirrored && LanguagesManager::Instance().LanguageCurrentTag == kArabic) {
        // Mirroring swaps the right and left arrows (1 and 3) and keeps those above and below.
        // Each x becomes 1 - x and the two ends trade places so that min stays below max: 0.1 to
        // 0.3 becomes 0.7 to 0.9.
        const std::uint8_t arrow = step.arrow == 1 ? 3 : step.arrow == 3 ? 1 : step.arrow;
        SetTutorialPointerUI(1.0f - step.xMax, 1.0f - step.xMin, step.yMin, step.yMax, arrow, step.key,
                             step.anywhere, true);
    } else {
        SetTutorialPointerUI(step.xMin, step.xMax, step.yMin, step.yMax, step.arrow, step.key, step.anywhere,
                             true);
    }
    return true;
}

// Relies on kSubChapterNames keeping the sub-chapters of one chapter together. From index 7,
// "RoomsIntro_VSRobot", the next name is "GameIntro_MainIcons", which lacks "RoomsIntro_", so the
// answer is false; from index 10 there is no next name at all.
bool CtrlTutorial::IsNextSubChapterBelongToCurChapter() const {
    const unsigned next = curSubChapter + 1u;
    if (next >= kSubChapterNames.size()) return false;
    return kSubChapterNames[next].find(std::string(GetCurChapterName()) + "_") != std::string_view::npos;
}

// Called after each step that exists. The button carries the title of the sub-chapter it leads to
// and is hidden during the last one of a chapter.
void CtrlTutorial::UpdateShowStatues_NextChapterBtn() {
    if (TM_BtnNextSubChapter == nullptr) return;
    if (IsNextSubChapterBelongToCurChapter()) {
        if (TM_BtnNextSubChapterTxt != nullptr)
            TM_BtnNextSubChapterTxt->SetText(
                GetNameKeyForLanguageFromChapterSubchapterTag(kSubChapterNames[curSubChapter + 1u]));
        TM_BtnNextSubChapter->Object().SetActive(true);
    } else {
        TM_BtnNextSubChapter->Object().SetActive(false);
    }
}

void CtrlTutorial::ClkNextSubChapter() {
    // Ignored while the menu is open, since a choice there decides where the tour goes on.
    if (isTimerOn || MenuShown()) return;
    if (IsNextSubChapterBelongToCurChapter()) {
        // The counter must be 0 before NextStep_Clk, which would otherwise look for a late row in
        // the new script.
        curSubChapterStep = 0;
        ++curSubChapter;
        NextStep_Clk();
    } else {
        engine::Log::Error(
            engine::Format("ClkNextSubChapter: next subchapter ({0}) do not belong to current chapter ({1})",
                           curSubChapter + 1, GetCurChapterName()));
    }
}

// ---- Menu ----

engine::SceneObject* CtrlTutorial::ChapterHolder() const {
    return TM_ChapterBtns_HolderLayout != nullptr ? &TM_ChapterBtns_HolderLayout->Object() : nullptr;
}

engine::SceneObject* CtrlTutorial::SubChapterHolder() const {
    return TM_SubChapterBtns_HolderLayout != nullptr ? &TM_SubChapterBtns_HolderLayout->Object() : nullptr;
}

// Creates the buttons once and leaves naming them to the update methods. It appends to the holders
// without clearing them, so a second call would add a second set.
void CtrlTutorial::InitiateTutorialMenuAtStart() {
    engine::SceneObject* chapters = ChapterHolder();
    engine::SceneObject* grid = SubChapterHolder();
    if (chapters == nullptr || grid == nullptr || !TM_btnTemplate) return;
    // The grid gets as many buttons as the largest chapter needs, and the chapters share them. The
    // chapters have 4, 4 and 3 sub-chapters, so 4 buttons are made and one is hidden for the last
    // chapter.
    std::size_t most = 0;
    for (std::string_view chapter : kChapterNames)
        most = std::max(most, GetSubChaptersOfChapter(chapter).size());

    // The menu buttons take the size of the skip button beside the list.
    glm::vec2 size{500.0f, 90.0f};
    // Climbs from the chapter list to the nearest object with a ScrollView, then two parents
    // higher, and searches that object's children for the skip button. If any link is absent, the
    // default 500 x 90 stays.
    engine::SceneObject* scroll = chapters;
    while (scroll != nullptr && scroll->GetComponent<engine::ScrollView>() == nullptr)
        scroll = scroll->Parent();
    if (scroll != nullptr && scroll->Parent() != nullptr && scroll->Parent()->Parent() != nullptr) {
        engine::SceneObject* top = scroll->Parent()->Parent();
        for (engine::SceneObject& child : top->Children()) {
            engine::SceneObject* skip =
                child.name == "BtnSkipTutorial" ? &child : child.Find("BtnSkipTutorial");
            if (skip != nullptr && Rect(skip) != nullptr) {
                size = Rect(skip)->Size();
                break;
            }
        }
    }
    const auto bind = [this](engine::SceneObject& button) {
        if (auto* clickable = button.GetComponent<engine::Button>()) {
            // The handler keeps the object, not its name, and reads the name at click time. The
            // grid buttons are renamed whenever another chapter is selected, so a name copied here
            // would go stale.
            engine::SceneObject* object = &button;
            clickable->onClick.Subscribe(
                [this, object] { TM_MenuBtnClicked_Chapter_SubChapter(object->name); });
        }
    };
    for (std::size_t i = 0; i < kChapterNames.size(); ++i) {
        engine::SceneObject& button = TM_btnTemplate(*chapters);
        // The result of Rect is used unchecked here and for the grid buttons, so TM_btnTemplate
        // must return an object with a RectTransform.
        Rect(&button)->SetSizeDelta(size);
        bind(button);
    }
    const glm::vec2 cell{kSubChapterWidth * size.x, kSubChapterHeight * size.y};
    for (std::size_t i = 0; i < most; ++i) {
        engine::SceneObject& button = TM_btnTemplate(*grid);
        Rect(&button)->SetSizeDelta(cell);
        if (engine::SceneObject* txt = button.Find("Txt")) {
            if (auto* text = txt->GetComponent<engine::Text>()) {
                // Sub-chapter buttons are smaller than chapter buttons, so their text is fitted to
                // the space, up to the maximum font size.
                text->autoSize = true;
                text->fontSizeMax = kSubChapterFontMax;
            }
        }
        bind(button);
    }

    const glm::vec2 screen = ScreenSize();
    TM_ChapterBtns_HolderLayout->padding = {};
    TM_ChapterBtns_HolderLayout->spacing = kMenuSpacing * screen.y;
    TM_SubChapterBtns_HolderLayout->padding = {};
    TM_SubChapterBtns_HolderLayout->spacing = {kMenuSpacing * screen.x, kMenuSpacing * screen.y};
    TM_SubChapterBtns_HolderLayout->cellSize = cell;
    TM_SubChapterBtns_HolderLayout->startCorner = LanguagesManager::Instance().LanguageCurrentTag == kArabic
                                                      ? engine::GridCorner::UpperRight
                                                      : engine::GridCorner::UpperLeft;
    // The grid is as wide as one chapter button. Its height is left alone here because it depends
    // on the number of rows, which UpdateSubChaptersBtns_MoveHolder works out.
    if (auto* gridRect = Rect(grid)) gridRect->SetSizeDelta({size.x, gridRect->SizeDelta().y});
    // Named and filled at once, so the buttons carry their names before the menu first opens.
    UpdateChaptersBtnsSelection(GetCurChapterName());
}

// Names and marks the chapter buttons in child order, then refreshes the grid. It changes only
// what the menu displays; curChapter stays as it was until a sub-chapter is chosen.
void CtrlTutorial::UpdateChaptersBtnsSelection(std::string_view selectedChapter) {
    if (!TM_IsMainChapter(selectedChapter)) {
        engine::Log::Error("UpdateChaptersBtnsSelection: (" + std::string(selectedChapter) +
                           ") is not chapter title");
        return;
    }
    engine::SceneObject* chapters = ChapterHolder();
    if (chapters == nullptr) return;
    std::size_t next = 0;
    for (engine::SceneObject& child : chapters->Children()) {
        // The grid is moved about among the chapter buttons, so it is skipped without advancing
        // the counter; otherwise the names after it would shift by one.
        if (&child == SubChapterHolder()) continue;
        if (next < kChapterNames.size()) {
            SetTutorialBtnData(child, kChapterNames[next], kChapterNames[next] == selectedChapter);
            child.SetActive(true);
        } else {
            child.SetActive(false);
        }
        ++next;
    }
    // Must follow the loop, because it finds the selected chapter by the picture and name just set
    // there.
    UpdateSubChaptersBtns_MoveHolder();
}

// Puts the grid under the selected chapter button, fills it with that chapter's sub-chapters and
// sizes it to its rows. With no selected button the list stays empty and the grid is hidden.
void CtrlTutorial::UpdateSubChaptersBtns_MoveHolder() {
    engine::SceneObject* chapters = ChapterHolder();
    engine::SceneObject* grid = SubChapterHolder();
    if (chapters == nullptr || grid == nullptr) return;
    // Both layouts are off while children are moved, renamed and hidden, and are rebuilt once when
    // everything is in place.
    TM_ChapterBtns_HolderLayout->SetEnabled(false);
    TM_SubChapterBtns_HolderLayout->SetEnabled(false);

    engine::SceneObject* selected = nullptr;
    for (engine::SceneObject& child : chapters->Children()) {
        if (&child == grid || !child.ActiveSelf()) continue;
        auto* image = child.GetComponent<engine::Image>();
        // Selection is stored only in the button's picture, so imgSelectedBtn and imgUnselectedBtn
        // must differ for this test to single out one button.
        if (image != nullptr && image->sprite == imgSelectedBtn) selected = &child;
    }
    std::vector<std::string_view> subChapters;
    if (selected != nullptr) {
        // Straight after the selected chapter's button.
        const std::size_t at = selected->SiblingIndex();
        // Moving the grid away from a place above the selected button pulls that button up by one,
        // hence the two cases. Grid at 0 and button at 2: the button drops to 1 and the grid goes
        // to 2. Grid at 3 and button at 1: the grid goes to 2.
        grid->SetSiblingIndex(grid->SiblingIndex() < at ? at : at + 1);
        subChapters = GetSubChaptersOfChapter(selected->name);
    }
    std::size_t next = 0;
    for (engine::SceneObject& child : grid->Children()) {
        if (next < subChapters.size()) {
            SetTutorialBtnData(child, subChapters[next], false);
            child.SetActive(true);
        } else {
            child.SetActive(false);
        }
        ++next;
    }
    grid->SetActive(!subChapters.empty());
    if (auto* gridRect = Rect(grid)) {
        const std::size_t columns = 2;
        // Rounds up, so 3 sub-chapters take (3 + 1) / 2 = 2 rows. With cells 67.5 high and gaps of
        // 12.8 the height is 2 * 80.3 - 12.8 = 147.8; the last row has no gap after it.
        const std::size_t rows = (subChapters.size() + columns - 1) / columns;
        const glm::vec2 cell = TM_SubChapterBtns_HolderLayout->cellSize;
        const float spacing = TM_SubChapterBtns_HolderLayout->spacing.y;
        const float height = rows == 0 ? 0.0f : static_cast<float>(rows) * (cell.y + spacing) - spacing;
        gridRect->SetSizeDelta({gridRect->SizeDelta().x, height});
    }
    TM_ChapterBtns_HolderLayout->SetEnabled(true);
    TM_SubChapterBtns_HolderLayout->SetEnabled(true);
    // The inner grid is rebuilt before the chapter list that contains it, so the outer pass works
    // with a finished grid.
    TM_SubChapterBtns_HolderLayout->Rebuild();
    TM_ChapterBtns_HolderLayout->Rebuild();
}

void CtrlTutorial::SetTutorialBtnData(engine::SceneObject& btnToUpdate, std::string_view title,
                                      bool isSelected) {
    // The object's name is data here: the click handler passes it on as the choice, and
    // UpdateSubChaptersBtns_MoveHolder uses it to look up the sub-chapters. Renaming a button
    // elsewhere would change what it does.
    btnToUpdate.name = std::string(title);
    if (engine::SceneObject* txt = btnToUpdate.Find("Txt")) {
        if (auto* setter = txt->GetComponent<TMPTextSetter>())
            setter->SetText(GetNameKeyForLanguageFromChapterSubchapterTag(title));
    }
    if (auto* image = btnToUpdate.GetComponent<engine::Image>())
        image->sprite = isSelected ? imgSelectedBtn : imgUnselectedBtn;
}

void CtrlTutorial::TM_MenuBtnClicked_Chapter_SubChapter(const std::string& btnName) {
    engine::Log::Info("TM_MenuBtnClicked_Chapter_SubChapter: current btn_Go name = (" + btnName + ")");
    Play("Click");
    TM_Menu_UpdateChapter_SubChapter_Select(btnName);
}

// A chapter name only switches the menu to that chapter and leaves it open. A sub-chapter name
// sets the position, runs its first step and closes the menu. Other names are ignored.
void CtrlTutorial::TM_Menu_UpdateChapter_SubChapter_Select(const std::string& title) {
    if (TM_IsMainChapter(title)) {
        UpdateChaptersBtnsSelection(title);
        return;
    }
    const auto sub = std::find(kSubChapterNames.begin(), kSubChapterNames.end(), title);
    if (sub == kSubChapterNames.end()) return;
    for (std::size_t i = 0; i < kChapterNames.size(); ++i) {
        // The chapter is found from the name's prefix: "RoomsIntro_CreateRoom" contains
        // "RoomsIntro_", so curChapter becomes 1.
        if (title.find(std::string(kChapterNames[i]) + "_") == std::string::npos) continue;
        curChapter = static_cast<std::uint8_t>(i);
        if (TM_TxtCurChapterTitle != nullptr)
            TM_TxtCurChapterTitle->SetText(GetNameKeyForLanguageFromChapterSubchapterTag(kChapterNames[i]));
        break;
    }
    // The position in kSubChapterNames is the sub-chapter's number, so that array and
    // SubChapterTags must keep the same order.
    curSubChapter = static_cast<std::uint8_t>(sub - kSubChapterNames.begin());
    curSubChapterStep = 0;
    NextStep_Clk();
    if (TM_Pnl != nullptr) TM_Pnl->SetActive(false);
    if (TM_BtnNextSubChapter != nullptr) TM_BtnNextSubChapter->interactable = true;
}

// Reached from the menu button and when the last sub-chapter of a chapter ends. The next button is
// shown but disabled while the menu is open; going back or choosing a sub-chapter enables it
// again.
void CtrlTutorial::ShowTutorialMenu_HighlightCurrentChapter() {
    UpdateChaptersBtnsSelection(GetCurChapterName());
    if (TM_BtnNextSubChapter != nullptr) {
        TM_BtnNextSubChapter->Object().SetActive(true);
        TM_BtnNextSubChapter->interactable = false;
    }
    if (TM_Pnl != nullptr) TM_Pnl->SetActive(true);
}

void CtrlTutorial::TM_MenuBtnClicked() {
    if (isTimerOn) return;
    Play("Click");
    if (!MenuShown()) {
        ShowTutorialMenu_HighlightCurrentChapter();
    } else {
        TM_BackClicked();
    }
}

void CtrlTutorial::TM_BackClicked() {
    if (TM_Pnl != nullptr) TM_Pnl->SetActive(false);
    if (TM_BtnNextSubChapter != nullptr) TM_BtnNextSubChapter->interactable = true;
}

bool CtrlTutorial::TM_IsMainChapter(std::string_view txtToCheck) {
    return std::find(kChapterNames.begin(), kChapterNames.end(), txtToCheck) != kChapterNames.end();
}

// Keeps the order of kSubChapterNames. The views point into that static array, so they stay valid
// after the call. The added "_" ties the match to a whole chapter name.
std::vector<std::string_view> CtrlTutorial::GetSubChaptersOfChapter(std::string_view ChapterTag) {
    std::vector<std::string_view> found;
    const std::string prefix = std::string(ChapterTag) + "_";
    for (std::string_view name : kSubChapterNames) {
        if (name.find(prefix) != std::string_view::npos) found.push_back(name);
    }
    return found;
}

std::string_view CtrlTutorial::GetCurChapterName() const {
    return curChapter < kChapterNames.size() ? kChapterNames[curChapter] : std::string_view{};
}

std::string_view CtrlTutorial::GetCurSubChapterName() const {
    return curSubChapter < kSubChapterNames.size() ? kSubChapterNames[curSubChapter] : std::string_view{};
}

// Returns a view into `title` without copying, so the caller's text must outlive the result.
// "GameIntro_ControlBoard" gives "ControlBoard", and "MainMenu" comes back whole.
std::string_view CtrlTutorial::GetNameKeyForLanguageFromChapterSubchapterTag(std::string_view title) {
    const std::size_t cut = title.find('_');
    return cut == std::string_view::npos ? title : title.substr(cut + 1);
}

// ---- Leaving ----

void CtrlTutorial::ClkExitTutorial() {
    engine::Log::Info("Tutorial clicked");
    Play("Click");
    // Leaving depends on the confirmation popup, so without a NotificationMng the button only
    // plays its sound.
    if (notificationMng == nullptr) return;
    notificationMng->Popup_Initiate(
        false, "Tutorial_Exit", true, "Yes", [this] { ClkExitTutorialConfirm(); }, true, "No",
        [this] { ClkExitTutorialBack(); });
}

void CtrlTutorial::ClkExitTutorialConfirm() {
    Play("Click");
    ChangeScene(static_cast<std::uint8_t>(ScenesManager::SceneTags::MainRoomScene));
}

// Declining changes nothing in the tour, so the current step simply stays.
void CtrlTutorial::ClkExitTutorialBack() {}

// Restarts by requesting the tutorial scene again instead of resetting chapter, step and board by
// hand.
void CtrlTutorial::ClkRepeat() {
    Play("Click");
    ChangeScene(static_cast<std::uint8_t>(ScenesManager::SceneTags::Tutorial));
}

void CtrlTutorial::ChangeScene(std::uint8_t nextSceneTag) {
    if (auto* scenes = GetEngine().FindComponentOfType<ScenesManager>(true))
        scenes->ChangeScene(nextSceneTag);
}

// ---- Scene and pointer ----

void CtrlTutorial::ShowHideCanvas(bool showMainRoom, bool showGame, bool ShowCenterMainIcons) {
    // The lobby's main canvas depends on showGame alone, while showMainRoom only reaches the call
    // that picks the lobby panel. Passing false for both therefore still requests the canvas.
    if (MainRoomSceneMng* lobby = Lobby()) {
        lobby->Tutorial_ShowHideMainCanvas(!showGame);
        lobby->DisableAllPnls_ShowMainPnl(showMainRoom);
        lobby->Tutorial_ShowHideCenterMainIcons(ShowCenterMainIcons);
    }
    if (pnl_quickNaming != nullptr) pnl_quickNaming->SetActive(false);
    if (gameCtrl_Go != nullptr) gameCtrl_Go->SetActive(showGame);
    if (gameHudCanvas != nullptr) gameHudCanvas->SetActive(showGame);
    // The board is prepared only after its object has been switched on above.
    if (showGame) {
        if (GameCntrl* game = Game()) game->TH_PrepareCube54();
    }
}

void CtrlTutorial::SetTutorialPointerUI(float xMinPercent, float xMaxPercent, float yMinPercent,
                                        float yMaxPercent, std::uint8_t arrowPosition,
                                        std::string_view txtKey, bool isClickAnywhere, bool isHighlighted) {
    if (engine::RectTransform* target =
            btnTutorialRect != nullptr ? Rect(&btnTutorialRect->Object()) : nullptr) {
        // Anchors carry the whole rectangle and the offsets are zeroed, so the target covers
        // exactly these fractions of its parent at any resolution. Offsets left from before would
        // shift its edges.
        target->anchorMin = {xMinPercent, yMinPercent};
        target->anchorMax = {xMaxPercent, yMaxPercent};
        target->offsetMin = glm::vec2(0.0f);
        target->offsetMax = glm::vec2(0.0f);
    }
    // Resets the description to its standard size and place at each step. The fitting at the end
    // measures that fresh box, so corrections from earlier steps don't add up.
    PlaceArrowAndDescription(arrowPosition);
    if (txtDesciption != nullptr) txtDesciption->SetText(txtKey);
    if (BtnTutorial_pnl != nullptr) {
        // Old handlers go first; otherwise each step would add another and a single click would
        // skip several steps. When the step isn't click-anywhere, the panel is left without a
        // handler.
        BtnTutorial_pnl->onClick.Clear();
        if (isClickAnywhere) BtnTutorial_pnl->onClick.Subscribe([this] { NextStep_Clk(); });
    }
    if (isHighlighted) {
        SetHighlightRectTransform(xMinPercent, xMaxPercent, yMinPercent, yMaxPercent);
    } else if (highlight != nullptr) {
        highlight->SetActive(false);
    }
    // Positions 0 and 2 put the arrow above or below the target, so the box is resized in height
    // and shifted sideways; for 1 and 3 it is the other way round.
    FixTxtDescriptionUIToFitAndStayInsideScreen(arrowPosition == 0 || arrowPosition == 2);
}

// Lines up target, arrow and description box in one direction, starting from the middle of the
// chosen side of the target.
void CtrlTutorial::PlaceArrowAndDescription(std::uint8_t arrowPosition) {
    engine::RectTransform* arrow = imgArrow != nullptr ? Rect(&imgArrow->Object()) : nullptr;
    engine::SceneObject* box = txtDesciption != nullptr ? txtDesciption->Object().Parent() : nullptr;
    engine::RectTransform* description = Rect(box);
    if (arrow == nullptr || description == nullptr) return;
    const glm::vec2 screen = ScreenSize();
    const float length = kArrowWidth * screen.x;
    const float thickness = kArrowHeight * screen.y;
    const glm::vec2 boxSize{kDescriptionWidth * screen.x, kDescriptionHeight * screen.y};

    struct Side {
        float angle;
        glm::vec2 anchor;     // the target's point the arrow and the box start from
        glm::vec2 direction;  // away from the target
        glm::vec2 boxPivot;
        engine::Alignment alignment;
    };
    // The row number is arrowPosition: 0 puts the arrow and box above the target, 1 to its right,
    // 2 below and 3 to its left. The box pivot lies on the edge facing the target, so the box
    // extends away from it.
    static constexpr Side kSides[] = {
        {270.0f, {0.5f, 1.0f}, {0.0f, 1.0f}, {0.5f, 0.0f}, engine::Alignment::LowerCenter},
        {180.0f, {1.0f, 0.5f}, {1.0f, 0.0f}, {0.0f, 0.5f}, engine::Alignment::MiddleLeft},
        {90.0f, {0.5f, 0.0f}, {0.0f, -1.0f}, {0.5f, 1.0f}, engine::Alignment::UpperCenter},
        {0.0f, {0.0f, 0.5f}, {-1.0f, 0.0f}, {1.0f, 0.5f}, engine::Alignment::MiddleRight},
    };
    // Values above 3 fall back to the last row, left of the target.
    const Side& side = kSides[std::min<std::uint8_t>(arrowPosition, 3)];
    const bool upright = side.direction.x == 0.0f;
    imgArrow->Object().transform.SetLocalRotation(engine::EulerToQuat({0.0f, 0.0f, side.angle}));
    // The angle in quarter turns is the index into arrowPictures, so 270 picks entry 3. The angles
    // in the table must remain multiples of 90 below 360.
    imgArrow->sprite = arrowPictures[static_cast<std::size_t>(side.angle / 90.0f)];
    arrow->pivot = {0.5f, 0.5f};
    // The picture is drawn already turned, so its rectangle is the turned arrow's.
    arrow->Place(side.anchor, upright ? glm::vec2(thickness, length) : glm::vec2(length, thickness),
                 side.direction * (length * 0.5f));
    // The arrow's centre lies half its length out from the target, and the box begins at the full
    // length, so it starts where the arrow ends.
    description->pivot = side.boxPivot;
    description->Place(side.anchor, boxSize, side.direction * length);
    if (auto* text = txtDesciption->Object().GetComponent<engine::Text>()) text->alignment = side.alignment;
}

void CtrlTutorial::SetHighlightRectTransform(float xMinPercent, float xMaxPercent, float yMinPercent,
                                             float yMaxPercent) {
    engine::RectTransform* overlay = Rect(highlight);
    if (overlay == nullptr) return;
    const glm::vec2 screen = ScreenSize();
    const float width =
        std::clamp((xMaxPercent - xMinPercent) / kWindowWidth, kMinOverlayScreens, kMaxOverlayWidthScreens);
    const float height =
        std::clamp((yMaxPercent - yMinPercent) / kWindowHeight, kMinOverlayScreens, kMaxOverlayHeightScreens);
    overlay->pivot = {0.5f, 0.5f};
    overlay->Place({(xMinPercent + xMaxPercent) * 0.5f, (yMinPercent + yMaxPercent) * 0.5f},
                   {screen.x * width, screen.y * height});
    highlight->SetActive(true);
}

// Stretches or shrinks the description along the arrow's direction and slides it back on screen
// across it. The two corrections use different axes, so one measurement serves both. Edges are in
// screen pixels, so each change is divided by the scale to become canvas units.
void CtrlTutorial::FixTxtDescriptionUIToFitAndStayInsideScreen(bool isArrowUpDown) {
    engine::SceneObject* box = txtDesciption != nullptr ? txtDesciption->Object().Parent() : nullptr;
    engine::RectTransform* description = Rect(box);
    if (description == nullptr || description->GetCanvas() == nullptr) return;
    // Screen pixels, measured once; the canvas draws over the screen, so its corners are screen points.
    const engine::Rect edges = description->ScreenRect();
    const float scale = description->ScaleFactor();
    const glm::vec2 screen = ScreenSize() * scale;
    const float left = edges.x;
    const float bottom = edges.y;
    const float right = edges.x + edges.width;
    const float top = edges.y + edges.height;
    glm::vec2 size = description->SizeDelta();
    glm::vec2 position = description->AnchoredPosition();
    if (isArrowUpDown) {
        // Takes the smaller of the room below, less the margin, and the room above. At scale 1 on
        // a height of 1280, edges at 600 and 950 leave 536 and 330, so the box grows by 330. A
        // negative room shrinks it: a bottom edge at 50 is 14 short of the 64 margin and takes 14
        // off.
        size.y += std::min(bottom - kBottomMargin * screen.y, screen.y - top) / scale;
        // A left edge at -40 pixels with a scale of 2 moves the box 20 canvas units to the right.
        if (left < 0.0f) position.x += -left / scale;
        if (screen.x - right < 0.0f) position.x -= (right - screen.x) / scale;
    } else {
        size.x += std::min(left, screen.x - right) / scale;
        if (bottom < 0.0f) position.y += -bottom / scale;
        if (screen.y - top < 0.0f) position.y -= (top - screen.y) / scale;
    }
    description->SetSizeDelta(size);
    description->SetAnchoredPosition(position);
}

// ---- Simulators ----

engine::Routine CtrlTutorial::GI_ShowBoardRotaion_Simulator() {
    // Holds off step and menu clicks for the whole show: four waits of 1.5 seconds, one before the
    // first turn and one after each. The flag must be cleared on every way out, or the tour stays
    // blocked.
    isTimerOn = true;
    static constexpr glm::vec3 kTurns[] = {
        {-15.0f, 165.0f, -5.0f}, {-60.0f, 109.0f, -109.0f}, {-15.0f, 30.0f, -5.0f}};
    co_await engine::WaitGameSeconds{kRotationStepSeconds};
    for (const glm::vec3& turn : kTurns) {
        // Without a board the turn is skipped but the waits still run, so the routine ends and
        // releases the clicks.
        if (GameCntrl* game = Game()) game->TH_RotaionSimulatorHelper(turn);
        co_await engine::WaitGameSeconds{kRotationStepSeconds};
    }
    isTimerOn = false;
}

engine::Routine CtrlTutorial::GI_ShowBoardZooming_Simulator() {
    isTimerOn = true;
    // Zooms out and then back in by the same number of calls. One call is made per frame, so the
    // 30 steps take longer at a low frame rate; only the pause after each direction is a fixed
    // time.
    for (const bool zoomingOut : {true, false}) {
        for (int i = 0; i < kZoomSteps; ++i) {
            if (GameCntrl* game = Game()) game->TH_ZoomingSimulatorHelper(zoomingOut);
            co_await engine::EndOfFrame{};
        }
        co_await engine::WaitGameSeconds{kZoomPauseSeconds};
    }
    isTimerOn = false;
}

// Shows a line being selected and, optionally, a land after it. Passing kNone as either land
// argument leaves the land out, and the routine then lasts 2 seconds instead of 3.
engine::Routine CtrlTutorial::GI_SelectLineLandSimulator(std::uint16_t lineIndx, std::uint16_t lineColor,
                                                         std::uint16_t landIndx, std::uint16_t landColor) {
    isTimerOn = true;
    co_await engine::WaitGameSeconds{kLineLandStepSeconds};
    if (GameCntrl* game = Game()) game->TH_SelectLine(lineIndx, lineColor);
    co_await engine::WaitGameSeconds{kLineLandStepSeconds};
    if (landIndx != kNone && landColor != kNone) {
        if (GameCntrl* game = Game()) game->TH_SelectLand(landIndx, landColor);
        co_await engine::WaitGameSeconds{kLineLandStepSeconds};
    }
    // The panel is made clickable again here though this routine doesn't disable it, so a caller
    // may switch it off before starting the show.
    if (BtnTutorial_pnl != nullptr) BtnTutorial_pnl->interactable = true;
    isTimerOn = false;
}
