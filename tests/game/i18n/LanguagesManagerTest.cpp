/*
 * Exercises LanguagesManager through small XML files written to the test's own folder, checking
 * the resolved texts, the dictionaries and the log lines. The manager is a singleton built at the
 * first Languages() call, and it reads the stored tag and the files at that moment, so tests
 * prepare both beforehand. Loading a scene or changing the language later reads the files again.
 * The tests outside the fixture have no harness, so they reset the singleton and capture the log
 * themselves. Expected log texts are matched literally, odd spellings included.
 */
#include <gtest/gtest.h>

#include "tests/game/i18n/I18nFixture.h"

using engine::LogLevel;

namespace {

class LanguagesManagerTest : public I18nFixture {};

TEST_F(LanguagesManagerTest, FirstStartIsEnglishAndStoresNothingAStoredArabicReopensInArabic) {
    WriteSharedAndLogin();
    EXPECT_EQ(Languages().LanguageCurrentTag, kEnglish);
    EXPECT_EQ(Languages().GetString("Ping"), "Ping");
    EXPECT_EQ(Languages().GetString("Connect"), "Connect");
    // Falling back to English must not write a tag, so a first start stays distinguishable from a
    // stored choice.
    EXPECT_FALSE(settings->HasKey("LanguageTag"));
    EXPECT_TRUE(Log().Contains(LogLevel::Info, "LanguagesManager: (new LanguagesManager)"));

    Languages().ChangeLanguage(kArabic, true);
    EXPECT_EQ(Languages().GetString("Ping"), "البينغ");

    // The choice is on disk: a new process (a new store read from the file) opens in Arabic.
    LanguagesManager::ResetInstanceForTests();
    // The engine is given a raw pointer to the store, so the harness has to be rebuilt after the
    // store is replaced and before the manager is asked for again.
    settings = std::make_unique<engine::SettingsStore>(root / "settings.json");
    MakeHarness();
    // The default is -1 because Arabic is 0: a default of 0 would hide a missing key.
    EXPECT_EQ(settings->GetInt("LanguageTag", -1), kArabic);
    EXPECT_EQ(Languages().LanguageCurrentTag, kArabic);
    EXPECT_EQ(Languages().GetString("Ping"), "البينغ");
    EXPECT_EQ(Languages().GetString("Connect"), "اتصال");
    // Log() now belongs to the new harness, so this line comes from reopening and not from the
    // change made above.
    EXPECT_TRUE(Log().Contains(LogLevel::Info, "LanguagesManager: (Language changed Arb)"));
}

// The second argument decides about storing only: with false the texts still switch, but no tag is
// written.
TEST_F(LanguagesManagerTest, ChangingWithoutStoringLeavesTheStoreAlone) {
    WriteSharedAndLogin();
    Languages().ChangeLanguage(kArabic, false);
    EXPECT_EQ(Languages().GetString("Yes"), "نعم");
    EXPECT_FALSE(settings->HasKey("LanguageTag"));
}

TEST_F(LanguagesManagerTest, AStoredTagOutOfRangeIsRefusedAndEnglishIsShown) {
    WriteSharedAndLogin();
    // Set before the first Languages() call, since the manager reads the tag while it is being
    // built. Only 0 and 1 are languages, so 7 is refused and the English default stays.
    settings->SetInt("LanguageTag", 7);
    EXPECT_EQ(Languages().LanguageCurrentTag, kEnglish);
    EXPECT_EQ(Languages().GetString("Ping"), "Ping");
    EXPECT_TRUE(Log().Contains(
        LogLevel::Error,
        "LanguagesManager: error: (ChangeLanguage: Tag out of range (7), language will not update)"));
}

TEST_F(LanguagesManagerTest, AStoredTagUsesItsLowEightBits) {
    WriteSharedAndLogin();
    // The tag is cut to eight bits before its range is checked: 256 is 0x100, whose low byte is 0.
    // Checked uncut, it would be refused like the 7 above.
    settings->SetInt("LanguageTag", 256);  // low byte 0: Arabic
    EXPECT_EQ(Languages().LanguageCurrentTag, kArabic);
}

TEST_F(LanguagesManagerTest, AnOutOfRangeChangeChangesNothingAndRaisesNoEvent) {
    WriteSharedAndLogin();
    int raised = 0;
    Languages().OnLanguageChanged.Subscribe([&](LanguagesManager&) { ++raised; });
    // 2 is the first tag out of range. Storing is requested, yet nothing may reach the store, so
    // the range check has to come before the write, the reload and the event.
    Languages().ChangeLanguage(2, true);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Languages().LanguageCurrentTag, kEnglish);
    EXPECT_EQ(Languages().GetString("Connect"), "Connect");
    EXPECT_FALSE(settings->HasKey("LanguageTag"));
    EXPECT_TRUE(Log().Contains("ChangeLanguage: Tag out of range (2), language will not update"));

