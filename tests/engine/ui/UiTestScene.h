#pragma once
// A headless engine with one UI scene "Ui" whose root "Canvas" carries the canvas; helpers add boxes
// and widgets anchored as fractions of their parent.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/headless/HeadlessHarness.h"
#include "platform/headless/HeadlessUiDriver.h"

namespace engine::uitest {

inline HeadlessHarnessOptions QuietOptions(glm::ivec2 screen = {720, 1280}) {
    HeadlessHarnessOptions options;
    options.screenSize = screen;
    options.logToConsole = false;
    return options;
}

// A child stretched over the fractions min..max of its parent, with no offsets.
inline SceneObject& AddBox(SceneObject& parent, std::string name, glm::vec2 min, glm::vec2 max) {
    SceneObject& object = parent.CreateChild(std::move(name));
    object.AddComponent<RectTransform>().Stretch(min, max);
    return object;
}

// A box with an image (a raycast target) and the widget T.
template <typename T>
T& AddWidget(SceneObject& parent, std::string name, glm::vec2 min, glm::vec2 max) {
    SceneObject& object = AddBox(parent, std::move(name), min, max);
    object.AddComponent<Image>();
    return object.AddComponent<T>();
}

class UiScene : public ::testing::Test {
protected:
    explicit UiScene(glm::ivec2 screen = {720, 1280}) : harness(QuietOptions(screen)), ui(harness) {}

    // Builds the scene "Ui" with the root "Canvas" and loads it.
    void Build(const std::function<void(SceneObject& canvas)>& build) {
        harness.RegisterScene("Ui", [build](Scene& scene) {
            SceneObject& root = scene.CreateObject("Canvas");
            root.AddComponent<RectTransform>();
            root.AddComponent<Canvas>();
            build(root);
        });
        ASSERT_TRUE(harness.LoadSceneNow("Ui"));
    }

    EventSystem& Events() { return EventSystem::Of(harness.GetEngine()); }
    // The centre of an object's screen rectangle as a driver point.
    ScreenPoint CentreOf(const SceneObject& object) {
        Rect rect;
        RectTransform::ScreenRectOf(object, rect);
        return ScreenPoint::Pixels(rect.Center().x, rect.Center().y);
    }

    HeadlessHarness harness;
    HeadlessUiDriver ui;
};

}  // namespace engine::uitest
