/*
 * Tests the lobby's main manager: what it shows on opening, its timers, its prompts, the rewarded
 * video and the end-of-game table. What the lobby shows on opening depends on the stored settings
 * and the User values, so tests of the opening set these first and open it afterwards. Trial
 * counters kept in settings decide when a prompt comes up, and tests of them repeat one call many
 * times, closing the popup in between where it would hide the next result. Timers are tested by
 * stepping simulated time to just before and just after the expected moment.
 */
#include <chrono>
#include <string>

#include "engine/ui/Button.h"
#include "game/lobby/GiftCtrl.h"
#include "game/match/CtrlPlayerGameEnd.h"
#include "game/state/PlayerPictures.h"
#include "tests/game/lobby/LobbyFixture.h"

namespace {

class LobbyManager : public LobbyFixture {};

TEST_F(LobbyManager, TheFirstVisitOffersInstructionsOrTutorialAndRemembersIt) {
    OpenLobby();
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(PopupKey(), "InstructionTutorial_Go");
    EXPECT_EQ(PopupLeftKey(), "Instruction");
    EXPECT_EQ(settings.GetInt("Tutorial"), 1);
    // Asked with HasKey because a stored 0 and a missing value differ here: a returning visit
    // stores 0, the first one stores nothing.
    EXPECT_FALSE(settings.HasKey("AdsTrial"));
    EXPECT_TRUE(Lobby().pnlMain->ActiveSelf());
    EXPECT_FALSE(WaitingShown());
    EXPECT_EQ(User::password, "");
}

TEST_F(LobbyManager, TheHeaderShowsThePlayerAndTheLastSignIn) {
    // Set before the lobby opens, as it fills the header while opening. An experience of 285 is
    // expected to read as level 7 with 30/60 on the bar.
    User::name = "Layla";
    User::coins = 1200;
    User::xp_lv.UpdateCurrentLevelXP(285);
    OpenReturningLobby();
    EXPECT_EQ(TextOf(*Lobby().playerNameParCtrl->playerName_txt), "Layla");
    EXPECT_EQ(TextOf(*Lobby().coinBar->txt), "1200");
    EXPECT_EQ(TextOf(*Lobby().xpBar->txt), "30/60");
    EXPECT_EQ(TextOf(*Lobby().profileIconFrameLvCtrl->lv_txt), "7");
    EXPECT_EQ(Lobby().lastLoginDate_txt->GetKeyName(), "Last_Updated_On");

    const ServerTimePoint when = *ParseServerDate("2026-03-05 07:09:00");
    // Converted with the machine's own time zone, so the expected text follows wherever the test
    // runs.
    const LocalDateTime local = ToLocalDateTime(when);
    char date[16];
    std::snprintf(date, sizeof date, "%02d-%02d-%04d", local.day, local.month, local.year);
    // Minutes are padded to two digits and the hour is not. On a machine set to UTC the expected
    // text is 05-03-2026_7:09.
    char minutes[4];
    std::snprintf(minutes, sizeof minutes, "%02d", local.minute);
    // One text in both languages (an Arabic line reorders it itself).
    EXPECT_EQ(MainRoomSceneMng::LastLoginText(when),
              std::string(date) + "_" + std::to_string(local.hour) + ":" + minutes);
}

TEST_F(LobbyManager, TheOnlineCountersAreAskedForEveryFiveSecondsOfRealTime) {
    OpenReturningLobby();
    EXPECT_EQ(CountSent(23), 1u);
    // With the time scale at 0 game time stands still, yet the requests must keep coming: one on
    // opening, a second after 5 s, and two more in the next 10 s.
    E().Time().SetTimeScale(0.0f);
    H().StepSeconds(5.0, kFrame);
    EXPECT_EQ(CountSent(23), 2u);
    H().StepSeconds(10.0, kFrame);
    EXPECT_EQ(CountSent(23), 4u);
    Lobby().OD_msgOnlineData(12, 3);
    EXPECT_EQ(Lobby().M_txtOnlinePlayers->GetKeyName(), "OnlinePlayers");
    // Looks for the number after the colon alone, so the wording of the label can change freely.
    EXPECT_NE(TextOf(*Lobby().M_txtOnlinePlayers).find(":12"), std::string::npos);
    EXPECT_NE(TextOf(*Lobby().M_txtOnlineRooms).find(":3"), std::string::npos);
}

TEST_F(LobbyManager, RandomJoinPausesItsButtonForFiveSeconds) {
    OpenReturningLobby();
    Click(std::string(kMain) + "CenterMainMenu_Holder/btnRandomRoom");
    auto* button =
        Object(std::string(kMain) + "CenterMainMenu_Holder/btnRandomRoom").GetComponent<engine::Button>();
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(CountSent(14), 1u);
    // Click has already run a frame of 0.1 s, so this check falls at about 4.9 s and the next at
    // about 5.3 s, on either side of the five-second pause.
    H().StepSeconds(4.8, kFrame);
    EXPECT_FALSE(button->interactable);
    H().StepSeconds(0.4, kFrame);
    EXPECT_TRUE(button->interactable);
}

TEST_F(LobbyManager, RandomJoinFailuresSuggestANewRoomEveryThirdTimeAfterTheFirst) {
    OpenReturningLobby();
    std::vector<int> suggestedAt;
    for (int failure = 1; failure <= 10; ++failure) {
        // Closed before each failure, so that a popup seen below belongs to this failure and not
        // to an earlier one.
        ClosePopup();
        Lobby().MsgRandomRoomJoinError(0);
        EXPECT_EQ(ToastKey(), "Fail_Join_Game");
        if (PopupShown() && PopupKey() == "RandomRoom_Fail") suggestedAt.push_back(failure);
    }
    // With nothing stored the first suggestion takes four failures, and from then on three are
    // enough. The next test starts with 2 stored and gets the suggestion on its first failure.
    EXPECT_EQ(suggestedAt, (std::vector<int>{4, 7, 10}));
    // Code 1, all rooms full, has its own toast and must leave the counter as it was.
    const int stored = settings.GetInt("RandomRoomTrial");
    ClosePopup();
    Lobby().MsgRandomRoomJoinError(1);
    EXPECT_EQ(ToastKey(), "All_Game_Full");
    EXPECT_EQ(settings.GetInt("RandomRoomTrial"), stored);
    EXPECT_FALSE(PopupShown());
}

TEST_F(LobbyManager, TheSuggestedNewRoomOpensTheNewRoomCriteria) {
    settings.SetInt("RandomRoomTrial", 2);
    OpenReturningLobby();
    Lobby().MsgRandomRoomJoinError(0);
    ASSERT_EQ(PopupKey(), "RandomRoom_Fail");
    // Pressed through the input, so the popup's own button has to carry the action. The popup
    // belongs to the persistent managers and not to the lobby scene, hence the different path.
    Click("Persistent/PersistentManagers/NotificationMng/PopupPnl/Box/Btn1");
    H().Step(3, kFrame);
    EXPECT_TRUE(Criteria().RC_RoomCriteriaPnl->ActiveSelf());
    EXPECT_EQ(Criteria().RC_SideTitle->GetKeyName(), "New_Room");
}

TEST_F(LobbyManager, TheAdsOfferComesFromTheSeventhVisitWithAQuarterChance) {
    // The first visit after the first-visit offer stores 0 without an offer.
    OpenReturningLobby();
    EXPECT_EQ(settings.GetInt("AdsTrial"), 0);
    EXPECT_FALSE(PopupShown());
    // The same seed draws the same numbers as the manager will.
    random.Seed(77);
    engine::Random replay{77};
    int count = 0;
    std::vector<int> expectedOffers;
    std::vector<int> offers;
    for (int visit = 2; visit <= 40; ++visit) {
        SCOPED_TRACE(visit);
        ++count;
        // The draw comes second in the condition, so below seven visits no number is used up.
        // Draws of 0 to 24 make the offer, and the count then starts over.
        if (count >= 7 && replay.Range(0, 100) <= 24) {
            expectedOffers.push_back(visit);
            count = 0;
        }
        ClosePopup();
        Lobby().CheckAdsTrial();
        if (PopupShown() && PopupKey() == "Ads_Ask") offers.push_back(visit);
        EXPECT_EQ(settings.GetInt("AdsTrial"), count);
    }
    EXPECT_EQ(offers, expectedOffers);
    // Without this, two empty lists would count as equal, and front below would have nothing to
    // read.
    ASSERT_FALSE(offers.empty());
    // Visit 2 brings the count to 1, so visit 8 is the first to reach 7.
    EXPECT_GE(offers.front(), 8);
}

TEST_F(LobbyManager, TheRewardedVideoWaitsAMinuteAfterTheLastOne) {
    OpenReturningLobby();
    const auto last = std::chrono::system_clock::now();
    User::lastAdsShown = last;
    struct Row {
        int secondsLater;
        const char* key;
        const char* extra;
    };
    // The remaining wait is 60 minus the seconds passed: 20 gives 40, and 59 gives 1. At -30 the
    // last video lies in the future, 90 s remain, and the text changes to whole minutes, here 1.
    const Row rows[] = {
        {20, "Seconds_Left", "40 ##"}, {59, "Seconds_Left", "1 ##"}, {-30, "Minutes_Left", "1 ##"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.secondsLater);
        // The manager's clock is replaced, so the waiting time doesn't depend on how fast the test
        // runs.
        Lobby().now = [&] { return last + std::chrono::seconds(row.secondsLater); };
        Lobby().ClickAdsBtn();
        EXPECT_EQ(PopupKey(), "Ads_Wait");
        EXPECT_EQ(PopupLeftKey(), row.key);
        EXPECT_EQ(Notifications().popup_txtBtn1->keyNameCompineExtraText.value_or(""), row.extra);
        ClosePopup();
    }
    Lobby().now = [&] { return last + std::chrono::seconds(61); };
    Lobby().ClickAdsBtn();
    EXPECT_EQ(PopupKey(), "Ads_Explain");
    // No video to show: the error popup.
    Click("Persistent/PersistentManagers/NotificationMng/PopupPnl/Box/Btn1");
    EXPECT_EQ(PopupKey(), "Ads_Error");
    ClosePopup();

    H().Platform().FakeAds().SetRewardedVideoAvailable(true);
    // The button follows the availability of a video, and a frame has to pass before it does.
    H().Step(1, kFrame);
    EXPECT_TRUE(Lobby().adsBtn->interactable);
    // No outcome is set on the fake network here; its default one has to lead to the credit
    // request.
    Lobby().ClickAdsContinue();
    H().Step(3, kFrame);
    EXPECT_EQ(CountSent(22), 1u);
}

TEST_F(LobbyManager, RateTrialZeroNeverAsksAgain) {
    // A stored 0 switches the prompt off for good, so a hundred calls must neither show it nor
    // move the value.
    settings.SetInt("RateTrial", 0);
    OpenReturningLobby();
    for (int i = 0; i < 100; ++i) Lobby().CheckRateTrial();
    EXPECT_EQ(settings.GetInt("RateTrial"), 0);
    EXPECT_FALSE(Lobby().pnlRateUs->ActiveSelf());
}

TEST_F(LobbyManager, TheRatingPromptComesAfterFifteenReturnsAndRateNowEndsIt) {
    OpenReturningLobby();
    int shownAt = 0;
    for (int i = 1; i <= 200 && shownAt == 0; ++i) {
        Lobby().CheckRateTrial();
        if (Lobby().pnlRateUs->ActiveSelf()) shownAt = i;
    }
    // A shownAt of 0 means the prompt did not come within 200 calls, and this check fails then
    // too.
    ASSERT_GE(shownAt, 14);
    // Showing the prompt puts the counter back to 1 and not to 0, since 0 would stop it from
    // coming again. Rating does store 0.
    EXPECT_EQ(settings.GetInt("RateTrial"), 1);
    Lobby().RUs_clkRateAppNow();
    EXPECT_FALSE(Lobby().pnlRateUs->ActiveSelf());
    EXPECT_EQ(settings.GetInt("RateTrial"), 0);
    EXPECT_EQ(H().Platform().FakeUrls().Opened().size(), 1u);
}

TEST_F(LobbyManager, TheGameEndOrdersByLandsKeepingTiesInTheRoomsOrder) {
    settings.SetInt("Tutorial", 1);
    const PlayerPictures& pictures = PlayerPictures::Current();
    struct Seat {
        std::uint16_t id;
        const char* name;
        std::int16_t lands;
        std::uint16_t xp;
        std::uint8_t coins;
    };
    // Ali and Noor tie on 3 lands, but Noor has more experience and coins. Ordering by either of
    // those would swap them, so Ali in second place shows that the room's order decides a tie.
    const Seat seats[] = {
        {4, "Ali", 3, 20, 5}, {0, "Me", 7, 40, 15}, {9, "Noor", 3, 21, 6}, {2, "Sami", -2, 2, 1}};
    for (const Seat& seat : seats) {
        // Add returns the stored player, so the scores are written to the list itself. They must
        // be there before the lobby opens, as they make it show the end of the game.
        Player& player = User::playersList.Add(
            Player(seat.id, seat.name, 2, 0, pictures.IconPicture(0), pictures.FramePicture(0)));
        player.scoreInRoom = seat.lands;
        player.gameEndScore = seat.xp;
        player.gameEndCoins = seat.coins;
    }
    User::room = Room(5, 0, 0, 4, 4, 0, 0, "Me", 30, -2, 3);
    OpenLobby();
    EXPECT_TRUE(Lobby().pnlGameEnd->ActiveSelf());
    EXPECT_FALSE(Lobby().gameEnd_RematchBtn->Object().ActiveSelf());
    EXPECT_EQ(H().Platform().FakeAudio().PlayCount("Win"), 1);
    const struct {
        const char* name;
        const char* rank;
        const char* lands;
        const char* coins;
        const char* xp;
    } expected[] = {{"Me", "1", "7", "+15", "+40"},
                    {"Ali", "2", "3", "+5", "+20"},
                    {"Noor", "3", "3", "+6", "+21"},
                    {"Sami", "4", "-2", "+1", "+2"}};
    // An ASSERT, because the loop reads four children. Tied players still get different ranks,
    // coins and experience carry a plus sign, and lands are shown without one.
    ASSERT_EQ(Lobby().gameEndUIHolder->ChildCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].name);
        auto* row = Lobby().gameEndUIHolder->Child(i).GetComponent<CtrlPlayerGameEnd>();
        EXPECT_EQ(TextOf(*row->playerNameParCtrl->playerName_txt), expected[i].name);
        EXPECT_EQ(TextOf(*row->txtRank), expected[i].rank);
        EXPECT_EQ(TextOf(*row->txtLandsGain), expected[i].lands);
        EXPECT_EQ(TextOf(*row->txtCoinsGain), expected[i].coins);
        EXPECT_EQ(TextOf(*row->txtXPGain), expected[i].xp);
    }
    // The rows keep the figures as text, while the players' own scores are back at 0 once the
    // table is shown.
    for (const Player& player : User::playersList) {
        EXPECT_EQ(player.scoreInRoom, 0);
        EXPECT_EQ(player.gameEndScore, 0);
        EXPECT_EQ(player.gameEndCoins, 0);
    }
    // The player is still in the room, so Back leads to the room's panel. The emptied table is
    // checked a frame later.
    Lobby().GE_clickBack();
    H().Step(1, kFrame);
    EXPECT_EQ(Lobby().gameEndUIHolder->ChildCount(), 0u);
    EXPECT_TRUE(Joined().RoomMainJoined_Pnl->ActiveSelf());
}

