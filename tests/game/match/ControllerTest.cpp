// The match controller on the stepped clock: ready reminders, the countdown, the turn timer and its
// clocks, time-end claims, surrender.
#include <string>

#include "engine/scene3d/Camera.h"
#include "engine/ui/Slider.h"
#include "game/match/GamePlayerCardCtrl.h"
#include "tests/game/match/MatchFixture.h"

namespace {

class Controller : public MatchFixture {
protected:
    // The timer label has two forms: under the key "empty" the number is in the extra text,
    // otherwise the key itself is the message, such as "Click_Skip".
    std::string TimerShows() {
        const TMPTextSetter* text = Game()->timerText;
        return text->GetKeyName() == "empty" ? text->keyNameCompineExtraText.value_or("")
                                             : text->GetKeyName();
    }
};

TEST_F(Controller, ReadyRemindersAtThirtyAndThirtyFiveSecondsForTheLeader) {
    struct Case {
        const char* name;
        bool leader;
        double startAt;  // 0: no start
        std::size_t reminders;
    };
    // The match start cuts off the reminders still to come. Started at 20 s, the leader sends
    // none; started at 32 s, the one from 30 s stays counted and the one at 35 s never follows.
    // Another player sends one within the 40 s.
    for (const Case row :
         {Case{"leader", true, 0, 2}, Case{"another player", false, 0, 1},
          Case{"leader, started at 20 s", true, 20, 0}, Case{"leader, started at 32 s", true, 32, 1}}) {
        SCOPED_TRACE(row.name);
        // Each row needs a new server, because CountTag counts everything the current one has
        // recorded.
        Start({720, 1280});
        MakeRoom(2, 0, 30, row.leader);
        EnterBoard("SquareBoard_9");
        EXPECT_EQ(Requests(1).front().tag, TagValue(Tags::Message::G_Ready));
        if (row.startAt > 0) {
            H().StepSeconds(row.startAt, 0.1);
            StartMatchAllWorth(1);
        }
        // The rest of the 40 s is stepped in every row. Rows with a start run about 4.1 s longer
        // because of the countdown, so a reminder that was not cancelled would have shown up.
        H().StepSeconds(40.0 - row.startAt, 0.1);
        EXPECT_EQ(CountTag(Tags::Message::G_ReadyReminder), row.reminders);
    }
}

TEST_F(Controller, LeaderRemindsFirstAtThirtySeconds) {
    MakeRoom(2, 0, 30, true);
    EnterBoard("SquareBoard_9");
    // The steps close in on each reminder: none after 29.8 s, one after 30.2 s, still one after
    // 34.9 s and two after 35.3 s.
    H().StepSeconds(29.8, 0.1);
    EXPECT_EQ(CountTag(Tags::Message::G_ReadyReminder), 0u);
    H().StepSeconds(0.4, 0.1);
    EXPECT_EQ(CountTag(Tags::Message::G_ReadyReminder), 1u);
    H().StepSeconds(4.7, 0.1);
    EXPECT_EQ(CountTag(Tags::Message::G_ReadyReminder), 1u);
    H().StepSeconds(0.4, 0.1);
    EXPECT_EQ(CountTag(Tags::Message::G_ReadyReminder), 2u);
}

TEST_F(Controller, CountdownShowsThreeTwoOneThenTheBoard) {
    MakeRoom(1);
    EnterBoard("SquareBoard_9");
    // The notice is delivered directly because StartMatch would step past the whole countdown.
    Deliver(protocol::StartNotice{protocol::StartForm::EveryLandOne, {}});
    const TMPTextSetter* go = Game()->goText->GetComponent<TMPTextSetter>();
    // Each text is checked before its second is stepped, so "3" must be there as soon as the
    // notice arrives.
    for (const char* shown : {"3", "2", "1"}) {
        SCOPED_TRACE(shown);
        EXPECT_EQ(go->keyNameCompineExtraText.value_or(""), shown);
        EXPECT_FALSE(Game()->board->ActiveSelf());
        H().StepSeconds(1.0, 0.1);
    }
    EXPECT_EQ(go->GetKeyName(), "Start");
    // One alert each for 3, 2, 1 and "Start".
    EXPECT_EQ(Played("Alert"), 4u);
    H().StepSeconds(1.0, 0.1);
    EXPECT_TRUE(Game()->board->ActiveSelf());
    EXPECT_FALSE(Game()->goText->ActiveSelf());
    // The turn timer begins with the board, at the room's 30 s; the tolerance allows for frames
    // already run.
    EXPECT_NEAR(Game()->timer, 30.0f, 0.2f);
}

TEST_F(Controller, TheClocksFollowTheLocalPlayersTurn) {
    MakeRoom(1, 0, 30);
    EnterBoard("SquareBoard_9");
    StartMatchAllWorth(1);
    auto& audio = H().Platform().FakeAudio();
    EXPECT_TRUE(audio.IsClipPlaying("Clock_slow"));
    EXPECT_FALSE(audio.IsClipPlaying("Clock_fast"));
    // The turn is about 0.1 s old when StartMatchAllWorth returns. The slow clock still runs about
    // 18.6 s into the 30 s turn, the fast one has taken over by 19.2 s, and after 30.2 s both are
    // silent.
    H().StepSeconds(18.5, 0.1);
    EXPECT_TRUE(audio.IsClipPlaying("Clock_slow"));
    H().StepSeconds(0.6, 0.1);
    EXPECT_FALSE(audio.IsClipPlaying("Clock_slow"));
    EXPECT_TRUE(audio.IsClipPlaying("Clock_fast"));
    H().StepSeconds(11.0, 0.1);
    EXPECT_FALSE(audio.IsClipPlaying("Clock_fast"));
    EXPECT_EQ(TimerShows(), "0");

    TurnArrives(Other(1));
    // In the local player's turn 25 s would be well into the fast clock, so silence here comes
    // from whose turn it is.
    H().StepSeconds(25.0, 0.1);
    EXPECT_FALSE(audio.IsClipPlaying("Clock_slow"));
    EXPECT_FALSE(audio.IsClipPlaying("Clock_fast"));
}

TEST_F(Controller, AtZeroOnAnotherTurnTheTimerOffersTheSkip) {
    MakeRoom(1, 0, 10);
    EnterBoard("SquareBoard_9");
    StartMatchAllWorth(1);
    TurnArrives(Other(1));
    H().StepSeconds(5.0, 0.1);
    // Half way through the 10 s turn a click only explains the wait and sends nothing.
    Game()->TimerClicked();
    EXPECT_EQ(ToastKey(), "Time_Wait");
    EXPECT_EQ(CountTag(Tags::Message::G_TimeEnd), 0u);
    // 10.2 s in all takes the timer past zero, and the same click now sends the claim.
    H().StepSeconds(5.2, 0.1);
    EXPECT_EQ(TimerShows(), "Click_Skip");
    Game()->TimerClicked();
    // The first request is the G_Ready sent on entering the board, so the claim is the second.
    EXPECT_EQ(Requests(2).back().tag, TagValue(Tags::Message::G_TimeEnd));
    // Nobody claims for the others outside robot games.
    H().StepSeconds(6.0, 0.1);
    EXPECT_EQ(CountTag(Tags::Message::G_TimeEnd), 1u);
}

TEST_F(Controller, InARobotGameTheTimeEndIsClaimedOneToFiveSecondsLater) {
    // The delay is random, so it is tried four times. Start does not reseed the fixture's
    // generator, and each round goes on along its sequence.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        Start({720, 1280});
        MakeRoom(1, 2, 5);
        EnterBoard("SquareBoard_9");
        StartMatchAllWorth(1);
        H().StepSeconds(5.0, 0.1);
        double waited = 0;
        // The 7 s limit ends the loop when no claim comes, and the count below then fails.
        // CountTag waits in real time only, so it does not add to the stepped delay.
        while (CountTag(Tags::Message::G_TimeEnd) == 0 && waited < 7.0) {
            H().StepSeconds(0.5, 0.1);
            waited += 0.5;
        }
        EXPECT_GE(waited, 1.0);
        // Sampling every half second can notice a claim up to 0.5 s late, so a 5 s delay may read
        // as 5.5.
        EXPECT_LE(waited, 5.5);
        EXPECT_EQ(CountTag(Tags::Message::G_TimeEnd), 1u);
    }
}

