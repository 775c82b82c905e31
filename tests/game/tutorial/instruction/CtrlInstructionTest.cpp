// The instructions scene as the player meets it: the lobby topic's first page at the start, the
// page list following the topic (and hidden for the icons), one panel at a time, a page the
// scene has no panel for refused with its log line, and the back question: "No" stays, "Yes" goes
// to the lobby.
#include <string>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/CtrlInstruction.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace {

// Ends in a slash because the tests append object names straight to it: kCanvas + "btnBack" gives
// "Instruction/Canvas/btnBack".
constexpr const char* kCanvas = "Instruction/Canvas/";

// Holds the helpers the tests below share. Call OpenInstructions() first: Ctrl(), Topics() and
// Pages() look the controller up in the running scene and dereference it, so they have nothing to
// work on before the scene is loaded.
class Instructions : public LobbyFixture {
protected:
    // Language 1 gives the English texts expected below and 0 the Arabic ones. The method has to
    // stay void, since ASSERT_TRUE leaves it with a plain return; that return ends this helper and
    // not the test that called it.
    void OpenInstructions(std::uint8_t language = 1) {
        MakeEngine(language);
        // The scene tag is set first because the next call passes it on to pick the dictionary,
        // and the dictionary is switched before the load so that the scene's text keys can be
        // found while it is being built.
        ScenesManager::next_Current_SceneTag =
            static_cast<std::uint8_t>(ScenesManager::SceneTags::Instruction);
        LanguagesManager::Instance().ChangeSceneStringDic(ScenesManager::next_Current_SceneTag);
        ASSERT_TRUE(H().LoadSceneNow("Instruction"));
        H().Step(2, kFrame);
    }
    CtrlInstruction& Ctrl() { return Find<CtrlInstruction>(); }
    engine::Dropdown& Topics() { return *Ctrl().dd_Main; }
    engine::Dropdown& Pages() { return *Ctrl().dd_Second; }

    // The names of the shown instruction panels.
    std::vector<std::string> ShownPanels() {
        // Collects every active child instead of stopping at the first. Comparing the result with
        // a one-name vector therefore proves two things at once: the right panel is shown, and no
        // other panel is shown beside it.
        std::vector<std::string> shown;
        for (engine::SceneObject& panel : Object(std::string(kCanvas) + "Panels").Children()) {
            if (panel.ActiveSelf()) shown.push_back(panel.name);
        }
        return shown;
    }
    // Opens a list and clicks its entry, as a finger would.
    void Choose(const char* list, int entry) {
        // The first click opens the list and the second picks from it. The opened list hangs
        // directly under the canvas for both dropdowns, so one path serves them both. Entries
        // count from zero: Choose("dd_Main", 2) clicks "Item 2", the third topic.
        Click(std::string(kCanvas) + list);
        Click(std::string(kCanvas) + "Dropdown List/Items/Item " + std::to_string(entry));
    }
    // Looks the keys up in the language loaded at the moment of the call, so call it after
    // OpenInstructions().
    static std::vector<std::string> Texts(std::initializer_list<const char*> keys) {
        std::vector<std::string> texts;
        for (const char* key : keys) texts.push_back(LanguagesManager::Instance().GetString(key));
        return texts;
    }
};

TEST_F(Instructions, TheLobbyTopicsFirstPageShowsAtTheStart) {
    OpenInstructions();
    // Written out as literals, not through Texts(), which asks the same dictionary as the scene
    // and so would agree with it even on a wrong string.
    EXPECT_EQ(Topics().Options(), (std::vector<std::string>{"Main Menu", "The Match", "Buttons"}));
    EXPECT_EQ(Pages().Options(),
              Texts({"Top_Header", "New_Room", "VS_PC", "Random_Game", "Search_Room", "Navigation_Menu"}));
    EXPECT_EQ(Pages().Options()[1], "New Room") << "the lobby's own key, from the shared file";
    EXPECT_EQ(Topics().Value(), 0);
    EXPECT_EQ(Pages().Value(), 0);
    EXPECT_TRUE(Pages().Object().ActiveInHierarchy());
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"MainMenu_Top_Header"});
    // Compares the panel itself, not just its name: the controller's current panel must be the
    // first entry of its main menu array.
    EXPECT_EQ(Ctrl().PnlActive(), Ctrl().pnlsMainMenu[0]);
    EXPECT_EQ(TextOf(Object(std::string(kCanvas) + "Title")), "How to Play");
    EXPECT_FALSE(H().Log().Contains(engine::LogLevel::Error, "The specified KeyString does not exist"));
}