TEST_F(LobbyManager, AGameEndAgainstTheRobotOffersARematchAndBackAsksToLeave) {
    settings.SetInt("Tutorial", 1);
    const PlayerPictures& pictures = PlayerPictures::Current();
    User::playersList.Add(Player(0, "Me", 2, 0, pictures.IconPicture(0), pictures.FramePicture(0)))
        .scoreInRoom = 1;
    User::playersList
        .Add(Player(1, "Expert_PC", 3, 0, pictures.RobotIconPicture("Expert_PC"), pictures.FramePicture(0)))
        .scoreInRoom = 5;
    // The sixth value, status 2, marks a match against the robot; the previous test has 0 there
    // and gets no rematch button.
    User::room = Room(5, 0, 0, 2, 2, 2, 0, "Me", 30, -2, 3);
    User::gameBotLevel = 2;
    OpenLobby();
    EXPECT_TRUE(Lobby().gameEnd_RematchBtn->Object().ActiveSelf());
    EXPECT_EQ(H().Platform().FakeAudio().PlayCount("Loose"), 1);
    Lobby().GE_clickRematch();
    EXPECT_EQ(CountSent(34), 1u);
    // Against the robot Back asks about leaving instead of returning to the room's panel.
    Lobby().GE_clickBack();
    EXPECT_EQ(PopupKey(), "Leave_Room_Popup");
}

