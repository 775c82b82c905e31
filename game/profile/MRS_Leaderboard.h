#pragma once
// The lobby's leaderboard: the previous season, all seasons and the current season by total XP,
// with the gifts promised to the first places of the two seasons. It asks the server once per
// lobby visit and shows the stored rankings on later openings; the tutorial fills it with sample
// players instead.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/SpriteHandle.h"
#include "game/lobby/LobbyPanel.h"
#include "game/state/Player.h"
#include "game/state/ServerDates.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine
class AudioMng;
class MessageMngRooms;
class NotificationMng;
class TMPTextSetter;

class MRS_Leaderboard : public LobbyPanel {
public:
    AudioMng* audioMng = nullptr;
    NotificationMng* notificationMng = nullptr;
    MessageMngRooms* messageMngRooms = nullptr;
    engine::SceneObject* mainLeaderboard_Pnl = nullptr;
    TMPTextSetter* LB_txtDate = nullptr;
    std::vector<engine::Image*> mainHeaderBtns;
    // First, second, third and any other place.
    std::vector<engine::SpriteHandle> medalCrownImgs;
    std::vector<engine::SpriteHandle> bgLeaderboardUI;
    std::vector<engine::SpriteHandle> giftSpriteByMsgType;
    // The rows: each has an image, a ProfileIconFrameLvCtrl and a PlayerNameParCtrl below it, and
    // the children "Order_txt", "XP", "MedalCrownImg" and "Gift".
    std::vector<engine::SceneObject*> playersUIList;
    std::vector<Player> LBplayers_PrevSeason;
    std::vector<Player> LBplayers_CurSeason;
    std::vector<Player> LBplayers_AllSeason;
    std::vector<std::uint16_t> leaderboardGiftsPrev;
    std::vector<std::uint16_t> leaderboardGiftsCurr;

    void LeaderboardBtn_Clk();
    void InitializeLeaderboardPnls();
    void LB_msgTopTen(ServerTimePoint dateTime, const std::vector<Player>& players,
                      const std::vector<std::uint16_t>& giftsPrev,
                      const std::vector<std::uint16_t>& giftsCurr);
    void ExecuteToUpdateUI();
    void MainHeaderTitles_Clk(std::string_view btnName);
    void TutorialHelper_MainHeaderTitles_Clk(std::string_view btnName);
    void UpdateMainHeaderSelectionBtnColor(std::string_view nameToSelect);
    std::string GetMainHeaderSelectionName() const;
    void UpdateLeaderboardUIList();
    void BackToMain_Clk();
    void DisableAllPnls() override;
    void TutorialHelper_PrepareTop10Players();

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void PrepareReferences();
    void Play(std::string_view sound);
    void FillRows(const std::vector<Player>& players, const std::vector<std::uint16_t>* gifts);
};
