// Where the login scene's widgets and the popups over it fall on the screen: nothing shown overlaps,
// the toast never covers a control, and a modal's box never leaves a sliver of a dimmed button
// showing along its edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/scenes/LoginScene.h"
#include "app/scenes/StartScene.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "game/account/LoginPageMng.h"
#include "platform/headless/HeadlessHarness.h"

namespace {

using engine::Rect;
using engine::SceneObject;

// Closer than this to a modal's edge, or covered by less than this, a button reads as a glitch.
constexpr float kSliver = 24;

// A widget with its rectangle on the screen. The path names it in failure messages and also drives
// the filters that tell texts from controls.
struct Placed {
    std::string path;
    Rect rect;
};

// How far the two rectangles share the horizontal axis. A positive result is the shared width,
// zero means the edges touch, and a negative result is the gap. With a from 0 to 100, b from 80 to
// 200 gives 100 - 80 = 20, and b from 130 to 200 gives 100 - 130 = -30.
float OverlapX(const Rect& a, const Rect& b) {
    return std::min(a.XMax(), b.XMax()) - std::max(a.XMin(), b.XMin());
}
// The same measure on the vertical axis. Two rectangles overlap only when both measures are above
// zero, so callers test the pair together; one alone only says that they line up.
float OverlapY(const Rect& a, const Rect& b) {
    return std::min(a.YMax(), b.YMax()) - std::max(a.YMin(), b.YMin());
}

class LoginLayout : public ::testing::Test {
protected:
    void SetUp() override {
        // Built without running a frame: the scene never starts connecting.
        engine::Scene& scene = h.GetEngine().ActiveScene();
        BuildLoginScene(scene);
        BuildPersistentManagers(scene);
        // Looked up after both builders have run, so the page is found whichever of them makes it.
        login = h.GetEngine().FindComponentOfType<LoginPageMng>(true);
        ASSERT_NE(login, nullptr);
    }
    // The registry is shared by the whole process, so what one test registers has to be cleared
    // before the next. This runs while the harness still exists, since members are destroyed after
    // TearDown.
    void TearDown() override { engine::Registry::Instance().ResetForTests(); }

    SceneObject& Find(const std::string& path) {
        SceneObject* object = h.GetEngine().FindObject(path);
        // The result is a reference, so a missing object can't be reported as null. The exception
        // ends the test and names the path.
        if (object == nullptr) throw std::runtime_error("no object " + path);
        return *object;
    }
    Rect RectOf(const std::string& path) {
        Rect rect;
        // EXPECT is needed because gtest's ASSERT macros only work in functions that return void.
        // On failure the rectangle is returned as it stands and the test goes on, already marked
        // as failed.
        EXPECT_TRUE(engine::RectTransform::ScreenRectOf(Find(path), rect)) << path;
        return rect;
    }

    // The controls and texts on screen: the canvas's shown children, the three groups taken apart.
    std::vector<Placed> ShownWidgets() {
        std::vector<Placed> shown;
        SceneObject& canvas = Find("Canvas");
        for (SceneObject& child : canvas.Children()) {
            // The settings holder covers the screen but draws nothing until its overlay opens.
            if (!child.ActiveSelf() || child.name == "Background" || child.name == "TopBand" ||
                child.name == "SettingPnl")
                continue;
            // These three are containers: their own rectangles are left out and their active
            // members are measured instead.
            const bool group =
                child.name == "mainLoginPageUIPnl" || child.name == "Fields" || child.name == "FormButtons";
            if (!group) {
                // A direct child is stored under its bare name, while a group's member gets its
                // full path. The tests' starts_with("TxtT") check therefore matches direct
                // children of the canvas only.
                shown.push_back({child.name, RectOf("Canvas/" + child.name)});
                continue;
            }
            // No frame runs here to lay out the column, so it is rebuilt by hand before the
            // members' rectangles are read.
            if (auto* column = child.GetComponent<engine::ListLayout>()) column->Rebuild();
            for (SceneObject& member : child.Children()) {
                const std::string path = "Canvas/" + child.name + "/" + member.name;
                if (member.ActiveSelf()) shown.push_back({path, RectOf(path)});
            }
        }
        return shown;
    }

    engine::HeadlessHarness h;
    LoginPageMng* login = nullptr;
};

// The screens the login page switches between (its CtrlBtns and CtrlInf calls).
struct Screen {
    const char* name;
    // In the order of the CtrlBtns parameters; Show passes them on by position.
    bool buttons[8];
    // In the order of the CtrlInf parameters, likewise by position.
    bool fields[5];
};
// The main screen has to stay first: the modal test picks it as kScreens[0] and counts its
// buttons.
const Screen kScreens[] = {
    {"main", {true, false, false, false, false, false, false, false}, {false, false, false, false, false}},
    {"log in", {false, true, true, false, true, false, false, true}, {false, true, true, false, false}},
    {"register", {false, true, false, true, false, false, false, false}, {true, true, true, true, false}},
    {"forgotten password",
     {false, true, false, false, false, true, false, true},
     {true, true, false, false, false}},
    {"reset code", {false, true, false, false, false, false, true, true}, {false, true, true, true, true}},
    {"forgotten name",
     {false, true, false, false, false, true, false, false},
     {true, false, false, false, false}},
};

// Puts the page in the state of one table row. Call it before ShownWidgets, which reads the active
// flags as they are at that moment.
void Show(LoginPageMng& login, const Screen& screen) {
    const bool* b = screen.buttons;
    const bool* f = screen.fields;
    login.CtrlBtns(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]);
    login.CtrlInf(f[0], f[1], f[2], f[3], f[4]);
}

