// Every page of every topic of the instructions, in Arabic and in English: its panel shows its
// picture, drawn by the build from the game's own screens, pixel for pixel in its frame and above
// its text; the text fits its card, and every list entry fits its list, laid out by the text
// module the windowed platform draws with.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "app/scenes/instruction/InstructionScene.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/render/ImageLibrary.h"
#include "engine/services/Resources.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguagesManager.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/shell/ScenesManager.h"
#include "game/tutorial/CtrlInstruction.h"
#include "game/tutorial/InstructionPicture.h"
#include "game/tutorial/InstructionPictureList.h"
#include "platform/headless/HeadlessHarness.h"
#include "tests/app/scenes/text/SceneTextFixture.h"

namespace {

using Languages = LanguagesManager::LanguageTags;

// Runs the real scene, one harness per language: Open loads it, the test moves through the lists,
// and CheckPanel examines the page then shown.
class InstructionPages : public SceneTextFixture {
protected:
    void TearDown() override {
        // The harness goes first, while the language manager still has its services and the
        // registry is still filled; the base class then resets both.
        harness.reset();
        SceneTextFixture::TearDown();
    }

    // Starts the scene afresh in one language. The old harness is destroyed before the registry is
    // cleared, and the language and its strings are chosen before the scene is built, so the new
    // scene finds them in place.
    void Open(Languages language) {
        harness.reset();
        engine::Registry::Instance().ResetForTests();
        LanguagesManager& manager = LanguagesManager::Instance();
        manager.ChangeLanguage(static_cast<std::uint8_t>(language), false);
        manager.ChangeSceneStringDic(static_cast<std::uint8_t>(ScenesManager::SceneTags::Instruction));
        engine::HeadlessHarnessOptions options;
        // The same settings and resources that the base fixture gives the language manager. They
        // belong to the fixture and outlive the harness, which only gets their addresses.
        options.services = {&settings, nullptr, &resources, nullptr};
        options.logToConsole = false;
        harness = std::make_unique<engine::HeadlessHarness>(options);
        harness->RegisterScene("Instruction", BuildInstructionScene);
        ASSERT_TRUE(harness->LoadSceneNow("Instruction"));
        harness->Step(2);
        // A plain pointer into the loaded scene, valid until the harness is reset by the next Open
        // or by TearDown.
        ctrl = harness->GetEngine().FindComponentOfType<CtrlInstruction>(true);
        ASSERT_NE(ctrl, nullptr);
    }

    ::testing::AssertionResult Fits(const std::string& text, const engine::SceneObject& object,
                                    float fontSize, bool wrap, bool arabic) {
        engine::Rect box;
        if (!engine::RectTransform::ScreenRectOf(object, box))
            return ::testing::AssertionFailure() << "no rectangle";
        // The qualified name is required: this overload hides the base class's Fits, so an
        // unqualified call would not find the version that takes a rectangle.
        return SceneTextFixture::Fits(text, box, fontSize, wrap, arabic);
    }

    // Checks the shown panel: its picture and its text.
    void CheckPanel(const std::string& expected, bool arabic) {
        engine::SceneObject* panel = ctrl->PnlActive();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->name, expected);
        // Panels and picture entries are joined by name, so the name built by the test has to
        // match both.
        const instruction_pictures::Entry* entry = instruction_pictures::Find(expected);
        ASSERT_NE(entry, nullptr);

        engine::SceneObject& picture = *panel->Find("Picture");
        auto* shows = picture.GetComponent<InstructionPicture>();
        ASSERT_TRUE(shows->IsShown()) << "no picture: build the target instruction_pictures_drawn";
        const auto* image = picture.GetComponent<engine::Image>();
        const auto drawn = engine::ImageLibrary::Shared().Find(image->sprite.id);
        ASSERT_TRUE(drawn.has_value());
        // One size, derived from the entry's crop, is compared with both the image's pixels and
        // its rectangle on screen. Equal on both sides means the picture is drawn without scaling.
        const glm::ivec2 size = instruction_pictures::ShownSize(entry->crop);
        EXPECT_EQ(drawn->pixels->width, size.x);
        EXPECT_EQ(drawn->pixels->height, size.y);
        engine::Rect placed;
        ASSERT_TRUE(engine::RectTransform::ScreenRectOf(picture, placed));
        EXPECT_FLOAT_EQ(placed.width, static_cast<float>(size.x)) << "drawn pixel for pixel";
        EXPECT_FLOAT_EQ(placed.height, static_cast<float>(size.y));
        // A screen of the game, not an empty frame: no colour covers nearly all of it.
        std::map<std::uint32_t, int> colours;
        const auto& rgba = drawn->pixels->rgba;
        // Four bytes per pixel; the bound i + 3 keeps the reads below inside the buffer.
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
            // Packs red, green and blue into one number and leaves out alpha: 255, 128, 0 becomes
            // 0xFF8000.
            ++colours[(std::uint32_t{rgba[i]} << 16) | (std::uint32_t{rgba[i + 1]} << 8) | rgba[i + 2]];
        }
        int commonest = 0;
        for (const auto& [colour, count] : colours) commonest = std::max(commonest, count);
        // Multiplying before dividing matters in integers, where 95 / 100 alone would be 0. A
        // picture of 100 by 100 gives a limit of 9500, so its commonest colour may cover at most
        // 9499 pixels.
        EXPECT_LT(commonest, size.x * size.y * 95 / 100) << "the picture is nearly one colour";

