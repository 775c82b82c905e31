/*
 * Fetches three XP rankings, keeps them in this panel and paints the one whose tab is selected
 * into a fixed set of rows. A ranking reply, real or made up for the tutorial, enters through
 * LB_msgTopTen, which splits it by ID markers and ends in ExecuteToUpdateUI. The selected tab is
 * not held in a variable: it is the header image with full alpha, so the headers have to be
 * recoloured before UpdateLeaderboardUIList reads them back. Later openings skip the request as
 * long as LBplayers_AllSeason has entries.
 */
#include "game/profile/MRS_Leaderboard.h"

#include <chrono>
#include <string>

#include "core/catalog/XP_Levels_Calculator.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/services/Random.h"
#include "engine/ui/Image.h"
#include "game/i18n/LanguagesManager.h"
#include "game/i18n/TMPTextSetter.h"
#include "game/lobby/LobbyServices.h"
#include "game/lobby/MainRoomSceneMng.h"
#include "game/lobby/MessageMngRooms.h"
#include "game/match/PlayerNameParCtrl.h"
#include "game/match/ProfileIconFrameLvCtrl.h"
#include "game/profile/ListMenu.h"
#include "game/profile/ProfileIconsFramesListMenu.h"
#include "game/shell/AudioMng.h"
#include "game/shell/NotificationMng.h"

