/*
 * Gives each test an engine of its own, with the services it uses held as members of the fixture,
 * and helpers that build small object trees in the active scene. A text and its TMPTextSetter sit
 * on the same object, which is how TextOf gets from one to the other. LanguagesManager and User
 * keep their state outside the fixture, so they are reset before and after each test.
 */
#pragma once
// A headless engine with the packaged texts, a seeded random source, the log captured, and the
// player state and language manager reset around each test.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/services/Random.h"
#include "engine/services/Resources.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguagesManager.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/state/User.h"
#include "platform/headless/HeadlessHarness.h"

class CardsFixture : public ::testing::Test {
protected:
    CardsFixture() {
        LanguagesManager::ResetInstanceForTests();
        User::ResetToInitialValues();
    }
    // This body runs before the members are destroyed, so the language manager is reset while the
    // engine and its services still exist.
    ~CardsFixture() override {
        LanguagesManager::ResetInstanceForTests();
        User::ResetToInitialValues();
    }

    // Static, because it runs while harness is still being constructed and needs nothing from the
    // fixture but its arguments.
    static engine::HeadlessHarnessOptions Options(engine::SettingsStore& settings,
                                                  engine::Resources& resources, engine::Random& random) {
        engine::HeadlessHarnessOptions options;
        options.services = {&settings, nullptr, &resources, &random};
        options.logToConsole = false;
        return options;
    }

    engine::SceneObject& Root(const std::string& name = "Holder") {
        return harness.GetEngine().ActiveScene().CreateObject(name);
    }
    // A child with a text and its setter.
    TMPTextSetter& AddText(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& object = parent.CreateChild(name);
        object.AddComponent<engine::Text>();
        return object.AddComponent<TMPTextSetter>();
    }
    static std::string TextOf(const TMPTextSetter& setter) {
        return setter.Object().GetComponent<engine::Text>()->text;
    }
    void SetLanguage(std::uint8_t tag) { LanguagesManager::Instance().ChangeLanguage(tag, false); }
    engine::CapturingLogSink& Log() { return harness.Log(); }

    // Order matters: members are built from top to bottom and destroyed in reverse, so the
    // services exist before harness takes their addresses and outlive it.
    engine::SettingsStore settings;
    engine::Resources resources{{PARCELORA_ASSETS_DIR}};
    engine::Random random{7};
    engine::HeadlessHarness harness{Options(settings, resources, random)};
};
