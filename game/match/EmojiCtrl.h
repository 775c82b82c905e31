#pragma once
// The emoji panel beside the board and the bubbles beside the player cards: picking an emoji sends
// it; every received emoji shows in the bubble of its sender's card slot for three seconds. The
// panel's button stays disabled from a send until a bubble display ends. Hidden in robot games.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/base/Event.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine
class AudioMng;
class EmojiList;
class GameCntrl;
class MessageMngGame;

class EmojiCtrl : public engine::Component {
public:
    static constexpr double kBubbleSeconds = 3.0;
    static constexpr double kAfterBubbleSeconds = 2.0;

    engine::SceneObject* ScrollViewBG = nullptr;
    // Makes one emoji button below the grid (its look); the control names it and binds its click.
    std::function<engine::Button&(engine::SceneObject& grid)> emojiButtonTemplate;
    std::vector<engine::SceneObject*> playersEmojiList;
    engine::Button* emojiIconBtn = nullptr;
    EmojiList* emojiList = nullptr;
    AudioMng* audioMng = nullptr;

    void Initiate();
    void EmojiPnlClicked();
    void OnBtnEmojiClicked();
    void ShowEmoji(std::uint16_t emojiNum, std::uint16_t playerID);
    engine::Routine ShowEmojiTimer(engine::SceneObject* emoji);
    void ScrollPnlCtrl(bool pnlActivate);
    void DisableEmojiPnl(GameCntrl& sender);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    engine::SceneObject* Grid() const;
    bool built_ = false;
    engine::SubscriptionId panelsSubscription_ = 0;
};
