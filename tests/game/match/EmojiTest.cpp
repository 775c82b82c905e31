// The emoji panel and bubbles: one bubble per card slot named after its player, sending disables
// the panel's button until a bubble display ends, the panel lists each picture once.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/match/EmojiCtrl.h"
#include "game/match/EmojiList.h"
#include "tests/game/match/MatchFixture.h"

namespace {

class Emoji : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // Three others and the local player fill the four card slots.
        MakeRoom(3);
        EnterBoard("SquareBoard_9");
        StartMatchAllWorth(1);
    }
    EmojiCtrl& Ctrl() { return *E().FindComponentOfType<EmojiCtrl>(true); }
    // Slot 0 is the local player, as MakeRoom adds that one first; the others follow in ID order.
    engine::SceneObject& Bubble(int slot) { return *Ctrl().playersEmojiList[static_cast<std::size_t>(slot)]; }
};

TEST_F(Emoji, EachBubbleBelongsToThePlayerOfItsSlot) {
    const std::vector<std::uint16_t> ids{me, Other(1), Other(2), Other(3)};
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(Bubble(slot).name, std::to_string(ids[static_cast<std::size_t>(slot)]));
    }
    Deliver(protocol::EmojiNotice{4, Other(2)});
    // Only the sender's bubble may show: Other(2) is in slot 2.
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(Bubble(slot).ActiveSelf(), slot == 2);
    // Someone without a bubble, and a number beyond the pictures: nothing shows.
    Deliver(protocol::EmojiNotice{1, static_cast<std::uint16_t>(me + 40)});
    // The sender here does own a bubble, in slot 1, so only the picture number can keep it hidden.
    Deliver(protocol::EmojiNotice{500, Other(1)});
    EXPECT_FALSE(Bubble(1).ActiveSelf());
}

TEST_F(Emoji, ThePanelListsEveryPictureOnce) {
    const auto& pictures = Ctrl().emojiList->EmojiImgList;
    // A minimum size keeps the loop below from passing on an empty list.
    ASSERT_GE(pictures.size(), 8u);
    engine::SceneObject* grid = Ctrl().Object().Find("BG/Scroll View/Viewport/Content/Panel");
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->ChildCount(), pictures.size());
    // The child's name is the picture's index; clicking child 3 in the next test sends emojiNum 3.
    for (std::size_t i = 0; i < pictures.size(); ++i) EXPECT_EQ(grid->Child(i).name, std::to_string(i));
}

TEST_F(Emoji, SendingDisablesTheButtonUntilABubbleDisplayEnds) {
    // Clicking by scene path also tests how the buttons are wired to EmojiCtrl, which direct calls
    // would skip.
    engine::HeadlessUiDriver ui(H());
    ASSERT_TRUE(ui.Click("SquareBoard_9/Canvas/Emoji/EmojiBtn"));
    EXPECT_TRUE(Ctrl().ScrollViewBG->ActiveSelf());
    const engine::UiResult picked =
        ui.Click("SquareBoard_9/Canvas/Emoji/BG/Scroll View/Viewport/Content/Panel/3");
    ASSERT_TRUE(picked) << picked.error;
    EXPECT_FALSE(Ctrl().emojiIconBtn->interactable);
    EXPECT_FALSE(Ctrl().ScrollViewBG->ActiveSelf());
    // G_Ready from entering the board comes first, so the emoji is the second request.
    const auto requests = Requests(2);
    ASSERT_EQ(requests.back().tag, TagValue(Tags::Message::G_Emoji));
    wire::MessageReader reader(requests.back().payload);
    EXPECT_EQ(protocol::Decode<protocol::EmojiRequest>(reader).emojiNum, 3);

    // The server's echo shows in the sender's bubble; three seconds on, two more, then the button.
    Deliver(protocol::EmojiNotice{3, me});
    EXPECT_TRUE(Bubble(0).ActiveSelf());
    // Both waits count from the notice, not from the click: the bubble is gone after 3.05 s, and
    // the button is usable again after 5.05 s.
    H().StepSeconds(3.05, kFrame);
    EXPECT_FALSE(Bubble(0).ActiveSelf());
    EXPECT_FALSE(Ctrl().emojiIconBtn->interactable);
    H().StepSeconds(2.0, kFrame);
    EXPECT_TRUE(Ctrl().emojiIconBtn->interactable);
}

// Checked in both directions: the emoji panel closes the zoom panel, and the rotation speed panel
// closes the emoji panel.
TEST_F(Emoji, OpeningThePanelClosesTheOthers) {
    Game()->ZoomInOut_IconBtn_Clicked();
    EXPECT_TRUE(Game()->zoomInOutPnl->ActiveSelf());
    Ctrl().EmojiPnlClicked();
    EXPECT_FALSE(Game()->zoomInOutPnl->ActiveSelf());
    EXPECT_TRUE(Ctrl().ScrollViewBG->ActiveSelf());
    Game()->RotationSpeed_IconBtn_Clicked();
    EXPECT_FALSE(Ctrl().ScrollViewBG->ActiveSelf());
}

}  // namespace
