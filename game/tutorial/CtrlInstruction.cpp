/*
 * Runs the instruction screen, where a topic list decides which pages a second list offers and the
 * two selections together decide which single panel is shown. A topic change rebuilds the page
 * list and then refreshes the panel; a page change refreshes the panel only. The lists are filled
 * and subscribed to on the first frame, and the subscriptions are dropped on destruction. Going
 * back asks for confirmation before the scene changes.
 */
#include "game/tutorial/CtrlInstruction.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/ui/Dropdown.h"
#include "game/i18n/LanguagesManager.h"
#include "game/lobby/LobbyServices.h"
#include "game/shell/NotificationMng.h"
#include "game/shell/ScenesManager.h"

namespace {

template <std::size_t N>
std::vector<std::string> Texts(const std::array<std::string_view, N>& keys) {
    // Texts keep the order of the keys, so a list index is also an index into the key array.
    std::vector<std::string> texts;
    for (const std::string_view key : keys) texts.push_back(LanguagesManager::Instance().GetString(key));
    return texts;
}

}  // namespace

void CtrlInstruction::OnCreate() {
    // A service that was set beforehand is kept.
    if (notificationMng == nullptr) notificationMng = lobby::FindService<NotificationMng>(GetEngine());
}

void CtrlInstruction::OnFirstFrame() {
    if (dd_Main == nullptr || dd_Second == nullptr) {
        engine::Log::Error("CtrlInstruction: the topic or page list is not set");
        return;
    }
    mainSubscription_ = dd_Main->onValueChanged.Subscribe([this](int index) { OnMainTitleChanged(index); });
    secondSubscription_ =
        dd_Second->onValueChanged.Subscribe([this](int index) { OnSubTitleChanged(index); });
    // Set only once both subscriptions exist, so OnDestroyed skips unsubscribing when the early
    // return above was taken.
    subscribed_ = true;
    dd_Main->Object().SetActive(true);
    dd_Second->Object().SetActive(true);
    if (pnlIcons != nullptr) pnlIcons->SetActive(false);
    dd_Main->ClearOptions();
    dd_Main->AddOptions(Texts(titlesMainHeaders));
    // Fills the page list and shows the first panel without waiting for a selection.
    UpdateSubTitles();
}

void CtrlInstruction::OnDestroyed() {
    if (!subscribed_) return;
    if (dd_Main != nullptr) dd_Main->onValueChanged.Unsubscribe(mainSubscription_);
    if (dd_Second != nullptr) dd_Second->onValueChanged.Unsubscribe(secondSubscription_);
    subscribed_ = false;
}

void CtrlInstruction::OnMainTitleChanged(int selectedIndx) {
    (void)selectedIndx;
    // The current selection is read back from the list itself, so the index passed in is not
    // needed.
    UpdateSubTitles();
}

void CtrlInstruction::OnSubTitleChanged(int selectedIndx) {
    (void)selectedIndx;
    UpdateInstruction();
}

void CtrlInstruction::UpdateSubTitles() {
    dd_Second->ClearOptions();
    const int topic = dd_Main->Value();
    // A negative value turns into a huge unsigned number and fails this test too, leaving the text
    // empty.
    const std::string chosen = static_cast<std::size_t>(topic) < dd_Main->Options().size()
                                   ? dd_Main->Options()[topic]
                                   : std::string();
    std::vector<std::string> pages;
    // Pages are chosen by comparing translated text, while UpdateInstruction switches on the
    // topic's index. The header order must therefore match its cases: 0 for the main menu, 1 for
    // the game, 2 for the icons.
    if (chosen == LanguagesManager::Instance().GetString(titlesMainHeaders[0])) {
        pages = Texts(titlesMainMenu);
    } else if (chosen == LanguagesManager::Instance().GetString(titlesMainHeaders[1])) {
        pages = Texts(titlesGame);
    }
    // A topic without pages, such as the icons, hides the second list.
    dd_Second->Object().SetActive(!pages.empty());
    dd_Second->AddOptions(pages);
    UpdateInstruction();
}

void CtrlInstruction::UpdateInstruction() {
    const int topic = dd_Main->Value();
    const int page = dd_Second->Value();
    const auto show = [&](const std::vector<engine::SceneObject*>& panels) {
        // The page number indexes the panels directly, so they must be in the same order as the
        // page titles. With three panels, page 3 is logged and the panel already showing stays.
        if (page >= 0 && static_cast<std::size_t>(page) < panels.size()) {
            ActivatePnl(panels[static_cast<std::size_t>(page)]);
        } else {
            engine::Log::Error(
                engine::Format("CtrlInstruction: Error in updating Instruction... dd_Main.value = {0}, "
                               "dd_Second.value = {1}",
                               topic, page));
        }
    };
    switch (topic) {
        case 0:
            show(pnlsMainMenu);
            break;
        case 1:
            show(pnlsGame);
            break;
        case 2:
            ActivatePnl(pnlIcons);
            break;
        default:
            break;
    }
}

void CtrlInstruction::ActivatePnl(engine::SceneObject* pnlToActivate) {
    // Hiding comes before showing, so choosing the active panel again leaves it visible. A null
    // argument hides the old panel and leaves none active.
    if (pnlActive != nullptr) pnlActive->SetActive(false);
    if (pnlToActivate != nullptr) pnlToActivate->SetActive(true);
    pnlActive = pnlToActivate;
}

void CtrlInstruction::OnBackClicked() {
    if (notificationMng == nullptr) {
        engine::Log::Error("CtrlInstruction: no notification service for the back question; going back");
        // With no popup available, the player would otherwise be stuck on this screen.
        BackConfirm();
        return;
    }
    // "No" carries an empty handler, so declining runs nothing here.
    notificationMng->Popup_Initiate(true, "Instruction_Back", true, "Yes", [this] { BackConfirm(); }, true,
                                    "No", {});
}

void CtrlInstruction::BackConfirm() {
    if (auto* scenes = lobby::FindService<ScenesManager>(GetEngine())) {
        scenes->ChangeScene(ScenesManager::SceneTags::MainRoomScene);
    } else {
        engine::Log::Error("CtrlInstruction: no scenes manager; the lobby cannot open");
    }
}