TEST_F(Instructions, EveryPageOfEveryTopicShowsItsOwnPanelAlone) {
    OpenInstructions();
    // Each row starts from the state the row before it left, so the order matters. Entry 1 of
    // dd_Second is Game_Game_Board only because the row above it chose topic 1; moved under topic
    // 0, the same click would mean another page.
    struct Case {
        const char* list;
        int entry;
        const char* panel;
        bool pagesShown;
    };
    // In the order a reader goes: topic changes land on that topic's first page.
    const Case cases[] = {
        {"dd_Second", 3, "MainMenu_Random_Game", true},
        {"dd_Second", 5, "MainMenu_Navigation_Menu", true},
        {"dd_Main", 1, "Game_Top_Header", true},
        {"dd_Second", 1, "Game_Game_Board", true},
        {"dd_Main", 2, "Icons", false},
        {"dd_Main", 0, "MainMenu_Top_Header", true},
        {"dd_Second", 4, "MainMenu_Search_Room", true},
        {"dd_Main", 1, "Game_Top_Header", true},
        {"dd_Main", 0, "MainMenu_Top_Header", true},
        {"dd_Second", 2, "MainMenu_VS_PC", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " entry " + std::to_string(c.entry));
        Choose(c.list, c.entry);
        EXPECT_EQ(ShownPanels(), std::vector<std::string>{c.panel});
        EXPECT_EQ(Ctrl().PnlActive()->name, c.panel);
        EXPECT_EQ(Pages().Object().ActiveSelf(), c.pagesShown);
        // The page list must be emptied as well as hidden, so that no pages of the previous topic
        // linger in it.
        if (!c.pagesShown) {
            EXPECT_TRUE(Pages().Options().empty());
        }
    }
}

TEST_F(Instructions, IconsHidesThePageListAndShowsTheIconsPanel) {
    OpenInstructions();
    Choose("dd_Main", 2);
    EXPECT_FALSE(Pages().Object().ActiveSelf());
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"Icons"});
    EXPECT_FALSE(Ui().CanClick(std::string(kCanvas) + "dd_Second").ok) << "a hidden list takes no click";
    // Leaving the icons has to bring the list back and fill it again, this time with the two pages
    // of the match topic.
    Choose("dd_Main", 1);
    EXPECT_TRUE(Pages().Object().ActiveSelf());
    EXPECT_EQ(Pages().Options(), Texts({"Top_Header", "Game_Board"}));
}

TEST_F(Instructions, APageWithoutAPanelIsLoggedAndTheShownPanelStays) {
    OpenInstructions();
    Choose("dd_Main", 1);
    // Drops the last match panel while the page list still offers two pages, so entry 1 now points
    // past the end of the panel array.
    Ctrl().pnlsGame.pop_back();
    Choose("dd_Second", 1);
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"Game_Top_Header"});
    // The line must carry both dropdown values, which are what a maintainer needs to find the page
    // that lacks a panel.
    EXPECT_TRUE(H().Log().Contains(
        engine::LogLevel::Error, "Error in updating Instruction... dd_Main.value = 1, dd_Second.value = 1"));
}

TEST_F(Instructions, ArabicListsReadFromTheRight) {
    OpenInstructions(0);
    EXPECT_EQ(Topics().Options(), Texts({"Main_Menu", "Game", "Icons"}));
    EXPECT_EQ(Topics().Options()[0], "القائمة الرئيسية");
    engine::Rect topics;
    engine::Rect pages;
    ASSERT_TRUE(engine::RectTransform::ScreenRectOf(Topics().Object(), topics));
    ASSERT_TRUE(engine::RectTransform::ScreenRectOf(Pages().Object(), pages));
    // The left edge of the topic list lies beyond the right edge of the page list, so this also
    // rules out an overlap.
    EXPECT_GT(topics.x, pages.XMax()) << "the topic list comes first, on the right";
    EXPECT_TRUE(Topics().captionText->rightToLeft);
    EXPECT_FALSE(H().Log().Contains(engine::LogLevel::Error, "The specified KeyString does not exist"));
}

TEST_F(Instructions, BackAsksFirstNoStaysAndYesOpensTheLobby) {
    OpenInstructions();
    // Moves away from the opening page first. Otherwise the check after "No" could not tell a kept
    // place from a scene that had been loaded afresh.
    Choose("dd_Main", 1);
    Click(std::string(kCanvas) + "btnBack");
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(PopupKey(), "Instruction_Back");
    EXPECT_EQ(PopupText(), "Back to the main menu?");
    EXPECT_EQ(PopupLeftKey(), "Yes");
    EXPECT_TRUE(PopupRightShown());
    EXPECT_EQ(Notifications().popup_txtBtn2->GetKeyName(), "No");

    // Btn2 is the "No" checked just above, and Btn1, clicked further down, is the "Yes".
    Click("Persistent/PersistentManagers/NotificationMng/PopupPnl/Box/Btn2");
    // Seven seconds are stepped before looking, so a scene change that started late would show up
    // here too.
    H().StepSeconds(7, kFrame);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(E().ActiveScene().Name(), "Instruction");
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"Game_Top_Header"}) << "the reader's place is kept";

    Click(std::string(kCanvas) + "btnBack");
    Click("Persistent/PersistentManagers/NotificationMng/PopupPnl/Box/Btn1");
    // The change of scene may take several frames; 200 is the limit after which the test fails
    // instead of running on.
    EXPECT_TRUE(H().RunUntil([&] { return E().ActiveScene().Name() == "MainRoomScene"; }, 200, kFrame));
}

// Without the notification service there is nobody to ask: back still leads out, and says why.
TEST_F(Instructions, BackWithoutTheQuestionGoesStraightToTheLobby) {
    OpenInstructions();
    // Cleared after the scene has opened, so that just the back button meets the null service.
    Ctrl().notificationMng = nullptr;
    Click(std::string(kCanvas) + "btnBack");
    EXPECT_TRUE(H().Log().Contains(engine::LogLevel::Error, "no notification service for the back question"));
    EXPECT_TRUE(H().RunUntil([&] { return E().ActiveScene().Name() == "MainRoomScene"; }, 200, kFrame));
}

}  // namespace
