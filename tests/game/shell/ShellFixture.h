#pragma once
// A headless engine with every game scene registered, an in-memory settings store, the game's
// packaged texts and a seeded random source.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/scenes/GameScenes.h"
#include "engine/Engine.h"
#include "engine/services/Random.h"
#include "engine/services/Resources.h"
#include "engine/services/SettingsStore.h"
#include "game/i18n/LanguagesManager.h"
#include "game/net/DRNetwokManager.h"
#include "game/shell/ScenesManager.h"
#include "platform/headless/HeadlessHarness.h"

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override { MakeHarness(); }
    void TearDown() override {
        harness.reset();
        ResetProcessState();
    }

    // The process-wide managers start afresh with each engine.
    static void ResetProcessState() {
        LanguagesManager::ResetInstanceForTests();
        DRNetwokManager::Instance().ResetForTests();
    }

    void MakeHarness() {
        harness.reset();
        ResetProcessState();
        ScenesManager::next_Current_SceneTag =
            static_cast<std::uint8_t>(ScenesManager::SceneTags::LoginScene);
        engine::HeadlessHarnessOptions options;
        options.services = {&settings, nullptr, &resources, &random};
        options.logToConsole = false;
        harness = std::make_unique<engine::HeadlessHarness>(options);
        RegisterGameScenes(harness->GetEngine());
    }

    // Loads the start scene and steps one frame, so every manager has had its first frame.
    void Start() {
        ASSERT_TRUE(harness->LoadSceneNow("StartScene"));
        harness->Step();
    }

    engine::HeadlessHarness& H() { return *harness; }
    engine::Engine& E() { return harness->GetEngine(); }
    std::string ActiveScene() { return E().ActiveScene().Name(); }
    template <typename T>
    T& Find() {
        T* found = E().FindComponentOfType<T>(true);
        if (found == nullptr) throw std::runtime_error("component missing");
        return *found;
    }

    engine::SettingsStore settings;
    engine::Resources resources{{PARCELORA_ASSETS_DIR}};
    engine::Random random{7};
    std::unique_ptr<engine::HeadlessHarness> harness;
};
