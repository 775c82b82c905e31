// Every language key the code uses must be in the language files of the scene that shows it, in
// Arabic and in English.
//
// How keys are found (keep to this when writing code under game/ and app/):
// - String literals passed as the key arguments of SetText, Toast_Initiate, Popup_Initiate,
//   Popup_InitiateAdvance, Popup_ChangeText, Popup_ChangeTextAdvance, WaitingUI_SetActive,
//   SetLocalisedText, AddTextSetter and LanguagesManager::Instance().GetString, and literals
//   assigned to a text setter's keyName (`setter.keyName = "Key";`). Comments are ignored, and so
//   are empty literals.
// - A key kept anywhere else (a table, a variable, a ternary built away from the call) is written
//   LangKey("Key") (i18n/LangKey.h).
// - The scene of a key is told by the folder or file it is written in (kSceneOfPath below). Code
//   of no single scene (the shell, the network, the state) is checked against all files together,
//   so put the keys it shows in every scene into Lng_SharedAll.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "tests/game/i18n/I18nFixture.h"
#include "tests/game/i18n/KeyScanner.h"

namespace {

// Path prefixes (from the repository root) and the scene their keys are shown in; the first match wins.
const struct {
    std::string_view prefix;
    std::uint8_t sceneTag;
} kSceneOfPath[] = {
    {"game/account/", 1},
    {"app/scenes/LoginScene", 1},
    {"game/shell/CtrlLoadingScMng", 2},
    {"app/scenes/LoadingScene", 2},
    {"game/lobby/", 3},
    {"game/profile/", 3},
    {"app/scenes/MainRoomScene", 3},
    {"app/scenes/lobby/", 3},
    {"game/tutorial/Instruction", 4},
    {"game/tutorial/CtrlInstruction", 4},
    {"app/scenes/instruction/", 4},
    {"app/scenes/InstructionScene", 4},
    {"game/tutorial/", 5},
    {"app/scenes/TutorialScene", 5},
    {"game/match/", 6},
    {"app/scenes/BoardScene", 6},
    {"game/shell/StartSceneCtrl", 0},
    {"app/scenes/StartScene", 0},
};
constexpr int kAllFiles = -1;

int SceneOf(std::string_view path) {
    for (const auto& entry : kSceneOfPath) {
        if (path.starts_with(entry.prefix)) return entry.sceneTag;
    }
    return kAllFiles;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(KeyScanner, FindsKeyArgumentsOnly) {
    const std::string source = R"code(
        // SetText("InAComment")
        /* Toast_Initiate(3, "InABlock", "", true); */
        text->SetText("Plain");
        text->SetText("Key", "##: extra");
        notifications.Toast_Initiate(3.0f, "Toast", ": CS-0010", true);
        notifications.Popup_Initiate(true, "Msg", true, "Left", [this, x] { Go(x, 1); }, true, "Right", nullptr);
        notifications.Popup_InitiateAdvance(false, "AdvMsg", "extra", true, "AdvLeft", "", {}, true, "AdvRight", "x", {});
        notifications.WaitingUI_SetActive(true, true, 0.75f, "Waiting");
        settings.GetString("NotAKey");
        LanguagesManager::Instance().GetString("Looked_Up");
        label.keyName = "Placed";
        if (label.keyName == "Compared") {}
        constexpr std::string_view kTable[] = {LangKey("Marked")};
        input->SetText("");
        Log("SetText(\"InAString\")");
        text->SetText(won ? "Won" : "Lost");
    )code";
    std::vector<std::string> keys;
    for (const FoundKey& found : FindLanguageKeys(source)) keys.push_back(found.key);
    std::sort(keys.begin(), keys.end());
    const std::vector<std::string> expected = {"AdvLeft",   "AdvMsg", "AdvRight", "Key",     "Left",
                                               "Looked_Up", "Lost",   "Marked",   "Msg",     "Placed",
                                               "Plain",     "Right",  "Toast",    "Waiting", "Won"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(FindLanguageKeys("\n\nx.SetText(\"Third\");")[0].line, 3);
}

class KeyUsageTest : public I18nFixture {
protected:
    // The keys one scene can show (shared and scene texts) in a language; kAllFiles: every file's.
    std::set<std::string> KeysOf(int sceneTag, std::uint8_t language) {
        Languages().ChangeLanguage(language, false);
        std::set<std::string> keys;
        for (const auto& [key, text] : Languages().SharedStrings) keys.insert(key);
        const std::vector<std::uint8_t> scenes = sceneTag == kAllFiles
                                                     ? std::vector<std::uint8_t>{1, 2, 3, 4, 5}
                                                     : std::vector<std::uint8_t>{std::uint8_t(sceneTag)};
        for (const std::uint8_t scene : scenes) {
            Languages().ChangeSceneStringDic(scene);
            for (const auto& [key, text] : Languages().SceneStrings) keys.insert(key);
        }
        return keys;
    }
};

TEST_F(KeyUsageTest, EveryKeyTheCodeUsesIsInTheFilesOfItsScene) {
    UsePackagedFiles();
    std::map<std::pair<int, std::uint8_t>, std::set<std::string>> known;
    const std::filesystem::path repository(PARCELORA_SOURCE_DIR);
    size_t checked = 0;
    for (const char* folder : {"game", "app"}) {
        if (!std::filesystem::exists(repository / folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(repository / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
            const std::string path = entry.path().lexically_relative(repository).generic_string();
            const int scene = SceneOf(path);
            for (const FoundKey& found : FindLanguageKeys(ReadAll(entry.path()))) {
                ++checked;
                for (const std::uint8_t language : {kArabic, kEnglish}) {
                    auto [it, added] = known.try_emplace({scene, language});
                    if (added) it->second = KeysOf(scene, language);
                    EXPECT_TRUE(it->second.contains(found.key))
                        << "key \"" << found.key << "\" (" << path << ":" << found.line
                        << ") is missing from the " << (language == kArabic ? "Arabic" : "English")
                        << " texts of "
                        << (scene == kAllFiles
                                ? std::string("every scene together")
                                : "scene " + ScenesManager::GetSceneTagNameByIndex(std::uint8_t(scene)));
                }
            }
        }
    }
    EXPECT_GT(checked, 0u);  // the scan itself works: at least the text setter's own "empty"
}

}  // namespace
