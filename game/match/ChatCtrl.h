#pragma once
// The small emoji chat panel: a button toggles its "BG" panel, which holds one button per emoji
// picture in a grid below "BG/Emoji_Scroll View". Picking an emoji plays the click and reads its
// number; it sends nothing (the emoji panel of EmojiCtrl is the one that talks to the server).
// Hidden in robot games; not part of the match's close-all-panels request.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/Component.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine
class AudioMng;
class EmojiList;

class ChatCtrl : public engine::Component {
public:
    // Makes one emoji button below the grid (its look); the control names it and binds its click.
    std::function<engine::Button&(engine::SceneObject& grid)> emojiButtonTemplate;
    EmojiList* emojiList = nullptr;
    AudioMng* audioMng = nullptr;

    void Initiate();
    void OnBtnEmojiChatClk();
    void ChatBtnClicked();
    void ScrollPnlCtrl(bool pnlActivate);
    void PrepareReferences_Once();

    // The number of the emoji picked last, if any button with a number for a name was pressed.
    std::optional<std::uint16_t> LastPicked() const { return lastPicked_; }

protected:
    void OnFirstFrame() override;

private:
    engine::SceneObject* Panel() const;
    bool built_ = false;
    std::optional<std::uint16_t> lastPicked_;
};
