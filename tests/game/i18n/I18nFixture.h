#pragma once
// A headless engine whose resources are a fresh folder: tests write small language files into its
// "lang/" folder, or use the packaged ones. The language manager is rebuilt for every test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/SceneObject.h"
#include "engine/services/Resources.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguagesManager.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/shell/ScenesManager.h"
#include "platform/headless/HeadlessHarness.h"

inline constexpr std::uint8_t kArabic = 0;
inline constexpr std::uint8_t kEnglish = 1;

// Scene tags used by the tests.
inline constexpr std::uint8_t kStartScene = 0;
inline constexpr std::uint8_t kLoginScene = 1;
inline constexpr std::uint8_t kLobbyScene = 3;
inline constexpr std::uint8_t kTutorialScene = 5;
inline constexpr std::uint8_t kSquareBoard9Scene = 12;

// A language file: the given entries inside the expected elements.
inline std::string LanguageFile(std::string_view entries) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Language><LanguageStrings>" + std::string(entries) +
           "</LanguageStrings></Language>\n";
}

class I18nFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() / ("parcelora-i18n-" + std::to_string(::getpid()) +
                                                         "-" + test->test_suite_name() + "-" + test->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "lang");
        resources = std::make_unique<engine::Resources>(std::vector<std::filesystem::path>{root});
        settings = std::make_unique<engine::SettingsStore>(root / "settings.json");
        LanguagesManager::ResetInstanceForTests();
        ScenesManager::next_Current_SceneTag = kLoginScene;
        MakeHarness();
    }

    void TearDown() override {
        LanguagesManager::ResetInstanceForTests();
        harness.reset();
        ScenesManager::next_Current_SceneTag = kLoginScene;
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    void MakeHarness() {
        harness.reset();
        engine::HeadlessHarnessOptions options;
        options.services = {settings.get(), nullptr, resources.get(), nullptr};
        options.logToConsole = false;
        harness = std::make_unique<engine::HeadlessHarness>(options);
    }

    // Reads the language files from the packaged ones instead of the test's folder.
    void UsePackagedFiles() {
        resources = std::make_unique<engine::Resources>(
            std::vector<std::filesystem::path>{std::filesystem::path(PARCELORA_SOURCE_DIR) / "assets"});
        MakeHarness();
    }

    void WriteFile(std::string_view name, std::string_view content) {
        std::ofstream(root / "lang" / (std::string(name) + ".xml"), std::ios::binary) << content;
    }

    // The minimal files most tests need: "empty", "Ping" and a login text, in both languages.
    void WriteSharedAndLogin() {
        WriteFile("Lng_SharedAll", LanguageFile(R"(<S Main="empty"></S>
            <S Arb="Ping">البينغ</S><S Eng="Ping">Ping</S>
            <S Arb="Yes">نعم</S><S Eng="Yes">Yes</S>)"));
        WriteFile("Lng_LoginPage", LanguageFile(R"(<S Arb="Connect">اتصال</S><S Eng="Connect">Connect</S>)"));
    }

    LanguagesManager& Languages() { return LanguagesManager::Instance(); }
    engine::CapturingLogSink& Log() { return harness->Log(); }

    // A shown object with a text and a text setter, in the active scene.
    TMPTextSetter& AddTextObject(std::string name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = parent != nullptr
                                          ? parent->CreateChild(std::move(name))
                                          : harness->GetEngine().ActiveScene().CreateObject(std::move(name));
        object.AddComponent<engine::Text>();
        return object.AddComponent<TMPTextSetter>();
    }
    static const engine::Text& TextOf(const TMPTextSetter& setter) {
        return *setter.Object().GetComponent<engine::Text>();
    }

    std::filesystem::path root;
    std::unique_ptr<engine::Resources> resources;
    std::unique_ptr<engine::SettingsStore> settings;
    std::unique_ptr<engine::HeadlessHarness> harness;
};