        engine::SceneObject& text = *panel->Find("TextCard/Text");
        const auto* setter = text.GetComponent<TMPTextSetter>();
        EXPECT_EQ(setter->GetKeyName(), entry->textKey);
        const std::string shown = text.GetComponent<engine::Text>()->text;
        // An empty text would pass the fitting check below, so it is ruled out first.
        ASSERT_FALSE(shown.empty()) << entry->textKey;
        EXPECT_TRUE(Fits(shown, text, text.GetComponent<engine::Text>()->fontSize, true, arabic));
        engine::Rect card;
        ASSERT_TRUE(engine::RectTransform::ScreenRectOf(*panel->Find("TextCard"), card));
        engine::Rect lists;
        ASSERT_TRUE(engine::RectTransform::ScreenRectOf(ctrl->dd_Main->Object(), lists));
        // The y axis points up: y is a rectangle's bottom edge and YMax its top. The picture's
        // bottom therefore has to be above the card's top, and its top below the bottom of the
        // lists.
        EXPECT_GT(placed.y, card.YMax()) << "the picture stays above the text";
        EXPECT_LT(placed.YMax(), lists.y) << "and below the lists";
        EXPECT_GE(placed.x, 0.0f);
        EXPECT_LE(placed.XMax(), instruction_pictures::kScreen.x);
    }

    std::unique_ptr<engine::HeadlessHarness> harness;
    CtrlInstruction* ctrl = nullptr;
};

TEST_F(InstructionPages, EveryPageShowsItsPictureAndAFittingTextInBothLanguages) {
    for (const Languages language : {Languages::Arb, Languages::Eng}) {
        const bool arabic = language == Languages::Arb;
        SCOPED_TRACE(arabic ? "in Arabic" : "in English");
        Open(language);
        // Counts the pages visited, to be compared with the number of picture entries at the end.
        int pages = 0;
        for (int topic = 0; topic < 3; ++topic) {
            ctrl->dd_Main->SetValue(topic);
            // A frame runs after the topic changes, before the caption and the second list's
            // options are read.
            harness->Step();
            const engine::Text& topicCaption = *ctrl->dd_Main->captionText;
            // Measured at the largest size the caption allows and on one line, so an entry that
            // only fits when shrunk fails.
            EXPECT_TRUE(
                Fits(topicCaption.text, topicCaption.Object(), topicCaption.fontSizeMax, false, arabic));
            // The last topic is a single page that isn't chosen from the second list, so its count
            // is fixed at 1.
            const int count = topic == 2 ? 1 : static_cast<int>(ctrl->dd_Second->Options().size());
            for (int page = 0; page < count; ++page) {
                if (topic != 2) ctrl->dd_Second->SetValue(page);
                harness->Step();
                // Topic 0 gives "MainMenu_" plus a title, topic 1 "Game_" plus a title, and topic
                // 2 just "Icons". The page number indexes both the list and the title array, so
                // the two need the same order.
                const std::string name =
                    topic == 2 ? std::string("Icons")
                               : std::string(topic == 0 ? "MainMenu_" : "Game_") +
                                     std::string(topic == 0 ? CtrlInstruction::titlesMainMenu[page]
                                                            : CtrlInstruction::titlesGame[page]);
                SCOPED_TRACE(name);
                CheckPanel(name, arabic);
                if (topic != 2) {
                    const engine::Text& pageCaption = *ctrl->dd_Second->captionText;
                    EXPECT_TRUE(
                        Fits(pageCaption.text, pageCaption.Object(), pageCaption.fontSizeMax, false, arabic));
                }
                ++pages;
            }
        }
        // An entry added without a page, or a page without an entry, shows up here as a difference
        // in the totals.
        EXPECT_EQ(pages, static_cast<int>(instruction_pictures::Entries().size()));
    }
}

}  // namespace
