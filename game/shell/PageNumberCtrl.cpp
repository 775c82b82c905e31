/*
 * Builds a row of numbered page buttons in a grid and reports the page the player picks.
 * InitiatePageNumPnl clears the old row, stores the callback and creates one button per page,
 * naming each object after its number. A click finds the pressed object through the event system,
 * reads the page back from that name, moves the highlight and calls the callback. Page numbers
 * start at 1 throughout, while child positions in the grid start at 0.
 */
#include "game/shell/PageNumberCtrl.h"

#include <charconv>
#include <string>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/i18n/LanguagesManager.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/shell/AudioMng.h"

void PageNumberCtrl::OnCreate() {
    if (audioMng == nullptr) audioMng = GetEngine().FindComponentOfType<AudioMng>(true);
}

std::uint16_t PageNumberCtrl::CalculateNumberOfPagesRequired(std::uint16_t totalItemsNum,
                                                             std::uint16_t itemsNumOnPage) {
    // Guards the division below; a page size of 0 gives no pages and therefore no buttons.
    if (itemsNumOnPage == 0) return 0;
    // Rounds up: 23 items at 10 a page give 2 + 1 = 3 pages, 20 items give exactly 2, and 0 items
    // give 0.
    return static_cast<std::uint16_t>(totalItemsNum / itemsNumOnPage +
                                      (totalItemsNum % itemsNumOnPage != 0 ? 1 : 0));
}

void PageNumberCtrl::RemoveAllPagesBtn() {
    if (gridLayoutGroup == nullptr) return;
    // Walks a snapshot from last to first, so destroying a button cannot disturb the list being
    // walked.
    auto buttons = gridLayoutGroup->Object().Children().Snapshot();
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) engine::Destroy(**it);
}

void PageNumberCtrl::InitiatePageNumPnl(std::uint16_t totalItemsNum, std::uint16_t itemsNumOnPage,
                                        PageCallback onClickMethodCall) {
    RemoveAllPagesBtn();
    // Stored before the early return, so the new callback replaces the old one even when no
    // buttons can be built.
    onClickMethod = std::move(onClickMethodCall);
    if (gridLayoutGroup == nullptr || !pageButtonTemplate) return;
    auto* gridRect = gridLayoutGroup->Object().GetComponent<engine::RectTransform>();
    // Sizes follow the grid's height: at 100 units a cell is 95 and the spacing 4.75. Without a
    // RectTransform both come out as 0.
    const float cell = 0.95f * (gridRect != nullptr ? gridRect->Size().y : 0.0f);
    gridLayoutGroup->cellSize = {cell, cell};
    gridLayoutGroup->padding = {};
    gridLayoutGroup->spacing = {0.05f * cell, 0.05f * cell};
    // Language tag 0 fills the grid from the right, every other tag from the left.
    gridLayoutGroup->startCorner = LanguagesManager::Instance().LanguageCurrentTag == 0
                                       ? engine::GridCorner::UpperRight
                                       : engine::GridCorner::UpperLeft;
    const std::uint16_t pages = CalculateNumberOfPagesRequired(totalItemsNum, itemsNumOnPage);
    for (std::uint16_t page = 1; page <= pages; ++page) {
        engine::SceneObject& button = pageButtonTemplate(gridLayoutGroup->Object());
        // The name is data, not a label: OnPageBtnClicked parses the page number from it, so
        // renaming a button breaks its click.
        button.name = std::to_string(page);
        if (button.ChildCount() > 0) {
            if (auto* text = button.Child(0).GetComponent<TMPTextSetter>())
                text->SetText("empty", std::to_string(page));
        }
        // Page 1 starts highlighted, but the callback is not called for it; the caller shows the
        // first page itself.
        if (auto* image = button.GetComponent<engine::Image>())
            image->sprite = page == 1 ? clicked_img : unclicked_img;
        if (auto* pressable = button.GetComponent<engine::Button>()) {
            pressable->onClick.Clear();
            pressable->onClick.Subscribe([this] { OnPageBtnClicked(); });
        }
    }
}

void PageNumberCtrl::UpdatePagesBtnImage(std::uint16_t pageNumClicked) {
    if (gridLayoutGroup == nullptr) return;
    std::size_t i = 0;
    for (engine::SceneObject* button : gridLayoutGroup->Object().Children().Snapshot()) {
        // Position 2 is page 3, hence i + 1. A number outside the row, such as 0, leaves every
        // button unhighlighted.
        if (auto* image = button->GetComponent<engine::Image>())
            image->sprite = i + 1 == pageNumClicked ? clicked_img : unclicked_img;
        ++i;
    }
}

void PageNumberCtrl::ChangePageNumManually(std::uint16_t pageNumToHighlight_StartBy1,
                                           bool DoNotifyEventMethodsPageChanged) {
    // Moves the highlight from code without a click sound; with the flag false the callback stays
    // silent as well.
    UpdatePagesBtnImage(pageNumToHighlight_StartBy1);
    if (DoNotifyEventMethodsPageChanged && onClickMethod) onClickMethod(pageNumToHighlight_StartBy1);
}

void PageNumberCtrl::OnPageBtnClicked() {
    if (audioMng != nullptr) audioMng->Play("Click");
    engine::EventSystem* events = engine::EventSystem::Find(GetEngine());
    engine::SceneObject* pressed = events != nullptr ? events->CurrentSelection() : nullptr;
    if (pressed == nullptr) return;
    std::uint16_t page = 0;
    const std::string& name = pressed->name;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), page);
    // The whole name must be a number that fits 16 bits: "12" gives 12, while "12a" and "70000"
    // are ignored. This also drops a selected element that is not a page button but has some other
    // name.
    if (error != std::errc() || end != name.data() + name.size()) return;
    UpdatePagesBtnImage(page);
    if (onClickMethod) onClickMethod(page);
}