TEST_F(LobbyManager, RoomCreationErrorsTellAdsPointsApart) {
    OpenReturningLobby();
    Lobby().RC_ErrorCreatingNewRoom(6);
    EXPECT_EQ(PopupKey(), "AdsPoint_NotEnough");
    EXPECT_EQ(PopupLeftKey(), "Ads_Show");
    ClosePopup();
    // Other codes than 6 get a general toast with the code added to its text, here 2.
    Lobby().RC_ErrorCreatingNewRoom(2);
    EXPECT_EQ(ToastKey(), "Fail_New_Game");
    EXPECT_EQ(Notifications().toastTxt->keyNameCompineExtraText.value_or(""), "##:'2'");
}

TEST_F(LobbyManager, AnEveryPanelFollowsTheCloseAllEvent) {
    OpenReturningLobby();
    // The panels are switched on directly, without their own opening steps, so the test depends on
    // nothing but the closing.
    Criteria().RC_RoomCriteriaPnl->SetActive(true);
    Chooser().boardShapeSize_Pnl->SetActive(true);
    Joined().RoomMainJoined_Pnl->SetActive(true);
    List().RLJ_RoomList_JoinRoom_Pnl->SetActive(true);
    Lobby().pnlGift->SetActive(true);
    Lobby().DisableAllPnls_ShowMainPnl(true);
    EXPECT_FALSE(Criteria().RC_RoomCriteriaPnl->ActiveSelf());
    EXPECT_FALSE(Chooser().boardShapeSize_Pnl->ActiveSelf());
    EXPECT_FALSE(Joined().RoomMainJoined_Pnl->ActiveSelf());
    EXPECT_FALSE(List().RLJ_RoomList_JoinRoom_Pnl->ActiveSelf());
    EXPECT_FALSE(Lobby().pnlGift->ActiveSelf());
    EXPECT_TRUE(Lobby().pnlMain->ActiveSelf());
}

TEST_F(LobbyManager, TheRewardAnimationPlaysInTwoAndAHalfSecondsThenRefreshesTheCoins) {
    OpenReturningLobby();
    // Changed after the lobby has opened, so the coin bar still shows 0 and can be seen to wait
    // for the end of the animation.
    User::coins = 150;
    Lobby().AdsFinish_msg(50);
    EXPECT_EQ(TextOf(*Lobby().adsAnim_txtCoins), "50");
    // The speed stretches or shortens the clip to 2.5 s: a clip of 5 s would run at speed 2. The
    // 2.7 s stepped below go just past its end.
    EXPECT_FLOAT_EQ(Lobby().EndPnlAnim->speed, Lobby().EndPnlAnim->FirstClipLength() / 2.5f);
    EXPECT_EQ(TextOf(*Lobby().coinBar->txt), "0");
    H().StepSeconds(2.7, kFrame);
    EXPECT_EQ(TextOf(*Lobby().coinBar->txt), "150");
    EXPECT_FALSE(Lobby().EndPnlAnim->Object().ActiveSelf());
}

}  // namespace
