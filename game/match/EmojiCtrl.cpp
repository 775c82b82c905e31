/*
 * Runs the emoji panel of a match and the bubbles that show a player's emoji. Initiate builds
 * numbered buttons and names one bubble after each player's ID. A click turns the button's name
 * back into a number and passes it to MessageMngGame. ShowEmoji goes the other way: it finds the
 * bubble by player ID, sets its picture and starts a timed routine that hides it and unlocks the
 * emoji button.
 */
#include "game/match/EmojiCtrl.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/match/EmojiList.h"
#include "game/match/GameCntrl.h"
#include "game/match/MessageMngGame.h"
#include "game/shell/AudioMng.h"
#include "game/state/User.h"

void EmojiCtrl::OnCreate() {
    engine::Registry::Instance().Register(*this);
    // The subscription is made only if a GameCntrl is already registered at this moment; it is not
    // tried again later.
    if (GameCntrl* game = engine::Registry::Instance().Find<GameCntrl>().Get()) {
        panelsSubscription_ = game->DisableAllPnlsRequest_Event.Subscribe(
            [this](GameCntrl& sender) { DisableEmojiPnl(sender); });
    }
}

void EmojiCtrl::OnDestroyed() {
    // The game is looked up anew because it may be gone before this control, and then there is
    // nothing to unsubscribe from.
    if (GameCntrl* game = engine::Registry::Instance().Find<GameCntrl>().Get()) {
        game->DisableAllPnlsRequest_Event.Unsubscribe(panelsSubscription_);
    }
    engine::Registry::Instance().Unregister(*this);
}

void EmojiCtrl::OnFirstFrame() {
    if (audioMng == nullptr) audioMng = GetEngine().FindComponentOfType<AudioMng>(true);
    const bool robotGame = User::room.status == 2;
    ScrollPnlCtrl(false);
    if (!built_) Initiate();
    // Comes last, so the panel is closed and the buttons and bubbles are set up even in a robot
    // game, where the object is then hidden.
    Object().SetActive(!robotGame);
}

engine::SceneObject* EmojiCtrl::Grid() const {
    return Object().Find("BG/Scroll View/Viewport/Content/Panel");
}

void EmojiCtrl::Initiate() {
    built_ = true;
    engine::SceneObject* grid = Grid();
    engine::SceneObject* scroll = Object().Find("BG/Scroll View");
    // A missing grid, scroll view or list skips only the buttons; the bubbles below are still
    // named.
    if (grid != nullptr && scroll != nullptr && emojiList != nullptr) {
        const auto* rect = scroll->GetComponent<engine::RectTransform>();
        const float h = rect != nullptr ? rect->Size().y : 0.0f;
        // The gap is 5% of the height, rounded down: a height of 210 gives 10, and cells of 210 -
        // 20 = 190.
        const float s = std::floor(h * 0.1f * 0.5f);
        if (auto* layout = grid->GetComponent<engine::GridLayout>()) {
            layout->cellSize = {h - 2 * s, h - 2 * s};
            layout->spacing = {s, s};
        }
        for (std::size_t i = 0; i < emojiList->EmojiImgList.size() && emojiButtonTemplate; ++i) {
            engine::Button& button = emojiButtonTemplate(*grid);
            button.Object().name = std::to_string(i);
            if (auto* image = button.Object().GetComponent<engine::Image>())
                image->sprite = emojiList->EmojiImgList[i];
            button.onClick.Subscribe([this] { OnBtnEmojiClicked(); });
        }
    }
    std::size_t k = 0;
    for (const Player& player : User::playersList) {
        // With more players than bubbles the loop stops here, and the players already handled keep
        // theirs.
        if (k >= playersEmojiList.size()) {
            engine::Log::Error(engine::Format("EmojiCtrl: Error on emoji system: (i = {0}) > 4", k));
            break;
        }
        // ShowEmoji searches for this exact text. The slot is used without a null test, so the
        // list must hold a bubble for each player it has room for.
        playersEmojiList[k]->name = std::to_string(player.ID);
        ++k;
    }
}

void EmojiCtrl::ScrollPnlCtrl(bool pnlActivate) {
    if (ScrollViewBG != nullptr) ScrollViewBG->SetActive(pnlActivate);
}

void EmojiCtrl::DisableEmojiPnl(GameCntrl&) {
    ScrollPnlCtrl(false);
}

void EmojiCtrl::EmojiPnlClicked() {
    if (audioMng != nullptr) audioMng->Play("Click");
    // Read before the request below, which can close this panel too through DisableEmojiPnl. Read
    // afterwards, an open panel would look closed and the click would open it again.
    const bool wasShown = ScrollViewBG != nullptr && ScrollViewBG->ActiveSelf();
    if (GameCntrl* game = engine::Registry::Instance().Find<GameCntrl>().Get()) game->DisableAllPnlsRequest();
    ScrollPnlCtrl(!wasShown);
}

void EmojiCtrl::OnBtnEmojiClicked() {
    // Locked while the pick is on its way; ShowEmojiTimer unlocks it after a bubble has been
    // shown.
    if (emojiIconBtn != nullptr) emojiIconBtn->interactable = false;
    ScrollPnlCtrl(false);
    if (audioMng != nullptr) audioMng->Play("Click");
    engine::SceneObject* pressed = engine::EventSystem::Of(GetEngine()).CurrentSelection();
    if (pressed == nullptr) return;
    std::uint16_t emojiNum = 0;
    const std::string& name = pressed->name;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), emojiNum);
    // A name that does not begin with a number, or whose number is above 65535, sends nothing.
    if (error != std::errc()) return;
    if (MessageMngGame* messages = engine::Registry::Instance().Find<MessageMngGame>().Get())
        messages->s_Emoji(emojiNum);
}

void EmojiCtrl::ShowEmoji(std::uint16_t emojiNum, std::uint16_t playerID) {
    // The number is an index into the pictures: with 12 of them, 11 is the last one accepted. A
    // larger one shows nothing.
    if (emojiList == nullptr || emojiNum >= emojiList->EmojiImgList.size()) return;
    const std::string name = std::to_string(playerID);
    for (engine::SceneObject* bubble : playersEmojiList) {
        if (bubble->name != name) continue;
        // The picture is set before the routine starts, so the bubble does not appear with its
        // previous emoji.
        if (auto* image = bubble->GetComponent<engine::Image>())
            image->sprite = emojiList->EmojiImgList[emojiNum];
        StartRoutine(ShowEmojiTimer(bubble));
        return;
    }
}

engine::Routine EmojiCtrl::ShowEmojiTimer(engine::SceneObject* emoji) {
    emoji->SetActive(true);
    co_await engine::WaitGameSeconds{kBubbleSeconds};
    emoji->SetActive(false);
    // A second wait after the bubble is gone, so the emoji button stays locked for both times
    // added together.
    co_await engine::WaitGameSeconds{kAfterBubbleSeconds};
    if (emojiIconBtn != nullptr) emojiIconBtn->interactable = true;
}
