// The packaged language files: well-formed, complete in both languages, no key twice among the files
// of one scene, and Arabic texts written in Arabic.
#include <gtest/gtest.h>

#include "tests/game/i18n/I18nFixture.h"

using engine::LogLevel;

namespace {

// The first test reads just these names, so a new language file has to be added here to be
// compared between the languages.
constexpr const char* kFiles[] = {"Lng_SharedAll", "Lng_LoginPage", "Lng_RoomsMenu",
                                  "Lng_Game",      "Lng_Tutorial",  "Lng_Instruction"};

class LanguageFilesTest : public I18nFixture {
protected:
    void SetUp() override {
        I18nFixture::SetUp();
        // Must follow the base SetUp, which points the resources at the test's empty folder. This
        // call replaces them and rebuilds the harness around the new ones.
        UsePackagedFiles();
    }
};

TEST_F(LanguageFilesTest, EveryFileLoadsCleanlyWithTheSameKeysInBothLanguages) {
    for (const char* file : kFiles) {
        SCOPED_TRACE(file);
        Languages().ChangeLanguage(kArabic, false);
        Log().Clear();
        const auto arabic = Languages().GetLanguageDictionary(file);
        Languages().ChangeLanguage(kEnglish, false);
        // Cleared after the language change, so the check below sees only what reading this one
        // file logs.
        Log().Clear();
        const auto english = Languages().GetLanguageDictionary(file);
        EXPECT_FALSE(english.empty());
        EXPECT_FALSE(Log().Contains(LogLevel::Error, ""));
        std::vector<std::string> arabicKeys, englishKeys;
        for (const auto& [key, text] : arabic) arabicKeys.push_back(key);
        for (const auto& [key, text] : english) englishKeys.push_back(key);
        // Compares keys in iteration order. A mismatch does not stop the test, so the loop below
        // still runs.
        EXPECT_EQ(arabicKeys, englishKeys);
        for (const auto& [key, text] : arabic) {
            // Texts that are equal in both languages, such as numbers or names, need no Arabic
            // letters.
            if (!text.empty() && text != english.at(key)) {
                EXPECT_TRUE(LanguagesManager::IsContainsArabicLetters(text)) << key << ": " << text;
            }
        }
    }
    Languages().ChangeLanguage(kEnglish, false);
    EXPECT_TRUE(Languages().SharedStrings.contains("empty"));
    EXPECT_EQ(Languages().SharedStrings.at("empty"), "");
}

TEST_F(LanguageFilesTest, EverySceneLoadsWithoutDuplicatesOrErrors) {
    for (const std::uint8_t language : {kArabic, kEnglish}) {
        Languages().ChangeLanguage(language, false);
        // Starts at 1 because the start scene has no language file and loading it logs an error.
        for (std::uint8_t scene = 1; scene < ScenesManager::kSceneCount; ++scene) {
            SCOPED_TRACE(ScenesManager::GetSceneTagNameByIndex(scene));
            // Leaves only this scene's messages; a key repeated across its files would show up as
            // a warning.
            Log().Clear();
            Languages().ChangeSceneStringDic(scene);
            EXPECT_FALSE(Languages().SceneStrings.empty());
            EXPECT_FALSE(Log().Contains(LogLevel::Warning, ""));
            EXPECT_FALSE(Log().Contains(LogLevel::Error, ""));
        }
    }
}

}  // namespace
