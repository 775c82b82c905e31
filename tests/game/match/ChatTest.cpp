// The small emoji chat panel: one button per picture in a grid sized from its width, the toggle of
// its panel, the click of a picked emoji (nothing sent), hidden in robot games.
#include <cmath>
#include <string>

#include "app/scenes/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "game/match/ChatCtrl.h"
#include "game/match/EmojiArt.h"
#include "game/match/EmojiList.h"
#include "tests/game/match/MatchFixture.h"

namespace {

constexpr float kGridWidth = 100.0f;

class Chat : public MatchFixture {
protected:
    // A chat object on its own canvas in the board scene, as a scene would lay it out.
    ChatCtrl& AddChat() {
        // The picture list, the button template and the BG/Emoji_Scroll View/Content/Grid path are
        // all in place before the first frame is stepped.
        engine::SceneObject& canvas = ui_kit::AddCanvasRoot(E().ActiveScene(), "ChatCanvas", 5);
        engine::SceneObject& root = canvas.CreateChild("Chat");
        ui_kit::Stretch(root);
        auto& list = root.AddComponent<EmojiList>();
        list.EmojiImgList = emoji_art::Pictures();
        auto& chat = root.AddComponent<ChatCtrl>();
        chat.emojiList = &list;
        engine::SceneObject& bg = root.CreateChild("BG");
        ui_kit::Place(bg, {0.5f, 0.5f}, {kGridWidth + 40, 400});
        engine::SceneObject& scroll = bg.CreateChild("Emoji_Scroll View");
        ui_kit::Stretch(scroll);
        engine::SceneObject& content = scroll.CreateChild("Content");
        ui_kit::Stretch(content);
        engine::SceneObject& grid = content.CreateChild("Grid");
        // A fixed width instead of a stretched one, so the expected cell size can be worked out
        // from kGridWidth.
        ui_kit::Place(grid, {0.5f, 1.0f}, {kGridWidth, 400});
        grid.AddComponent<engine::GridLayout>();
        // Makes one bare button per call. The name Item is temporary, as the finished grid holds
        // its buttons under the index of their picture.
        chat.emojiButtonTemplate = [](engine::SceneObject& parent) -> engine::Button& {
            engine::SceneObject& item = parent.CreateChild("Item");
            ui_kit::Place(item, {0, 1}, {60, 60});
            ui_kit::AddImage(item, engine::Color::White(), true);
            return item.AddComponent<engine::Button>();
        };
        // The panel starts closed, so the first ChatBtnClicked opens it.
        bg.SetActive(false);
        // After this frame the grid is filled, so callers can count its buttons as soon as they
        // have the chat.
        H().Step();
        return chat;
    }
    engine::SceneObject& Grid(ChatCtrl& chat) {
        // Works while BG is inactive too, which is how the tests that do not open the panel look
        // at the grid.
        return *chat.Object().Find("BG/Emoji_Scroll View/Content/Grid");
    }
};

TEST_F(Chat, BuildsOneButtonPerPictureInSquareCellsFromTheGridWidth) {
    MakeRoom(1);
    EnterBoard("SquareBoard_9");
    ChatCtrl& chat = AddChat();
    EXPECT_TRUE(chat.Object().ActiveSelf());
    const auto& pictures = chat.emojiList->EmojiImgList;
    ASSERT_FALSE(pictures.empty());
    engine::SceneObject& grid = Grid(chat);
    ASSERT_EQ(grid.ChildCount(), pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grid.Child(i).name, std::to_string(i));
        EXPECT_EQ(grid.Child(i).GetComponent<engine::Image>()->sprite, pictures[i]);
    }
    // 100 * 0.05 * 0.5 = 2.5, rounded down to 2. That is the gap between cells, and twice that is
    // taken off the width, leaving cells of 100 - 2 * 2 = 96. The height follows the grid's width
    // as well, not its height of 400.
    const float s = std::floor(kGridWidth * 0.05f * 0.5f);
    const auto* layout = grid.GetComponent<engine::GridLayout>();
    EXPECT_FLOAT_EQ(layout->cellSize.x, kGridWidth - 2 * s);
    EXPECT_FLOAT_EQ(layout->cellSize.y, kGridWidth - 2 * s);
    EXPECT_FLOAT_EQ(layout->spacing.x, s);
    EXPECT_FLOAT_EQ(layout->spacing.y, s);
}

TEST_F(Chat, TheButtonTogglesThePanelAndAPickedEmojiClicksWithoutSending) {
    MakeRoom(2);
    EnterBoard("SquareBoard_9");
    StartMatchAllWorth(1);
    ChatCtrl& chat = AddChat();
    engine::SceneObject& bg = *chat.Object().Find("BG");
    chat.ChatBtnClicked();
    EXPECT_TRUE(bg.ActiveSelf());
    H().Step(2);
    // The match's close-all request leaves it alone.
    Game()->DisableAllPnlsRequest();
    EXPECT_TRUE(bg.ActiveSelf());

    // Both counts are taken before the click, so only what the click adds is compared.
    const std::size_t clicks = Played("Click");
    const std::size_t emojisBefore = CountTag(Tags::Message::G_Emoji);
    engine::HeadlessUiDriver ui(H());
    // The path starts with the scene's name and ends with the button's, whose number is what
    // LastPicked reports.
    const engine::UiResult picked =
        ui.Click("SquareBoard_9/ChatCanvas/Chat/BG/Emoji_Scroll View/Content/Grid/2");
    ASSERT_TRUE(picked) << picked.error;
    H().Step(4);
    EXPECT_EQ(Played("Click"), clicks + 1);
    EXPECT_EQ(chat.LastPicked(), std::optional<std::uint16_t>(2));
    EXPECT_EQ(CountTag(Tags::Message::G_Emoji), emojisBefore);
    // Picking does not close the panel; that is left to the chat button.
    EXPECT_TRUE(bg.ActiveSelf());

    chat.ChatBtnClicked();
    EXPECT_FALSE(bg.ActiveSelf());
}

TEST_F(Chat, IsHiddenAndUnbuiltInARobotGame) {
    // The second argument makes this a robot game.
    MakeRoom(1, 2);
    EnterBoard("SquareBoard_9");
    ChatCtrl& chat = AddChat();
    EXPECT_FALSE(chat.Object().ActiveSelf());
    // The object is not just switched off: its grid was left without buttons.
    EXPECT_EQ(Grid(chat).ChildCount(), 0u);
}

}  // namespace
