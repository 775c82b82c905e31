/*
 * Builds a grid of emoji buttons once and remembers the number of the last one pressed. The first
 * frame switches the object off when the room status is 2, otherwise it runs Initiate. Initiate
 * names each button after its index, and the click handler reads that name back from the current
 * selection.
 */
#include "game/match/ChatCtrl.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/match/EmojiList.h"
#include "game/shell/AudioMng.h"
#include "game/state/User.h"

void ChatCtrl::PrepareReferences_Once() {
    if (audioMng == nullptr) audioMng = GetEngine().FindComponentOfType<AudioMng>(true);
}

void ChatCtrl::OnFirstFrame() {
    PrepareReferences_Once();
    if (User::room.status == 2) {
        Object().SetActive(false);
        return;
    }
    Object().SetActive(true);
    // Initiate does not test the flag itself, so this check keeps a second set of buttons out of
    // the grid.
    if (!built_) Initiate();
}

engine::SceneObject* ChatCtrl::Panel() const {
    return Object().Find("BG");
}

void ChatCtrl::Initiate() {
    // Set before the early return below, so a missing grid or list is not tried again on a later
    // first frame.
    built_ = true;
    engine::SceneObject* scroll = Object().Find("BG/Emoji_Scroll View");
    engine::GridLayout* layout =
        scroll != nullptr ? scroll->GetComponentInChildren<engine::GridLayout>(true) : nullptr;
    if (layout == nullptr || emojiList == nullptr) return;
    const auto* rect = layout->Object().GetComponent<engine::RectTransform>();
    const float w = rect != nullptr ? rect->Size().x : 0.0f;
    // The gap is 2.5% of the width, rounded down: a width of 410 gives 10, and cells of 410 - 20 =
    // 390.
    const float s = std::floor(w * 0.05f * 0.5f);
    layout->cellSize = {w - 2 * s, w - 2 * s};
    layout->spacing = {s, s};
    for (std::size_t i = 0; i < emojiList->EmojiImgList.size() && emojiButtonTemplate; ++i) {
        engine::Button& button = emojiButtonTemplate(layout->Object());
        button.Object().name = std::to_string(i);
        if (auto* image = button.Object().GetComponent<engine::Image>())
            image->sprite = emojiList->EmojiImgList[i];
        button.onClick.Subscribe([this] { OnBtnEmojiChatClk(); });
    }
}

void ChatCtrl::OnBtnEmojiChatClk() {
    if (audioMng != nullptr) audioMng->Play("Click");
    engine::SceneObject* pressed = engine::EventSystem::Of(GetEngine()).CurrentSelection();
    if (pressed == nullptr) return;
    std::uint16_t emojiNum = 0;
    const std::string& name = pressed->name;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), emojiNum);
    // The whole name must be a number that fits 16 bits. "12" is taken, while "12a" and "70000"
    // leave the last pick as it was.
    if (error != std::errc() || end != name.data() + name.size()) return;
    lastPicked_ = emojiNum;
}

void ChatCtrl::ChatBtnClicked() {
    engine::SceneObject* panel = Panel();
    // A panel below an inactive parent counts as hidden here, so the click asks for it to be
    // shown.
    if (panel != nullptr) ScrollPnlCtrl(!panel->ActiveInHierarchy());
}

void ChatCtrl::ScrollPnlCtrl(bool pnlActivate) {
    if (engine::SceneObject* panel = Panel()) panel->SetActive(pnlActivate);
}