    Languages().ChangeLanguage(kArabic, false);
    // Shows that the subscription works, which gives the zero count above its meaning.
    EXPECT_EQ(raised, 1);
}

// GetString looks in the shared texts before the scene's. The scene's entry is still loaded and
// can be read from SceneStrings, but a scene file cannot override a shared key.
TEST_F(LanguagesManagerTest, SharedTextsWinOverSceneTexts) {
    WriteFile("Lng_SharedAll", LanguageFile(R"(<S Main="empty"></S><S Eng="Title">Shared title</S>)"));
    WriteFile("Lng_LoginPage", LanguageFile(R"(<S Eng="Title">Login title</S>)"));
    EXPECT_EQ(Languages().GetString("Title"), "Shared title");
    EXPECT_EQ(Languages().SceneStrings.at("Title"), "Login title");
}

TEST_F(LanguagesManagerTest, WithinAFileTheFirstEntryWinsSilently) {
    WriteSharedAndLogin();
    // Replaces the login file written by the helper. The duplicate inside one file leaves no log
    // line, unlike a duplicate between two files of a scene.
    WriteFile("Lng_LoginPage", LanguageFile(R"(<S Eng="Key">first</S><S Eng="Key">second</S>)"));
    EXPECT_EQ(Languages().GetString("Key"), "first");
    EXPECT_FALSE(Log().Contains("Dublicate key"));
}

TEST_F(LanguagesManagerTest, AcrossASceneFilesTheFirstFileWinsWithAWarning) {
    WriteSharedAndLogin();
    WriteFile("Lng_Tutorial", LanguageFile(R"(<S Eng="Hint">tutorial text</S>)"));
    WriteFile("Lng_RoomsMenu", LanguageFile(R"(<S Eng="Hint">lobby text</S><S Eng="Lobby">lobby only</S>)"));
    WriteFile("Lng_Game", LanguageFile(R"(<S Eng="Match">match only</S>)"));
    // The tutorial scene merges three files in a fixed order: Lng_Tutorial, Lng_RoomsMenu,
    // Lng_Game. Hint is in the first two, so the tutorial text stays and the lobby's is dropped
    // with a warning, while keys found in one file only are all kept.
    Languages().ChangeSceneStringDic(kTutorialScene);
    EXPECT_EQ(Languages().GetString("Hint"), "tutorial text");
    EXPECT_EQ(Languages().GetString("Lobby"), "lobby only");
    EXPECT_EQ(Languages().GetString("Match"), "match only");
    EXPECT_TRUE(Log().Contains(
        LogLevel::Warning,
        "LanguagesManager: warning: (Dublicate key found while adding language dictionary, key = (Hint))"));
    EXPECT_TRUE(Log().Contains(LogLevel::Info,
                               "LanguagesManager: (Scene (Tutorial) language changed to (Lng_Tutorial, "
                               "Lng_RoomsMenu, Lng_Game), file will be loaded)"));
}

