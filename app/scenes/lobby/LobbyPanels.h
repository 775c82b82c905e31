#pragma once
// The lobby scene's panels, one builder per panel, each binding its widgets to the lobby's
// components.
namespace engine {
class SceneObject;
}
class GiftCtrl;
class MainRoomSceneMng;
class MessageMngRooms;
class MRS_BoardShapeSizeCtrl;
class MRS_RoomCriteriaCtrl;
class MRS_RoomMainJoined;
class MRS_RoomSearchListJoin;
class MRS_Leaderboard;
class MRS_ProfilePnl;
class MRS_Shop;

struct LobbyComponents {
    MainRoomSceneMng& lobby;
    MessageMngRooms& messages;
    MRS_RoomCriteriaCtrl& criteria;
    MRS_BoardShapeSizeCtrl& chooser;
    MRS_RoomMainJoined& joined;
    MRS_RoomSearchListJoin& list;
};

void BuildLobbyMainPanel(engine::SceneObject& canvas, LobbyComponents& lobby);
void BuildCriteriaPanel(engine::SceneObject& canvas, LobbyComponents& lobby);
void BuildBoardChooserPanel(engine::SceneObject& canvas, LobbyComponents& lobby);
void BuildJoinedRoomPanel(engine::SceneObject& canvas, LobbyComponents& lobby);
void BuildRoomListPanel(engine::SceneObject& canvas, LobbyComponents& lobby);
// The gifts grid; the gift button itself is on the main panel.
void BuildGiftPanel(engine::SceneObject& canvas, LobbyComponents& lobby, GiftCtrl& gifts);
// The game-end results, the rating prompt and the reward animation.
void BuildGameEndPanels(engine::SceneObject& canvas, LobbyComponents& lobby);
// The shop with its tabs, item pages and the purchase confirmation.
void BuildShopPanel(engine::SceneObject& canvas, LobbyComponents& lobby, MRS_Shop& shop);
// The profile card with the favourite colours, the owned colours and the icons and frames.
void BuildProfilePanel(engine::SceneObject& canvas, LobbyComponents& lobby, MRS_ProfilePnl& profile);
// The three season rankings with their gifts.
void BuildLeaderboardPanel(engine::SceneObject& canvas, LobbyComponents& lobby, MRS_Leaderboard& board);
