// Paths, sibling order, reparenting and finding components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/headless/HeadlessHarness.h"

namespace engine {
namespace {

// Carries a label so that a search result can be compared as a list of strings, which checks both
// which components were found and in what order.
class Marker : public Component {
public:
    explicit Marker(std::string text) : label(std::move(text)) {}
    std::string label;
};
// Inherits Marker's constructor. A search for Marker also returns this type, while a search for
// SpecialMarker passes over plain markers; FindComponents relies on both.
class SpecialMarker : public Marker {
public:
    using Marker::Marker;
};

std::vector<std::string> Labels(const std::vector<Marker*>& markers) {
    std::vector<std::string> out;
    for (Marker* m : markers) out.push_back(m->label);
    return out;
}

TEST(Hierarchy, FindByPath) {
    HeadlessHarness h;
    Scene& scene = h.GetEngine().ActiveScene();
    SceneObject& scroll = scene.CreateObject("Scroll View");
    scroll.CreateChild("Viewport");  // a first "Viewport" without "Content"
    // CreateChild does not reuse a child of the same name, so this is a second "Viewport" beside
    // the empty one. The path lookup must therefore go on to the next sibling when the first match
    // leads nowhere.
    SceneObject& content = scroll.CreateChild("Viewport").CreateChild("Content");
    SceneObject& other = scene.CreateObject("Other");

    struct Case {
        const char* path;
        SceneObject* expected;
    };
    // Empty segments are skipped, so a leading, doubled or trailing slash changes nothing, yet a
    // wholly empty path finds nothing. The first segment must name a root, which is why "Content"
    // alone gives null.
    const Case fromScene[] = {
        {"Scroll View/Viewport/Content", &content},
        {"/Scroll View//Viewport/Content/", &content},
        {"Other", &other},
        {"Scroll View/Viewport/Missing", nullptr},
        {"", nullptr},
        {"Content", nullptr},
    };
    for (const Case& c : fromScene) EXPECT_EQ(scene.Find(c.path), c.expected) << c.path;
    EXPECT_EQ(scroll.Find("Viewport/Content"), &content);
    EXPECT_EQ(scroll.Find("Scroll View"), nullptr) << "paths start below the object";
    EXPECT_EQ(content.Path(), "Scroll View/Viewport/Content");
    EXPECT_EQ(h.GetEngine().FindObject("Other"), &other);
}

TEST(Hierarchy, SiblingOrderAndReparenting) {
    HeadlessHarness h;
    Scene& scene = h.GetEngine().ActiveScene();
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& a = root.CreateChild("A");
    SceneObject& b = root.CreateChild("B");
    SceneObject& c = root.CreateChild("C");
    // Reads the children anew on each call, so one lambda shows the order after every change.
    auto names = [&] {
        std::string out;
        for (SceneObject& child : root.Children()) out += child.name;
        return out;
    };
    EXPECT_EQ(names(), "ABC");
    c.SetAsFirstSibling();
    EXPECT_EQ(names(), "CAB");
    // The index counts positions after the object is taken out: CAB without C is AB, and C put in
    // at 1 gives ACB.
    c.SetSiblingIndex(1);
    EXPECT_EQ(names(), "ACB");
    a.SetAsLastSibling();
    EXPECT_EQ(names(), "CBA");
    EXPECT_EQ(b.SiblingIndex(), 1u);
    // An index past the end means the last place. A is last already, so the order stays CBA.
    a.SetSiblingIndex(99);
    EXPECT_EQ(names(), "CBA");

    EXPECT_TRUE(b.SetParent(&c));
    EXPECT_EQ(names(), "CA");
    EXPECT_EQ(b.Parent(), &c);
    // B is now below C, so this move would close a loop. A refused SetParent returns false and
    // leaves the tree as it was; an object is refused as its own parent too.
    EXPECT_FALSE(c.SetParent(&b)) << "no cycles";
    EXPECT_FALSE(c.SetParent(&c));
    // A null parent makes B a root, added after Root, hence index 1 of 2.
    EXPECT_TRUE(b.SetParent(nullptr));
    EXPECT_EQ(scene.Roots().size(), 2u);
    EXPECT_EQ(b.SiblingIndex(), 1u);

    // Moving under a persistent root carries the object to the persistent set.
    SceneObject& keeper = scene.CreateObject("Keeper");
    keeper.MarkPersistent();
    EXPECT_TRUE(b.SetParent(&keeper));
    EXPECT_TRUE(b.IsPersistent());
    EXPECT_EQ(&b.GetScene(), &h.GetEngine().PersistentObjects());

    // A is still a child of Root. The call leaves it where it is and logs a warning instead of
    // moving its root.
    a.MarkPersistent();
    EXPECT_FALSE(a.IsPersistent()) << "only roots";
    EXPECT_TRUE(h.Log().Contains(LogLevel::Warning, "MarkPersistent"));
}

TEST(Hierarchy, ReparentingUnderAHiddenParentHidesTheComponents) {
    HeadlessHarness h;
    struct Counter : Component {
        int shown = 0, hidden = 0;
        void OnShown() override { ++shown; }
        void OnHidden() override { ++hidden; }
    };
    Scene& scene = h.GetEngine().ActiveScene();
    SceneObject& closed = scene.CreateObject("Closed");
    closed.SetActive(false);
    SceneObject& item = scene.CreateObject("Item");
    Counter& counter = item.AddComponent<Counter>();
    // AddComponent on the active item has already run OnShown once. The move hides it (hidden 1),
    // and the move back to the roots shows it again (shown 2). The item's own active flag stays
    // true throughout; only the effective state changes.
    item.SetParent(&closed);
    EXPECT_FALSE(item.ActiveInHierarchy());
    EXPECT_TRUE(item.ActiveSelf());
    EXPECT_EQ(counter.hidden, 1);
    item.SetParent(nullptr);
    EXPECT_EQ(counter.shown, 2);
}

TEST(Hierarchy, FindComponents) {
    HeadlessHarness h;
    Engine& engine = h.GetEngine();
    Scene& scene = engine.ActiveScene();
    SceneObject& root = scene.CreateObject("Root");
    root.AddComponent<Marker>("root");
    SceneObject& shown = root.CreateChild("Shown");
    shown.AddComponent<SpecialMarker>("shown special");
    SceneObject& hidden = root.CreateChild("Hidden");
    hidden.AddComponent<Marker>("hidden");
    hidden.CreateChild("UnderHidden").AddComponent<Marker>("under hidden");
    hidden.SetActive(false);
    Marker& disabled = root.CreateChild("Disabled").AddComponent<Marker>("disabled");
    // Disabling a component does not keep it out of searches. Only inactive objects, and whatever
    // lies below them, are left out unless the argument is true.
    disabled.SetEnabled(false);
    SceneObject& kept = scene.CreateObject("Kept");
    kept.AddComponent<Marker>("persistent");
    kept.MarkPersistent();

    using L = std::vector<std::string>;
    // The order is depth first, a parent before its children and siblings in creation order.
    EXPECT_EQ(Labels(root.GetComponentsInChildren<Marker>()), (L{"root", "shown special", "disabled"}));
    EXPECT_EQ(Labels(root.GetComponentsInChildren<Marker>(true)),
              (L{"root", "shown special", "hidden", "under hidden", "disabled"}));
    EXPECT_EQ(Labels(engine.FindComponentsOfType<Marker>()),
              (L{"root", "shown special", "disabled", "persistent"}));
    // Five markers below Root and the persistent one make 6, so the engine's search covers the
    // active scene and the persistent set.
    EXPECT_EQ(engine.FindComponentsOfType<Marker>(true).size(), 6u);
    EXPECT_EQ(engine.FindComponentsOfType<SpecialMarker>().size(), 1u);
    EXPECT_EQ(engine.FindComponentOfType<SpecialMarker>()->label, "shown special");

    // The search starts at the object itself, which is inactive, so without the flag it yields
    // null even for its own marker.
    EXPECT_EQ(hidden.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(hidden.GetComponentInChildren<Marker>(true)->label, "hidden");
    EXPECT_EQ(root.GetComponentInChildren<SpecialMarker>()->label, "shown special");
    // The upward search also starts at the object itself, and here it finds a marker although the
    // object is inactive.
    EXPECT_EQ(hidden.Find("UnderHidden")->GetComponentInParent<Marker>()->label, "under hidden");
    EXPECT_EQ(shown.GetComponentInParent<SpecialMarker>()->label, "shown special");
    // The way up passes Hidden and Root only; the special marker sits on a sibling branch and is
    // not seen.
    EXPECT_EQ(hidden.Find("UnderHidden")->GetComponentInParent<SpecialMarker>(), nullptr);
    EXPECT_EQ(root.GetComponents<Marker>().size(), 1u);
    EXPECT_EQ(root.Components().size(), 1u);
}

TEST(Hierarchy, PhaseHooksCanBeRemovedEvenFromInsideThemselves) {
    HeadlessHarness h;
    Engine& engine = h.GetEngine();
    int a = 0, b = 0;
    // Declared before the first hook because that hook captures it by reference and reads the real
    // id only when a frame runs.
    PhaseHookId idB = 0;
    PhaseHookId idA = engine.AddPhaseHook(FramePhase::AfterFrame, [&] {
        ++a;
        engine.RemovePhaseHook(idB);
    });
    idB = engine.AddPhaseHook(FramePhase::AfterFrame, [&] { ++b; });
    // Hook A runs first and removes B before B's turn in the same frame, so b stays 0. In the
    // second frame A removes an id that is already gone, which does no harm.
    h.Step(2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(engine.RemovePhaseHook(idA));
    EXPECT_FALSE(engine.RemovePhaseHook(idA));
    h.Step(1);
    EXPECT_EQ(a, 2);
}

TEST(Hierarchy, StepInsideAFrameIsRefused) {
    HeadlessHarness h;
    Engine& engine = h.GetEngine();
    // The nested call must return without running a frame. Otherwise this hook would call itself
    // without end; the count of 1 shows that only the outer frame ran.
    engine.AddPhaseHook(FramePhase::Network, [&] { engine.Step(); });
    h.Step(1);
    EXPECT_EQ(engine.Time().FrameCount(), 1u);
    EXPECT_TRUE(h.Log().Contains(LogLevel::Error, "inside a frame"));
}

}  // namespace
}  // namespace engine