TEST_F(LoginLayout, NothingShownOverlapsAndTheToastCoversNoControl) {
    const Rect screenRect{0, 0, 720, 1280};
    const Rect toast = RectOf("PersistentManagers/NotificationMng/ToastPnl");
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        Show(*login, screen);
        const std::vector<Placed> shown = ShownWidgets();
        // Without a minimum, an empty or nearly empty list would let the loops below pass having
        // compared nothing.
        ASSERT_GE(shown.size(), 6u);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const Rect& a = shown[i].rect;
            EXPECT_TRUE(a.XMin() >= 0 && a.YMin() >= 0 && a.XMax() <= screenRect.XMax() &&
                        a.YMax() <= screenRect.YMax())
                << shown[i].path << " leaves the screen";
            // Texts may lie under the toast, but they still take part in the overlap check between
            // widgets below.
            const bool text = shown[i].path.starts_with("TxtT");
            if (!text) {
                EXPECT_FALSE(OverlapX(a, toast) > 0 && OverlapY(a, toast) > 0)
                    << "the toast covers " << shown[i].path;
            }
            // Starting at i + 1 compares each pair once and keeps a widget from being compared
            // with itself.
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const Rect& b = shown[j].rect;
                EXPECT_FALSE(OverlapX(a, b) > 0 && OverlapY(a, b) > 0)
                    << shown[i].path << " overlaps " << shown[j].path;
            }
        }
    }
}

// For a button 100 high, a box covering 60 leaves 40 showing and passes; covering 80 leaves 20,
// under kSliver, and fails. A box that stops 10 short of the button fails too, as the gap is under
// 24.
TEST_F(LoginLayout, AModalsBoxCoversAButtonWellOrStaysClearOfIt) {
    Show(*login, kScreens[0]);
    std::vector<Placed> buttons;
    for (const Placed& widget : ShownWidgets()) {
        if (!widget.path.starts_with("TxtT") && widget.path.find("Emblem") == std::string::npos)
            buttons.push_back(widget);
    }
    // The count guards the filter above: a renamed or hidden button would otherwise drop out of
    // the check unnoticed.
    ASSERT_EQ(buttons.size(), 5u) << "three main buttons and the two corner ones";
    for (const char* box : {"PersistentManagers/NotificationMng/PopupPnl/Box", "Canvas/LoginPnl/Box",
                            "Canvas/languagePnl/Box"}) {
        const Rect modal = RectOf(box);
        for (const Placed& button : buttons) {
            SCOPED_TRACE(std::string(box) + " over " + button.path);
            const Rect& b = button.rect;
            // A button wholly to the left or right of the box can't be cut by its top or bottom
            // edge.
            if (OverlapX(b, modal) <= 0) continue;
            // A negative overlap is a gap, so it is clamped to zero; otherwise the visible part
            // would come out taller than the button.
            const float covered = std::max(0.0f, OverlapY(b, modal));
            const float visible = b.height - covered;
            if (covered == 0) {
                // Nothing is covered here, so the overlap is zero or negative and its negation is
                // the gap. Edges that just touch have a gap of 0 and fail.
                EXPECT_GE(-OverlapY(b, modal), kSliver) << "a dimmed button just under the box's edge";
            } else if (visible > 0) {
                // Reached only for a partly covered button. One that is hidden completely has
                // nothing visible and needs no check.
                EXPECT_GE(covered, kSliver);
                EXPECT_GE(visible, kSliver);
            }
        }
    }
}

TEST_F(LoginLayout, ThePopupsControlsSitInsideItsBoxApart) {
    const std::string box = "PersistentManagers/NotificationMng/PopupPnl/Box";
    const Rect boxRect = RectOf(box);
    std::vector<Placed> parts;
    for (const char* part : {"TxtMsg", "BtnExit", "Btn1", "Btn2"})
        parts.push_back({part, RectOf(box + "/" + part)});
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Rect& a = parts[i].rect;
        // Edges may coincide with the box's edges; only a part reaching past them fails.
        EXPECT_TRUE(a.XMin() >= boxRect.XMin() && a.XMax() <= boxRect.XMax() && a.YMin() >= boxRect.YMin() &&
                    a.YMax() <= boxRect.YMax())
            << parts[i].path << " leaves the box";
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            EXPECT_FALSE(OverlapX(a, parts[j].rect) > 0 && OverlapY(a, parts[j].rect) > 0)
                << parts[i].path << " overlaps " << parts[j].path;
        }
    }
}

}  // namespace
