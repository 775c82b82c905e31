/*
 * Builds the start scene: a title screen with its controller, and the tree of managers that
 * outlives it. Each manager is put on an inactive child, so its references can be filled in before
 * it wakes. The notification builders create the waiting indicator, the popup and the toast, and
 * store pointers to them in NotificationMng. StaticManagersControllers is added to the root once
 * the whole tree stands, and sets it going.
 */
#include "app/scenes/StartScene.h"
#include "app/scenes/ScenePalette.h"

#include <cmath>
#include <numbers>
#include <string>

#include "app/scenes/UiKit.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/AnimationPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/i18n/LangKey.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/net/NetworkManagers.h"
#include "game/shell/AdsCtrl.h"
#include "game/shell/AudioHelper.h"
#include "game/shell/AudioMng.h"
#include "game/shell/NetworkManagersHook.h"
#include "game/shell/NotificationMng.h"
#include "game/shell/ScenesManager.h"
#include "game/shell/ShareMng.h"
#include "game/shell/StartSceneCtrl.h"
#include "game/shell/StaticManagersControllers.h"
#include "game/shell/audio/SoundSynthesiser.h"

namespace {

using engine::Color;
using engine::SceneObject;
using namespace scene_palette;

// The persistent canvas sits above every scene's canvases.
constexpr int kNotificationsSortOrder = 100;

// The child is switched off before the caller adds a component to it, so that component cannot
// wake half set up.
SceneObject& HiddenChild(SceneObject& parent, std::string name) {
    SceneObject& child = parent.CreateChild(std::move(name));
    child.SetActive(false);
    return child;
}

void BuildToast(NotificationMng& notifications, SceneObject& root) {
    // The toast covers about 1116 to 1226 px from the top of the 1280 px canvas. The login
    // screen's lowest button ends at 1112, so a taller toast would run into it.
    SceneObject& panel = ui_kit::AddPanel(root, "ToastPnl", {{0.5f, 0.085f}, {640, 110}},
                                          Color(kInk.r, kInk.g, kInk.b, 0.92f));
    SceneObject& text = panel.CreateChild("ToastTxt");
    ui_kit::Stretch(text, {0, 0}, {1, 1}, 16);
    notifications.toastTxt = &ui_kit::AddLocalisedText(text, LangKey("empty"), 32);
    panel.SetActive(false);
    notifications.toastPnl = &panel;
}

void BuildPopup(NotificationMng& notifications, SceneObject& root) {
    // The login screen's buttons are laid out around this box (420..860 px from the top).
    const ui_kit::Modal popup = ui_kit::AddModal(root, "PopupPnl", {{0.5f, 0.5f}, {620, 440}}, kPanel);
    SceneObject& box = popup.box;

    // The message area begins 132 px above the box's lower edge, and the buttons end at about 110
    // px, so long text stays off them.
    SceneObject& message = box.CreateChild("TxtMsg");
    // Below the close control's row, above the buttons.
    ui_kit::Stretch(message, {0, 0.3f}, {1, 0.82f}, 32);
    notifications.popup_txtMsg = &ui_kit::AddLocalisedText(message, LangKey("empty"), 34, kInk);

    notifications.popup_btnExit = &ui_kit::AddCloseButton(box, "BtnExit");
    // Both buttons are made without a click action, and Yes and No are only their first labels. At
    // 250 px wide they leave a gap of about 35 px in the 620 px box.
    notifications.popup_btn1 =
        &ui_kit::AddButton(box, "Btn1", {{0.27f, 0.14f}, {250, 96}}, kAccent, LangKey("Yes"), 34);
    notifications.popup_btn2 =
        &ui_kit::AddButton(box, "Btn2", {{0.73f, 0.14f}, {250, 96}}, kWarm, LangKey("No"), 34);

    popup.panel.SetActive(false);
    notifications.popupPnl = &popup.panel;
    // These paths repeat the button names given above and rely on AddButton naming its label Txt.
    // Rename a button and its path has to follow, since the result of Find is used at once.
    notifications.popup_txtBtn1 = box.Find("Btn1/Txt")->GetComponent<TMPTextSetter>();
    notifications.popup_txtBtn2 = box.Find("Btn2/Txt")->GetComponent<TMPTextSetter>();
}

// The covering panel, the animation and the text are siblings, so each can be shown alone.
void BuildWaiting(NotificationMng& notifications, SceneObject& root) {
    SceneObject& panel = root.CreateChild("WaitingPanel");
    ui_kit::Stretch(panel);
    // The cover is fully transparent: it lies over the whole screen without dimming what is
    // beneath.
    ui_kit::AddImage(panel, Color(0, 0, 0, 0), true);

    SceneObject& anim = root.CreateChild("WaitingAnim");
    // Centred 30 px above the middle, the ring's area spans 520 to 700 px from the top. The
    // loading scene's cards end just above it, and the text placed below starts at 710.
    ui_kit::Place(anim, {0.5f, 0.5f}, {180, 180}, {0, 30});
    auto& player = anim.AddComponent<engine::AnimationPlayer>();
    player.clips.push_back({"Spin", 1.2f, true});
    // A ring of eight dots, fading round the circle.
    constexpr int kDots = 8;
    for (int i = 0; i < kDots; ++i) {
        // Sine for x and cosine for y start the ring at the top and run clockwise: dot 0 is at (0,
        // 70), dot 2 at (70, 0), dot 4 at (0, -70). Opacity falls by a tenth a dot, from 1.0 to
        // 0.3.
        const double angle = 2.0 * std::numbers::pi * i / kDots;
        SceneObject& dot = anim.CreateChild("Dot" + std::to_string(i));
        ui_kit::Place(
            dot, {0.5f, 0.5f}, {26, 26},
            {static_cast<float>(70.0 * std::sin(angle)), static_cast<float>(70.0 * std::cos(angle))});
        ui_kit::AddImage(dot, Color(1, 1, 1, 1.0f - 0.1f * static_cast<float>(i)));
    }

    SceneObject& text = root.CreateChild("WaitingTxt");
    ui_kit::Place(text, {0.5f, 0.5f}, {560, 80}, {0, -110});
    ui_kit::AddLocalisedText(text, LangKey("Loading"), 36);

    panel.SetActive(false);
    anim.SetActive(false);
    text.SetActive(false);
    notifications.waitingPanel = &panel;
    notifications.WaitingAnim = &anim;
    notifications.WaitingTxt = &text;
}

void BuildNotifications(SceneObject& managers) {
    SceneObject& root = HiddenChild(managers, "NotificationMng");
    ui_kit::Stretch(root);
    // The component comes before the widgets because each builder writes its pointers into it; the
    // root is still inactive at this point.
    auto& notifications = root.AddComponent<NotificationMng>();
    BuildWaiting(notifications, root);
    BuildPopup(notifications, root);
    BuildToast(notifications, root);
}

void BuildAudio(SceneObject& managers) {
    // The sounds are registered with the audio platform before the manager that lists them is
    // made.
    SoundSynthesiser::RegisterAll(managers.GetEngine().Platform().Audio());
    SceneObject& holder = HiddenChild(managers, "AudioMng");
    auto& audioMng = holder.AddComponent<AudioMng>();
    // A named local, because a temporary in the loop's range expression could be destroyed before
    // the first pass.
    const AudioHelper helper;
    // Every tag gets an entry, with its name serving as both name and clip. A new tag therefore
    // needs no change here unless it has to loop.
    for (const TagsHelperUshort::Member& member : helper.Members()) {
        Audio audio;
        audio.name = member.name;
        audio.clip = member.name;
        // The music and the two turn clocks (a tick or two each) play on until they are stopped.
        audio.loop = member.value == static_cast<std::uint16_t>(AudioHelper::AudioTags::Background) ||
                     member.value == static_cast<std::uint16_t>(AudioHelper::AudioTags::Clock_slow) ||
                     member.value == static_cast<std::uint16_t>(AudioHelper::AudioTags::Clock_fast);
        audioMng.audios.push_back(std::move(audio));
    }
}

}  // namespace

