// Weak handles and the registry of services: a handle never reaches a destroyed component.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Registry.h"
#include "platform/headless/HeadlessHarness.h"

namespace engine {
namespace {

// The counter lets a test show that a call through a handle reaches this very component.
class Service : public Component {
public:
    int calls = 0;
};

// A second type, to show that the registry keeps a separate entry for each type.
class OtherService : public Component {};

class RegistryTest : public ::testing::Test {
protected:
    // The registry is one instance for the whole process, so entries would carry over into the
    // next test. It is emptied before and after each one.
    void SetUp() override { Registry::Instance().ResetForTests(); }
    void TearDown() override { Registry::Instance().ResetForTests(); }

    SceneObject& NewObject(const char* name) { return h.GetEngine().ActiveScene().CreateObject(name); }

    // The fixture, and so the engine, is new for every test. It is destroyed after TearDown, so
    // the registry is already empty when the engine shuts down.
    HeadlessHarness h;
};

TEST_F(RegistryTest, HandleEmptiesWhenItsComponentIsDestroyed) {
    struct Case {
        const char* how;
        std::function<void(SceneObject&, Service&)> destroy;
    };
    // Three ways for the same component to go; in the last two nothing names the component itself.
    const Case cases[] = {
        {"the component", [](SceneObject&, Service& s) { Destroy(s); }},
        {"its object", [](SceneObject& o, Service&) { Destroy(o); }},
        {"an ancestor", [](SceneObject& o, Service&) { Destroy(*o.Parent()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        SceneObject& parent = NewObject("Parent");
        SceneObject& object = parent.CreateChild("Object");
        Service& service = object.AddComponent<Service>();
        const Handle<Service> handle(service);
        // Taken while the component is alive. It must empty too, although only the component is
        // destroyed and neither handle is touched.
        const Handle<Service> copy = handle;
        ASSERT_EQ(handle.Get(), &service);
        EXPECT_TRUE(handle);
        handle->calls++;
        EXPECT_EQ(service.calls, 1);

        c.destroy(object, service);
        // Empty at once, though the component is freed only at the end of the frame.
        EXPECT_EQ(handle.Get(), nullptr);
        EXPECT_FALSE(copy);
        // Ends the frame and frees the component. The handle must still answer null rather than
        // return the old address, and its arrow operator gives null as well.
        h.Step();
        EXPECT_EQ(handle.Get(), nullptr);
        EXPECT_EQ(handle.operator->(), nullptr);
    }
}

TEST_F(RegistryTest, HandleOutlivesTheEngine) {
    Handle<Service> handle;
    {
        // A second engine with a lifetime of its own, so that the handle declared outside the
        // block is left over after a whole engine is gone.
        HeadlessHarness own;
        handle = Handle<Service>(own.GetEngine().ActiveScene().CreateObject("O").AddComponent<Service>());
        ASSERT_TRUE(handle);
    }
    EXPECT_FALSE(handle);
    // A handle made without a component is empty from the start.
    EXPECT_FALSE(Handle<Service>());
}

TEST_F(RegistryTest, FindGivesTheRegisteredServiceOfEachType) {
    Registry& registry = Registry::Instance();
    // With nothing registered, Find returns an empty handle and does not throw.
    EXPECT_FALSE(registry.Find<Service>());

    Service& first = NewObject("First").AddComponent<Service>();
    Service& second = NewObject("Second").AddComponent<Service>();
    OtherService& other = NewObject("Other").AddComponent<OtherService>();
    registry.Register(first);
    registry.Register(other);
    EXPECT_EQ(registry.Find<Service>().Get(), &first);
    EXPECT_EQ(registry.Find<OtherService>().Get(), &other);

    registry.Register(second);  // replaces the first
    EXPECT_EQ(registry.Find<Service>().Get(), &second);

    registry.Unregister(first);  // not the registered one: nothing changes
    EXPECT_EQ(registry.Find<Service>().Get(), &second);

    registry.Unregister(second);
    // Removing the second does not bring back the first that it replaced, and the entry of the
    // other type is untouched.
    EXPECT_FALSE(registry.Find<Service>());
    EXPECT_EQ(registry.Find<OtherService>().Get(), &other);

    registry.ResetForTests();
    EXPECT_FALSE(registry.Find<OtherService>());
}

TEST_F(RegistryTest, ADestroyedServiceIsNeverFound) {
    Registry& registry = Registry::Instance();
    Service& service = NewObject("Service").AddComponent<Service>();
    registry.Register(service);
    const Handle<Service> kept = registry.Find<Service>();
    ASSERT_TRUE(kept);

    // Nobody calls Unregister here. The registry must notice by itself that its entry is dead, at
    // once as well as after the frame has freed it.
    Destroy(service.Object());
    EXPECT_FALSE(registry.Find<Service>());
    EXPECT_FALSE(kept);
    h.Step();
    EXPECT_FALSE(registry.Find<Service>());

    // A new service of the type takes the place of the dead one.
    Service& next = NewObject("Next").AddComponent<Service>();
    registry.Register(next);
    EXPECT_EQ(registry.Find<Service>().Get(), &next);
}

TEST_F(RegistryTest, AServiceIsGoneBeforeItsEndOfFrameHooksRun) {
    Service& service = NewObject("Service").AddComponent<Service>();
    Registry::Instance().Register(service);
    // Starts as true so that the test also fails if the probe's hook never runs.
    bool found = true;
    // A neighbour on the same object looks at the service from its own end-of-frame hook.
    struct Probe : Component {
        bool* found;
        Handle<Service> watched;
        void OnDestroyed() override { *found = static_cast<bool>(watched); }
    };
    // Sits beside the service on one object, so both are destroyed together. The handle must be
    // empty whichever of the two is taken first.
    Probe& probe = service.Object().AddComponent<Probe>();
    // Set after AddComponent, which is early enough because only OnDestroyed reads these fields.
    probe.found = &found;
    probe.watched = Handle<Service>(service);
    Destroy(service.Object());
    h.Step();
    EXPECT_FALSE(found);
}

TEST_F(RegistryTest, SceneSwitchEmptiesTheHandlesOfTheOldScene) {
    // An empty scene is enough, because the switch itself destroys the old objects without any
    // call to Destroy in the test.
    h.GetEngine().RegisterScene("Next", [](Scene&) {});
    Service& service = NewObject("Service").AddComponent<Service>();
    Registry::Instance().Register(service);
    const Handle<Service> handle(service);
    // Returns with the old scene's components already gone, so no further step is needed before
    // the checks.
    ASSERT_TRUE(h.LoadSceneNow("Next"));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(Registry::Instance().Find<Service>());
}

}  // namespace
}  // namespace engine
