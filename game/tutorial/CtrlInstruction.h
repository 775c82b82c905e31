#pragma once
// Runs the instructions scene: a topic list and a page list choose which prepared instruction panel
// shows, one at a time. The lists are filled once, at the start, in the language of that moment;
// choosing a topic shows its first page, and the icons topic has no page list. Back asks first and
// then returns to the lobby.
#include <array>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/base/Event.h"
#include "game/i18n/LangKey.h"

namespace engine {
class Dropdown;
class SceneObject;
}  // namespace engine
class NotificationMng;

class CtrlInstruction : public engine::Component {
public:
    // Found by type on creation when not set.
    NotificationMng* notificationMng = nullptr;
    engine::Dropdown* dd_Main = nullptr;
    engine::Dropdown* dd_Second = nullptr;
    // The panels of the lobby topic (one per key of titlesMainMenu) and of the game topic.
    std::vector<engine::SceneObject*> pnlsMainMenu;
    std::vector<engine::SceneObject*> pnlsGame;
    engine::SceneObject* pnlIcons = nullptr;

    static constexpr std::array<std::string_view, 3> titlesMainHeaders{LangKey("Main_Menu"), LangKey("Game"),
                                                                       LangKey("Icons")};
    static constexpr std::array<std::string_view, 6> titlesMainMenu{
        LangKey("Top_Header"),  LangKey("New_Room"),    LangKey("VS_PC"),
        LangKey("Random_Game"), LangKey("Search_Room"), LangKey("Navigation_Menu")};
    static constexpr std::array<std::string_view, 2> titlesGame{LangKey("Top_Header"), LangKey("Game_Board")};

    engine::SceneObject* PnlActive() const { return pnlActive; }

    void OnMainTitleChanged(int selectedIndx);
    void OnSubTitleChanged(int selectedIndx);
    void OnBackClicked();
    void BackConfirm();
    void UpdateSubTitles();
    void UpdateInstruction();
    void ActivatePnl(engine::SceneObject* pnlToActivate);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    engine::SceneObject* pnlActive = nullptr;
    bool subscribed_ = false;
    engine::SubscriptionId mainSubscription_ = 0;
    engine::SubscriptionId secondSubscription_ = 0;
};