// An entry's key is its Main attribute if it has one, else the attribute named after the current
// language. Main entries therefore load in both languages, and an Eng attribute beside Main is
// ignored.
TEST_F(LanguagesManagerTest, EntriesAreChosenByMainThenTheLanguage) {
    WriteSharedAndLogin();
    WriteFile("Lng_LoginPage", LanguageFile(R"(
        <S Main="Both" Eng="EnglishName">for every language</S>
        <S Arb="ArabicOnly">عربي</S>
        <S Eng="EnglishOnly">English</S>
        <S Other="x">no key</S>)"));
    const auto& english = Languages().SceneStrings;
    EXPECT_EQ(english.at("Both"), "for every language");
    EXPECT_FALSE(english.contains("EnglishName"));
    EXPECT_EQ(english.at("EnglishOnly"), "English");
    EXPECT_FALSE(english.contains("ArabicOnly"));
    // One error for four entries: the one with only Arb is passed over quietly as the other
    // language's, and just the one with neither Main, Eng nor Arb is reported.
    EXPECT_EQ(Log().Count("elemNum error"), 1u);
    EXPECT_TRUE(Log().Contains(
        LogLevel::Error,
        "LanguagesManager: error: (SetLanguageDictionary: elemNum error, not (Main) nor (Eng) &= (Arb))"));

    Log().Clear();
    // Both references name the same SceneStrings member, so after this change the one called
    // english no longer shows English texts.
    Languages().ChangeLanguage(kArabic, false);
    const auto& arabic = Languages().SceneStrings;
    EXPECT_EQ(arabic.at("Both"), "for every language");
    EXPECT_EQ(arabic.at("ArabicOnly"), "عربي");
    EXPECT_FALSE(arabic.contains("EnglishOnly"));
    EXPECT_TRUE(Log().Contains("elemNum error, not (Main) nor (Arb) &= (Eng)"));
}

// A line break is written as slash and n in the files, not as a backslash escape. The root element
// is called Any here, so its name does not matter; LanguageStrings is the element that has to be
// there.
TEST_F(LanguagesManagerTest, LineBreakMarksAndCommentsAndMarkup) {
    WriteSharedAndLogin();
    WriteFile("Lng_LoginPage",
              "<?xml version=\"1.0\"?>\n<!-- before the root -->\n<Any><LanguageStrings>"
              "<S Eng=\"Two\">first/n/second</S><!-- between entries -->"
              "<S Eng=\"Split\">one<!-- inside a text --> two</S>"
              "<S Eng=\"Escaped\">a &amp; b</S>"
              "</LanguageStrings></Any>");
    EXPECT_EQ(Languages().GetString("Two"), "first\nsecond");
    // The text is joined from the pieces around the comment: "one" and " two" give "one two".
    EXPECT_EQ(Languages().GetString("Split"), "one two");
    EXPECT_EQ(Languages().GetString("Escaped"), "a & b");
    // Three entries for three S elements: the comment between them adds none.
    EXPECT_EQ(Languages().SceneStrings.size(), 3u);
    EXPECT_FALSE(Log().Contains(LogLevel::Error, "LanguagesManager"));
}

TEST_F(LanguagesManagerTest, TheStartSceneHasNoSceneTextsButSharedTextsResolve) {
    WriteSharedAndLogin();
    Languages().ChangeSceneStringDic(kStartScene);
    // The login texts were loaded when the manager was built, so an empty dictionary shows that a
    // scene change replaces the old texts and does not add to them.
    EXPECT_TRUE(Languages().SceneStrings.empty());
    EXPECT_EQ(Languages().GetString("Ping"), "Ping");
    EXPECT_TRUE(Log().Contains(LogLevel::Error,
                               "LanguagesManager: error: (SetLanguageDictionary: ...will not update "
                               "scene language...  fileName IsNullOrEmpty... )"));
    EXPECT_TRUE(Log().Contains("Scene (StartScene) language changed to (), file will be loaded"));
}

// Scenes 2 and 4 share a file, and 6, 12 and 17 all use the match file. 17 is the last tag with a
// mapping; 18 falls back to the login file with an error.
TEST_F(LanguagesManagerTest, SceneTagsMapToTheirFiles) {
    struct Case {
        std::uint8_t tag;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {0, {""}},
        {1, {"Lng_LoginPage"}},
        {2, {"Lng_Instruction"}},
        {3, {"Lng_RoomsMenu"}},
        {4, {"Lng_Instruction"}},
        {5, {"Lng_Tutorial", "Lng_RoomsMenu", "Lng_Game"}},
        {6, {"Lng_Game"}},
        {12, {"Lng_Game"}},
        {17, {"Lng_Game"}},
    };
    WriteSharedAndLogin();
    for (const Case& c : cases) {
        // The tag is widened to int for the message, as a uint8_t would print as a character.
        EXPECT_EQ(Languages().GetSceneLanguageFileName(c.tag), c.files) << "scene tag " << int(c.tag);
    }
    // Has to stand before the call with 18, which logs this very name.
    EXPECT_FALSE(Log().Contains("GetSceneLanguageFileName"));

    EXPECT_EQ(Languages().GetSceneLanguageFileName(18), std::vector<std::string>{"Lng_LoginPage"});
    EXPECT_TRUE(Log().Contains(LogLevel::Error,
                               "LanguagesManager: GetSceneLanguageFileName: sceneTag (18) not found "
                               "will return (Lng_LoginPage) file name!"));
}

TEST_F(LanguagesManagerTest, ALanguageChangeReloadsTheScenesFilesOfTheNextScene) {
    WriteSharedAndLogin();
    WriteFile("Lng_Game", LanguageFile(R"(<S Arb="Face">الوجه</S><S Eng="Face">Face</S>)"));
    // The reload goes by this tag and not by the scene last loaded: 12 maps to Lng_Game, so Face
    // resolves and the login key Connect is absent.
    ScenesManager::next_Current_SceneTag = kSquareBoard9Scene;
    LanguagesManager* sender = nullptr;
    Languages().OnLanguageChanged.Subscribe([&](LanguagesManager& s) { sender = &s; });
    Languages().ChangeLanguage(kArabic, false);
    // The event hands over the manager itself, so a handler can read the new texts from its
    // argument.
    EXPECT_EQ(sender, &Languages());
    EXPECT_EQ(Languages().GetString("Face"), "الوجه");
    EXPECT_FALSE(Languages().SceneStrings.contains("Connect"));
}

// A missing key never throws: GetString returns empty text, IsKeyNameExist returns false, and each
// logs its own error line. Even a mere existence check therefore leaves an error in the log.
TEST_F(LanguagesManagerTest, MissingKeysGiveEmptyTextAndAnErrorLine) {
    WriteSharedAndLogin();
    EXPECT_EQ(Languages().GetString("Nope"), "");
    EXPECT_TRUE(Log().Contains(LogLevel::Error,
                               "LanguagesManager: error: (The specified KeyString does not exist: Nope)"));
    EXPECT_FALSE(Languages().IsKeyNameExist("Nope2"));
    EXPECT_TRUE(Log().Contains(LogLevel::Error, "LanguagesManager: The specified keyName not exist: Nope2"));
    EXPECT_TRUE(Languages().IsKeyNameExist("Connect"));
    EXPECT_FALSE(Languages().IsKeyNameExist("ping"));  // keys are case-sensitive
}

// These names are also the attribute names in the language files. An unknown index logs an error
// and gives the English name.
TEST_F(LanguagesManagerTest, LanguageTagNames) {
    WriteSharedAndLogin();
    EXPECT_EQ(Languages().GetLanguageTagNameByIndex(0), "Arb");
    EXPECT_EQ(Languages().GetLanguageTagNameByIndex(1), "Eng");
    EXPECT_EQ(Languages().GetLanguageTagNameByIndex(2), "Eng");
    EXPECT_TRUE(Log().Contains(LogLevel::Error, "LanguagesManager: error: (Couldn't find tag (2) language)"));
}

// A broken file costs its own texts only: the scene's other files and the shared texts still load.
TEST_F(LanguagesManagerTest, ABrokenOrMissingFileLosesOnlyItsOwnTexts) {
    WriteSharedAndLogin();
    WriteFile("Lng_Game", LanguageFile(R"(<S Eng="Match">match text</S>)"));
    struct Case {
        const char* what;
        std::optional<std::string> tutorialFile;
        const char* errorLine;
    };
    // Each case breaks the first of the tutorial scene's three files in another way, so the two
    // files after it show whether loading went on.
    const Case cases[] = {
        {"missing", std::nullopt, "GetLanguageDictionary: the language file (Lng_Tutorial) was not found"},
        {"not well-formed", "<Language><LanguageStrings><S Eng=\"A\">a</S></Language>",
         "GetLanguageDictionary: the language file (Lng_Tutorial) is not well-formed XML: "},
        {"empty", "", "GetLanguageDictionary: the language file (Lng_Tutorial) is not well-formed XML: "},
        {"without LanguageStrings", "<Language><Strings><S Eng=\"A\">a</S></Strings></Language>",
         "SetLanguageDictionary: The specified languageTag does not exist: Eng"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the file left by the case before; without a tutorialFile it stays missing.
        std::filesystem::remove(root / "lang" / "Lng_Tutorial.xml");
        if (c.tutorialFile) WriteFile("Lng_Tutorial", *c.tutorialFile);
        WriteFile("Lng_RoomsMenu", LanguageFile(R"(<S Eng="Lobby">lobby text</S>)"));
        Log().Clear();
        Languages().ChangeSceneStringDic(kTutorialScene);
        EXPECT_TRUE(Log().Contains(LogLevel::Error, c.errorLine));
        // The malformed case has a complete entry A before the broken part. Its absence shows that
        // a file is taken whole or not at all, not up to the error.
        EXPECT_FALSE(Languages().SceneStrings.contains("A"));
        EXPECT_EQ(Languages().GetString("Lobby"), "lobby text");
        EXPECT_EQ(Languages().GetString("Match"), "match text");
        EXPECT_EQ(Languages().GetString("Ping"), "Ping");
    }
}

// Stray text costs only itself: the entry right after it in the same element is still loaded.
TEST_F(LanguagesManagerTest, TextBesideEntriesIsSkippedWithAnErrorLine) {
    WriteSharedAndLogin();
    WriteFile("Lng_LoginPage", LanguageFile(R"(stray<S Eng="Key">kept</S>)"));
    EXPECT_EQ(Languages().GetString("Key"), "kept");
    EXPECT_TRUE(Log().Contains(LogLevel::Error, "holds text that is not an entry inside LanguageStrings"));
}

TEST(LanguagesManagerWithoutServices, LogsAndCarriesOnInEnglish) {
    // The singleton may have been left by an earlier test, so it is dropped first. The log sink is
    // created before Instance(), because the errors checked here are logged while the manager is
    // built.
    LanguagesManager::ResetInstanceForTests();
    engine::CapturingLogSink log;
    engine::Log::SetConsoleEnabled(false);
    LanguagesManager& languages = LanguagesManager::Instance();
    EXPECT_EQ(languages.LanguageCurrentTag, kEnglish);
    EXPECT_TRUE(languages.SharedStrings.empty());
    EXPECT_EQ(languages.GetString("Ping"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no settings store"));
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "GetLanguageDictionary: no resources to read the language file (Lng_SharedAll)"));
    languages.ChangeLanguage(kArabic, true);
    // The change takes effect in memory although there is neither a store to write to nor a file
    // to read.
    EXPECT_EQ(languages.LanguageCurrentTag, kArabic);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no settings store: the language is not stored"));
    LanguagesManager::ResetInstanceForTests();
    // The console switch is global, so it is turned back on for the tests that follow.
    engine::Log::SetConsoleEnabled(true);
}

TEST(LanguagesManagerWithoutServices, ServicesSetExplicitlyAreUsed) {
    LanguagesManager::ResetInstanceForTests();
    engine::CapturingLogSink log;
    engine::Log::SetConsoleEnabled(false);
    engine::SettingsStore settings;
    settings.SetInt("LanguageTag", kArabic);
    engine::Resources resources({std::filesystem::path(PARCELORA_SOURCE_DIR) / "assets"});
    // Has to come before the first Instance() call, which reads the stored tag and the files.
    LanguagesManager::SetServices(&settings, &resources);
    EXPECT_EQ(LanguagesManager::Instance().LanguageCurrentTag, kArabic);
    // Read from the packaged files, so rewording the packaged Arabic text for Yes also means
    // changing this line.
    EXPECT_EQ(LanguagesManager::Instance().GetString("Yes"), "نعم");
    // The services are locals of this test and were handed over by pointer, so the manager is
    // dropped before they go out of scope.
    LanguagesManager::ResetInstanceForTests();
    engine::Log::SetConsoleEnabled(true);
}

TEST(LanguagesManagerText, ArabicLetters) {
    // One counted letter anywhere in the text is enough. The cases sit on the edges of the counted
    // ranges: U+FC3F counts and U+FC40 does not, U+FEFC counts and U+FEFF does not.
    // LanguageFilesTest judges the packaged Arabic texts with this function, so moving an edge
    // changes which of them pass.
    const struct {
        const char* text;
        bool arabic;
    } cases[] = {
        {"Parcelora 123", false}, {"", false},       {"\u0627", true},  // alef
        {"name \u0628", true},                                          // beh after Latin letters
        {"\u0750", true},                                               // Arabic Supplement
        {"\uFB50", true},                                               // presentation forms A, first
        {"\uFC3F", true},                                               // presentation forms A, last counted
        {"\uFC40", false},                                              // just after
        {"\uFDF2", false},                                              // a ligature beyond the counted part
        {"\uFE70", true},                                               // presentation forms B
        {"\uFEFC", true},         {"\uFEFF", false},                    // byte-order mark
        {"\u05D0", false},                                              // Hebrew
        {"\xD8", false},                                                // a truncated sequence is no letter
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguagesManager::IsContainsArabicLetters(c.text), c.arabic) << c.text;
    }
}

TEST(LanguagesManagerText, Numeric) {
    // Commas, points and slashes may stand among the digits, but at least one digit is needed. One
    // minus is allowed, in front or behind but not both, and spaces may surround the number. A
    // space may also precede a trailing minus, as in "12 - ", but not follow a leading one, as in
    // "- 12". Exponents, hex and spaces between digits are refused.
    const struct {
        const char* text;
        bool numeric;
    } cases[] = {
        {"1250", true},          {"1,250.5", true}, {"12/05/2024", true}, {"-35", true},
        {"35-", true},           {" +7 ", true},    {"12 - ", true},      {"", false},
        {"   ", false},          {".,/", false},    {"12a", false},       {"-", false},
        {"-12-", false},         {"- 12", false},   {"1 2", false},       {"1e5", false},
        {"\u0661\u0662", false},  // Arabic-Indic digits are not parsed as a number
        {"0x10", false},
    };
    for (const auto& c : cases) {
        // The quotes in the message make cases that consist of blanks visible.
        EXPECT_EQ(LanguagesManager::IsNumeric(c.text), c.numeric) << "'" << c.text << "'";
    }
}

}  // namespace