TEST_F(Controller, ARobotGameClaimIsCancelledByALineSent) {
    MakeRoom(1, 2, 5);
    EnterBoard("SquareBoard_9");
    StartMatchAllWorth(1);
    H().StepSeconds(5.1, 0.1);
    // Setting the selection beforehand makes the single click below act as the second tap, the one
    // that sends the line.
    Game()->LineSelected = Game()->linesList[2];
    Game()->click(
        glm::vec2(Game()->mainCamera->WorldToScreenPoint(Game()->linesList[2]->transform.Position())));
    // 6 s is longer than the longest claim delay, so a claim still pending would have been sent by
    // now.
    H().StepSeconds(6.0, 0.1);
    EXPECT_EQ(CountTag(Tags::Message::G_TimeEnd), 0u);
    EXPECT_EQ(CountTag(Tags::Message::G_lineSelected), 1u);
}

TEST_F(Controller, SurrenderAsksThenSendsAndWaitsForTheServer) {
    MakeRoom(1);
    EnterBoard("SquareBoard_9");
    StartMatchAllWorth(1);
    Game()->Clk_ShowSurrender();
    EXPECT_FALSE(Game()->board->ActiveSelf());
    EXPECT_EQ(Notifications().popup_txtMsg->GetKeyName(), "Surrender_Menu");
    Notifications().Popup_Btnclicked();
    // Answering no brings the board back, so the second request to surrender starts from the same
    // state as the first.
    Game()->Clk_SerrenderNo();
    EXPECT_TRUE(Game()->board->ActiveSelf());
    Game()->Clk_ShowSurrender();
    Game()->Clk_SurrenderYes();
    EXPECT_EQ(Requests(2).back().tag, TagValue(Tags::Message::G_leaveRoom));
    // Saying yes only sends the request; room, players and scene stay until the reply arrives.
    EXPECT_EQ(E().ActiveScene().Name(), "SquareBoard_9");
    Deliver(
        protocol::LeaveMatchReply{protocol::MatchStatus::Accepted, protocol::LeaveKind::Left, me, Other(1)});
    EXPECT_EQ(User::room.ID, 0);
    EXPECT_TRUE(User::playersList.empty());
    EXPECT_EQ(ScenesManager::next_Current_SceneTag,
              static_cast<std::uint8_t>(ScenesManager::SceneTags::MainRoomScene));
}

TEST_F(Controller, TheRotationSpeedIsStoredOnSolidBoardsOnly) {
    settings.SetFloat(GameCntrl::kRotationSpeedKey, 1.6f);
    MakeRoom(1);
    EnterBoard("SquareBoard_9");
    // The stored 1.6 is not applied to a flat board, which keeps 1.0.
    EXPECT_FLOAT_EQ(Game()->boardRotationSpeed_TurnPerFullSwipe, 1.0f);
    EnterBoard("CubeBoard_54");
    EXPECT_FLOAT_EQ(Game()->boardRotationSpeed_TurnPerFullSwipe, 1.6f);
    EXPECT_FLOAT_EQ(Game()->rotationSpeedSlider->Value(), 1.6f);
    Game()->rotationSpeedSlider->SetValue(0.5f);
    // Moving on to another board gives the cube board its chance to store the slider's value. The
    // test does not tell whether it is written when the slider moves or when the board is left.
    EnterBoard("SquareBoard_25");
    // The 0.0 default makes a missing key fail instead of passing as 0.5.
    EXPECT_FLOAT_EQ(settings.GetFloat(GameCntrl::kRotationSpeedKey, 0.0f), 0.5f);
}

}  // namespace
