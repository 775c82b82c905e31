/*
 * Assembles the lobby from two halves: controllers on one logic object, and a canvas with the
 * panels they drive. The logic object is kept inactive while the controllers are added and linked
 * to each other; the panel builders then receive them, write widget pointers into their fields and
 * subscribe buttons to their methods. Only after the last panel is built is the logic activated,
 * so a new panel belongs before that step. The same path serves the plain lobby scene and a scene
 * that wants the logic under a holder of its own.
 */
#include "app/scenes/lobby/MainRoomScene.h"

#include <string>

#include "app/scenes/ColorSwatchRig.h"
#include "app/scenes/ScenePalette.h"
#include "app/scenes/SettingsPanel.h"
#include "app/scenes/UiKit.h"
#include "app/scenes/lobby/LobbyPanels.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "game/lobby/MRS_BoardShapeSizeCtrl.h"
#include "game/lobby/MRS_RoomCriteriaCtrl.h"
#include "game/lobby/MRS_RoomMainJoined.h"
#include "game/lobby/MRS_RoomSearchListJoin.h"
#include "game/lobby/MainRoomSceneMng.h"
#include "game/lobby/MessageMngRooms.h"
#include "game/profile/ListMenu.h"
#include "game/profile/MRS_Leaderboard.h"
#include "game/profile/MRS_ProfilePnl.h"
#include "game/profile/MRS_Shop.h"
#include "game/profile/ProfileIconsFramesListMenu.h"

// The holder takes only the cosmetics and the logic; the canvas is made from the scene in either
// case. The returned references point at objects the scene holds, not at locals.
LobbyRig BuildLobbyRig(engine::Scene& scene, engine::SceneObject* holder) {
    const auto create = [&scene, holder](std::string name) -> engine::SceneObject& {
        return holder != nullptr ? holder->CreateChild(std::move(name)) : scene.CreateObject(std::move(name));
    };
    // The cosmetics first: the pictures of every player record built in this scene come from them.
    engine::SceneObject& cosmetics = create("ListMenu");
    cosmetics.AddComponent<ListMenu>();
    cosmetics.AddComponent<ProfileIconsFramesListMenu>();

    // The scene's logic, shown last so every reference is in place when the components are created.
    engine::SceneObject& logic = create("RoomCtrl_GO");
    logic.SetActive(false);
    auto& lobby = logic.AddComponent<MainRoomSceneMng>();
    auto& messages = logic.AddComponent<MessageMngRooms>();
    auto& criteria = logic.AddComponent<MRS_RoomCriteriaCtrl>();
    auto& chooser = logic.AddComponent<MRS_BoardShapeSizeCtrl>();
    auto& joined = logic.AddComponent<MRS_RoomMainJoined>();
    auto& list = logic.AddComponent<MRS_RoomSearchListJoin>();
    auto& shop = logic.AddComponent<MRS_Shop>();
    auto& profile = logic.AddComponent<MRS_ProfilePnl>();
    auto& leaderboard = logic.AddComponent<MRS_Leaderboard>();
    // Links made by hand between the controllers. The profile controller gets its message manager
    // in BuildProfilePanel instead.
    lobby.messageMngRooms = &messages;
    messages.scrMainRoomsMenu = &lobby;
    criteria.messageMngRooms = &messages;
    criteria.boardShapeSizeCtrl = &chooser;
    chooser.messageMngRooms = &messages;
    joined.messageMngRooms = &messages;
    list.messageMngRooms = &messages;
    AddColorSwatchRig(logic);

    engine::SceneObject& canvas = ui_kit::AddCanvasRoot(scene, "Canvas");
    engine::SceneObject& background = canvas.CreateChild("Background");
    ui_kit::Stretch(background);
    ui_kit::AddImage(background, scene_palette::kInk);
    // Fills the top fifth of the screen, from 0.8 up, over the darker background.
    engine::SceneObject& band = canvas.CreateChild("TopBand");
    ui_kit::Stretch(band, {0, 0.8f}, {1, 1});
    ui_kit::AddImage(band, scene_palette::kInkLight);

    // A local bundle that ends with this function, so handlers must capture the controllers and
    // never the bundle. Shop, profile and leaderboard are not in it and are passed to their
    // builders separately.
    LobbyComponents components{lobby, messages, criteria, chooser, joined, list};
    BuildLobbyMainPanel(canvas, components);
    BuildCriteriaPanel(canvas, components);
    BuildBoardChooserPanel(canvas, components);
    BuildJoinedRoomPanel(canvas, components);
    BuildRoomListPanel(canvas, components);
    BuildGameEndPanels(canvas, components);
    BuildShopPanel(canvas, components, shop);
    BuildProfilePanel(canvas, components, profile);
    BuildLeaderboardPanel(canvas, components, leaderboard);
    BuildSettingsPanel(canvas);

    logic.SetActive(true);
    return {lobby, logic, canvas};
}

void BuildMainRoomScene(engine::Scene& scene) {
    // With no holder the objects become scene roots. The returned rig can be dropped, since the
    // scene keeps the objects.
    BuildLobbyRig(scene, nullptr);
}