namespace {

// These are compared with the names of the header objects in the scene, so renaming a tab there
// needs the same change here.
constexpr std::string_view kCurrentTab = "CurrentSeason_Btn";
constexpr std::string_view kAllTab = "AllSeason_Btn";
constexpr std::string_view kPrevTab = "PrevSeason_Btn";

// Pads to two places for the date: 7 gives "07", 12 stays "12".
std::string TwoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

void MRS_Leaderboard::OnCreate() {
    engine::Registry::Instance().Register(*this);
    PrepareReferences();
    LobbyPanel::OnCreate();
}

void MRS_Leaderboard::OnDestroyed() {
    LobbyPanel::OnDestroyed();
    engine::Registry::Instance().Unregister(*this);
}

// Looks up just the pointers that are still null. References already set are kept, and a repeated
// call retries what was not found at creation, which is why InitializeLeaderboardPnls calls it
// again.
void MRS_Leaderboard::PrepareReferences() {
    if (audioMng == nullptr) audioMng = lobby::FindService<AudioMng>(GetEngine());
    if (notificationMng == nullptr) notificationMng = lobby::FindService<NotificationMng>(GetEngine());
    if (messageMngRooms == nullptr) messageMngRooms = lobby::FindRegistered<MessageMngRooms>();
}

void MRS_Leaderboard::Play(std::string_view sound) {
    if (audioMng != nullptr) audioMng->Play(sound);
}

void MRS_Leaderboard::LeaderboardBtn_Clk() {
    Play("Click");
    InitializeLeaderboardPnls();
}

// Opens the panel. The waiting overlay goes up first and comes down in ExecuteToUpdateUI, which
// runs at once for stored rankings and otherwise after LB_msgTopTen has been called with the
// players.
void MRS_Leaderboard::InitializeLeaderboardPnls() {
    PrepareReferences();
    if (notificationMng != nullptr) notificationMng->WaitingUI_SetActive(true, true, 0.9f, "empty");
    MainRoomSceneMng* lobbyMng = Lobby();
    // The request to close panels goes out before ExecuteToUpdateUI activates this one, so that it
    // cannot undo the opening.
    if (lobbyMng != nullptr) lobbyMng->DisableAllPnlsRequest_Event.Invoke();
    if (!LBplayers_AllSeason.empty()) {
        ExecuteToUpdateUI();
        return;
    }
    if (lobbyMng != nullptr && lobbyMng->IsTutorialScene()) {
        TutorialHelper_PrepareTop10Players();
    } else if (messageMngRooms != nullptr) {
        messageMngRooms->s_Leaderboard();
    }
}

// Splits one flat list into three rankings. The order has to be previous season, all seasons,
// current season; the entries of the middle block carry ID 0 and those of the outer blocks a
// nonzero ID. IDs 1, 1, 0, 0, 1 give two players to the previous season, two to all seasons and
// one to the current one. Players are appended, so the three lists are expected to be empty on
// entry.
void MRS_Leaderboard::LB_msgTopTen(ServerTimePoint dateTime, const std::vector<Player>& players,
                                   const std::vector<std::uint16_t>& giftsPrev,
                                   const std::vector<std::uint16_t>& giftsCurr) {
    if (LB_txtDate != nullptr) {
        const LocalDateTime local = ToLocalDateTime(dateTime);
        LB_txtDate->SetText(
            "empty", TwoDigits(local.day) + "-" + TwoDigits(local.month) + "-" + std::to_string(local.year));
    }
    leaderboardGiftsPrev = giftsPrev;
    leaderboardGiftsCurr = giftsCurr;
    std::vector<Player>* inUse = &LBplayers_PrevSeason;
    for (const Player& player : players) {
        // A zero ID switches to all seasons, even for the very first player, which leaves the
        // previous season empty. The next nonzero ID then ends that block and starts the current
        // season.
        if (player.ID == 0 && inUse != &LBplayers_AllSeason) {
            inUse = &LBplayers_AllSeason;
        } else if (player.ID != 0 && inUse == &LBplayers_AllSeason) {
            inUse = &LBplayers_CurSeason;
        }
        inUse->push_back(player);
    }
    ExecuteToUpdateUI();
}

// Opens on the current season whichever tab was shown last. The rows are filled before the panel
// is activated and the overlay removed.
void MRS_Leaderboard::ExecuteToUpdateUI() {
    UpdateMainHeaderSelectionBtnColor(kCurrentTab);
    if (mainLeaderboard_Pnl != nullptr) mainLeaderboard_Pnl->SetActive(true);
    if (notificationMng != nullptr) notificationMng->WaitingUI_SetActive(false, false, 0.9f, "empty");
}

void MRS_Leaderboard::MainHeaderTitles_Clk(std::string_view btnName) {
    Play("Click");
    UpdateMainHeaderSelectionBtnColor(btnName);
}

void MRS_Leaderboard::TutorialHelper_MainHeaderTitles_Clk(std::string_view btnName) {
    MainHeaderTitles_Clk(btnName);
}

void MRS_Leaderboard::UpdateMainHeaderSelectionBtnColor(std::string_view nameToSelect) {
    for (engine::Image* tab : mainHeaderBtns) {
        // Alpha is both the highlight and the stored selection: GetMainHeaderSelectionName looks
        // for alpha 1. A name that matches no tab leaves every tab at 0, and the lookup then
        // returns "Error".
        if (tab != nullptr)
            tab->color = engine::Color(1, 1, 1, tab->Object().name == nameToSelect ? 1.0f : 0.0f);
    }
    UpdateLeaderboardUIList();
}

std::string MRS_Leaderboard::GetMainHeaderSelectionName() const {
    for (engine::Image* tab : mainHeaderBtns) {
        if (tab != nullptr && tab->color.a >= 1.0f) return tab->Object().name;
    }
    return "Error";
}

void MRS_Leaderboard::UpdateLeaderboardUIList() {
    const std::string tab = GetMainHeaderSelectionName();
    if (tab == kCurrentTab) {
        FillRows(LBplayers_CurSeason, &leaderboardGiftsCurr);
    } else if (tab == kAllTab) {
        // All seasons have no gifts; the null list makes FillRows hide the gift object in each
        // row.
        FillRows(LBplayers_AllSeason, nullptr);
    } else if (tab == kPrevTab) {
        FillRows(LBplayers_PrevSeason, &leaderboardGiftsPrev);
    } else if (notificationMng != nullptr) {
        notificationMng->Toast_Initiate(3.0f, "Error", "", true);
    }
}

// Paints players into the rows in the order given; it does not sort, so the list has to arrive
// ordered by XP. Rows beyond the last player are hidden. In `gifts`, element 0 selects the gift
// picture and element n is the amount for rank n, which is why the rank is used as the index
// without subtracting 1.
void MRS_Leaderboard::FillRows(const std::vector<Player>& players, const std::vector<std::uint16_t>* gifts) {
    std::size_t rank = 0;
    std::uint32_t lastScore = 0;
    for (std::size_t i = 0; i < playersUIList.size(); ++i) {
        engine::SceneObject* row = playersUIList[i];
        if (row == nullptr) continue;
        if (i >= players.size()) {
            row->SetActive(false);
            continue;
        }
        const Player& player = players[i];
        // Equal scores share a rank and the next score takes the following number: 900, 900, 700
        // become 1, 1, 2. The test for rank 0 gives the first player rank 1 even with 0 XP, which
        // equals the initial lastScore.
        if (player.totalXP != lastScore || rank == 0) ++rank;
        if (engine::SceneObject* order = row->Find("Order_txt")) {
            if (auto* text = order->GetComponent<TMPTextSetter>())
                text->SetText("empty", std::to_string(rank));
        }
        if (auto* badge = row->GetComponentInChildren<ProfileIconFrameLvCtrl>(true)) {
            badge->UpdateData(XP_Levels_Calculator(player.totalXP).level, player.iconTagValueSelected,
                              player.frameTagValueSelected);
        }
        if (auto* name = row->GetComponentInChildren<PlayerNameParCtrl>(true))
            name->UpdatePlayerName(player.name);
        if (engine::SceneObject* xp = row->Find("XP")) {
            if (auto* text = xp->GetComponentInChildren<TMPTextSetter>(true))
                text->SetText("empty", std::to_string(player.totalXP));
        }
        // Ranks 1 to 3 map to pictures 0 to 2 and later ranks share picture 3. Tied players get
        // the same medal, because this follows the rank and not the row.
        const std::size_t place = rank <= 3 ? rank - 1 : 3;
        if (engine::SceneObject* medal = row->Find("MedalCrownImg")) {
            if (auto* image = medal->GetComponent<engine::Image>();
                image != nullptr && place < medalCrownImgs.size())
                image->sprite = medalCrownImgs[place];
        }
        if (auto* background = row->GetComponent<engine::Image>();
            background != nullptr && place < bgLeaderboardUI.size())
            background->sprite = bgLeaderboardUI[place];
        if (engine::SceneObject* gift = row->Find("Gift")) {
            // With gifts {0, 300, 200, 100}, rank 1 shows "+300" and rank 4 shows nothing, since
            // the list has four elements. An empty list fails this test too, which keeps front()
            // below from being called on it.
            const bool hasGift = gifts != nullptr && rank < gifts->size();
            if (hasGift) {
                if (auto* text = gift->GetComponentInChildren<TMPTextSetter>(true))
                    text->SetText("empty", "+" + std::to_string((*gifts)[rank]));
                const std::uint16_t kind = gifts->front();
                if (auto* image = gift->GetComponentInChildren<engine::Image>(true);
                    image != nullptr && kind < giftSpriteByMsgType.size())
                    image->sprite = giftSpriteByMsgType[kind];
            }
            gift->SetActive(hasGift);
        }
        row->SetActive(true);
        lastScore = player.totalXP;
    }
}

// Leaves for the main panel: closing is requested first, then the header data is refreshed, and
// pnlMain is activated last.
void MRS_Leaderboard::BackToMain_Clk() {
    Play("Click");
    MainRoomSceneMng* lobbyMng = Lobby();
    if (lobbyMng == nullptr) return;
    lobbyMng->DisableAllPnlsRequest_Event.Invoke();
    lobbyMng->UpdateMainHeaderData();
    if (lobbyMng->pnlMain != nullptr) lobbyMng->pnlMain->SetActive(true);
}

void MRS_Leaderboard::DisableAllPnls() {
    if (mainLeaderboard_Pnl != nullptr) mainLeaderboard_Pnl->SetActive(false);
}

// Builds a sample reply of three blocks of ten players and passes it to LB_msgTopTen, so the
// tutorial goes through the same splitting and drawing as a real one.
void MRS_Leaderboard::TutorialHelper_PrepareTop10Players() {
    const std::vector<std::uint16_t> gifts{0, 300, 200, 100};
    const bool arabic = LanguagesManager::Instance().LanguageCurrentTag == 0;
    const std::string baseName = arabic ? "اللاعب" : "Player";
    const auto* listMenu = GetEngine().FindComponentOfType<ListMenu>(true);
    const auto* pictures = GetEngine().FindComponentOfType<ProfileIconsFramesListMenu>(true);
    engine::Random* random = GetEngine().Services().random;
    // Colours 2 to the last line material.
    const int colorsEnd = listMenu != nullptr ? static_cast<int>(listMenu->Materials_Length()) : 17;
    std::vector<Player> players;
    // The markers stand for previous, all and current season, in the order LB_msgTopTen expects.
    for (const std::uint16_t marker : {1, 0, 1}) {
        for (int k = 1; k <= 10; ++k) {
            // Colour 2 is used when there is no random source or when the list has no colour from
            // 2 on, where the range would be empty. The scores next to it run from 1000 for k = 1
            // down to 100 for k = 10, so the ranks are 1 to 10 without ties.
            const auto color = static_cast<std::uint16_t>(
                random != nullptr && colorsEnd > 2 ? random->Range(2, colorsEnd) : 2);
            players.emplace_back(
                marker, baseName + std::to_string(k), color, static_cast<std::uint32_t>(1100 - 100 * k),
                pictures != nullptr ? pictures->TH_GetRandomIconSprite() : engine::SpriteHandle{},
                pictures != nullptr ? pictures->TH_GetRandomFrameSprite() : engine::SpriteHandle{});
        }
    }
    engine::Log::Info(engine::Format("r_Leaderboard: players count = {0}", players.size()));
    LB_msgTopTen(std::chrono::system_clock::now(), players, gifts, gifts);
}