SceneObject& BuildPersistentManagers(engine::Scene& scene) {
    SceneObject& managers = ui_kit::AddCanvasRoot(scene, "PersistentManagers", kNotificationsSortOrder);
    HiddenChild(managers, "ScenesManager").AddComponent<ScenesManager>();
    BuildAudio(managers);
    BuildNotifications(managers);
    HiddenChild(managers, "AdsCtrl").AddComponent<AdsCtrl>();
    HiddenChild(managers, "ShareMng").AddComponent<ShareMng>();
    // These three slots are bare hidden children, given no component here. Their names come from
    // shared constants, so other code can find them by the same spelling.
    HiddenChild(managers, std::string(kPingWatchdogSlot));
    HiddenChild(managers, std::string(kRetryQueueSlot));
    HiddenChild(managers, std::string(kMessageClientSlot));
    AddNetworkManagers(managers);
    // Last: it wakes the children above (or destroys this copy) as soon as it is created.
    managers.AddComponent<StaticManagersControllers>();
    return managers;
}

void BuildStartScene(engine::Scene& scene) {
    SceneObject& canvas = ui_kit::AddCanvasRoot(scene, "Canvas");
    ui_kit::AddBackdrop(canvas, "Background", kAccent);
    ui_kit::AddText(canvas, "Title", {{0.5f, 0.58f}, {640, 140}}, LangKey("Parcelora"), 72);
    ui_kit::AddText(canvas, "Loading", {{0.5f, 0.2f}, {560, 80}}, LangKey("Loading"), 36);

    // The controller is created before the managers below, so nothing it does on creation can
    // count on this set of them.
    scene.CreateObject("StartSceneCtrl").AddComponent<StartSceneCtrl>();
    BuildPersistentManagers(scene);
}
