#pragma once
// A headless engine with one shown object to put the cosmetics components on, the language manager
// reset around each test, and the log captured.
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/i18n/LanguagesManager.h"
#include "platform/headless/HeadlessHarness.h"

// Harness options with the log kept off the console (the tests read it instead).
inline engine::HeadlessHarnessOptions QuietOptions(engine::Random* random = nullptr) {
    engine::HeadlessHarnessOptions options;
    options.services.random = random;
    options.logToConsole = false;
    return options;
}

class ProfileFixture : public ::testing::Test {
protected:
    ProfileFixture() { LanguagesManager::ResetInstanceForTests(); }
    ~ProfileFixture() override { LanguagesManager::ResetInstanceForTests(); }

    engine::SceneObject& Holder() { return harness.GetEngine().ActiveScene().CreateObject("Holder"); }
    engine::CapturingLogSink& Log() { return harness.Log(); }

    engine::HeadlessHarness harness{QuietOptions()};
};
