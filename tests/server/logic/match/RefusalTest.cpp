// Requests the match must refuse: lines out of turn, taken or unknown, from outsiders or before the
// start. Each gets status 0 to its sender only, and the match goes on as if it never came.
#include "tests/server/logic/match/MatchPlayKit.h"

namespace server::match_play_test {
namespace {

class RefusalTest : public MatchPlayTest {};

// Each bad line breaks one rule while the rest of the request is good, and the match is then
// played on to show that neither turn nor board changed.
TEST_F(RefusalTest, BadLinesAreRefusedToTheSenderAloneAndLoseNothing) {
    auto first = ConnectPlayer();
    auto second = ConnectPlayer();
    auto outsider = ConnectPlayer();
    BeginMatch({first.get(), second.get()});

    struct Case {
        const char* what;
        Player* sender;
        std::uint16_t line;
    };
    const Case cases[] = {
        {"out of turn", second.get(), 5},
        {"no such line", first.get(), 24},
        {"far beyond the board", first.get(), 65535},
        {"from a player in no match", outsider.get(), 5},
    };
    for (const Case& bad : cases) {
        bad.sender->SendLine(bad.line);
        EXPECT_EQ(ReadStatus(bad.sender->Expect(Tags::Message::G_lineSelected)), 0) << bad.what;
    }

    // Accepted only if it is still the first player's turn after all the refusals.
    first->SendLine(0);
    for (Player* player : {first.get(), second.get()}) {
        // The first thing the others hear is the good line: the refusals went to their senders only.
        const LineMessage line = ReadLine(player->Expect(Tags::Message::G_lineSelected));
        EXPECT_EQ(line.who, first->Id());
        EXPECT_EQ(line.line, 0);
        EXPECT_EQ(line.next, second->Id());
    }
    second->SendLine(0);
    EXPECT_EQ(ReadStatus(second->Expect(Tags::Message::G_lineSelected)), 0) << "a line already taken";
    // The refused line did not cost the second player the turn. The first player's next message is
    // this line, so the refusal never reached them.
    second->SendLine(1);
    EXPECT_EQ(ReadLine(first->Expect(Tags::Message::G_lineSelected)).line, 1);
    EXPECT_EQ(ReadLine(second->Expect(Tags::Message::G_lineSelected)).line, 1);
}

TEST_F(RefusalTest, LinesBeforeTheStartAreRefused) {
    auto first = ConnectPlayer();
    auto second = ConnectPlayer();
    ASSERT_TRUE(StartMatch(Room("SquareBoard_9", {first.get(), second.get()})));
    first->Send(protocol::ReadyRequest{});
    first->SendLine(0);
    // Also shows that one ready player is not enough: a start message would have been read here
    // instead.
    EXPECT_EQ(ReadStatus(first->Expect(Tags::Message::G_lineSelected)), 0);
    second->Send(protocol::ReadyRequest{});
    first->Expect(Tags::Message::G_Start);
    second->Expect(Tags::Message::G_Start);
    // The same line as before the start; it is accepted now, so the early attempt did not mark it
    // as taken.
    first->SendLine(0);
    EXPECT_EQ(ReadLine(second->Expect(Tags::Message::G_lineSelected)).line, 0);
}

// Each room differs from a playable one in a single point, so every refusal has one cause.
TEST_F(RefusalTest, ARoomThatCannotPlayIsRefused) {
    auto first = ConnectPlayer();
    auto second = ConnectPlayer();
    ServerRoom alone = Room("SquareBoard_9", {first.get()});
    EXPECT_FALSE(StartMatch(alone)) << "one player";
    ServerRoom noBoard = Room("SquareBoard_9", {first.get(), second.get()});
    // The field is a position in the shape's list of sizes, and 200 lies far beyond its end.
    noBoard.criteria.boardSize = 200;
    EXPECT_FALSE(StartMatch(noBoard)) << "no such board size";
    ServerRoom noTime = Room("SquareBoard_9", {first.get(), second.get()});
    noTime.criteria.turnSeconds = 0;
    EXPECT_FALSE(StartMatch(noTime)) << "no time to play";
    ServerRoom badValues = Room("SquareBoard_9", {first.get(), second.get()}, {0, 2});
    EXPECT_FALSE(StartMatch(badValues)) << "land values including 0";
    EXPECT_EQ(MatchCount(), 0u);

    // The same two players can start now, so the refused rooms did not leave them tied to a match.
    ASSERT_TRUE(StartMatch(Room("SquareBoard_9", {first.get(), second.get()})));
    ServerRoom again = Room("SquareBoard_9", {first.get(), second.get()});
    // Another room number, so that the players are what the two rooms have in common, not the
    // number.
    again.number = kRoomNumber + 1;
    EXPECT_FALSE(StartMatch(again)) << "players already in a match";
    EXPECT_EQ(MatchCount(), 1u);
}

TEST_F(RefusalTest, ServerAnnouncementsSentByAClientAreIgnored) {
    auto first = ConnectPlayer();
    auto second = ConnectPlayer();
    BeginMatch({first.get(), second.get()});
    first->Send(protocol::GameEndNotice{{{first->Id(), 0, 0}}});
    first->Send(protocol::ChangeTurnNotice{first->Id()});
    first->Send(protocol::StartNotice{protocol::StartForm::OneValue, {1}});
    // Both players hear this line as their next message: the announcements were neither passed on
    // nor answered, and the match did not end.
    first->SendLine(0);
    EXPECT_EQ(ReadLine(second->Expect(Tags::Message::G_lineSelected)).who, first->Id());
    EXPECT_EQ(ReadLine(first->Expect(Tags::Message::G_lineSelected)).who, first->Id());
}

TEST_F(RefusalTest, EmojisGoToEveryPlayerOfTheMatchOnly) {
    auto first = ConnectPlayer();
    auto second = ConnectPlayer();
    auto outsider = ConnectPlayer();
    BeginMatch({first.get(), second.get()});
    // Both emojis have number 7, so the sender's ID is what tells them apart below. The sender
    // gets a copy of their own emoji too.
    outsider->Send(protocol::EmojiRequest{7});
    second->Send(protocol::EmojiRequest{7});
    for (Player* player : {first.get(), second.get()}) {
        const auto emoji = player->Expect(Tags::Message::G_Emoji).As<protocol::EmojiNotice>();
        EXPECT_EQ(emoji.emojiNum, 7);
        EXPECT_EQ(emoji.ID, second->Id());
    }
    // The outsider's line serves as a marker: its refusal arriving first proves that they received
    // no emoji and no answer to their own.
    outsider->SendLine(0);
    EXPECT_EQ(ReadStatus(outsider->Expect(Tags::Message::G_lineSelected)), 0)
        << "and nothing else came first";
}

}  // namespace
}  // namespace server::match_play_test
