/*
 * Builds the codec rows for a running match: surrender, chosen lines, turns, emoji, readiness,
 * start values and the final records. Requests that carry no data have an empty hex text, and
 * refused replies stop after the status byte.
 */
#include "core/protocol/MatchMessages.h"
#include "tests/core/protocol/CodecCase.h"

namespace protocol_test {

std::vector<CodecCase> MatchCases() {
    using namespace protocol;
    // The end-of-game records have no count and take four bytes each, a 2-byte number and two
    // single bytes, so cuts at 0 and 4 are complete lists. The lines of a taken-line reply do have
    // a count. The start notice changes shape with its first byte: 00 has nothing after it, 01 has
    // one signed byte, and 02 has a counted list in which -3 is FD.
    return {
        Case("surrender request", LeaveMatchRequest{}, ""),
        Case("left as the match started",
             LeaveMatchReply{MatchStatus::Accepted, LeaveKind::StartedWithout, 17, 18},
             "01 | 01 | 0011 | 0012"),
        Case("surrender refused", LeaveMatchReply{MatchStatus::Refused, LeaveKind::Left, 0, 0}, "00"),
        Case("line request", LineSelectedRequest{300}, "012C"),
        Case("line taken", LineSelectedReply{MatchStatus::Accepted, 17, 18, 300, {4, 5}},
             "01 | 0011 | 0012 | 012C | 00000002 0004 0005"),
        Case("line refused", LineSelectedReply{MatchStatus::Refused, 0, 0, 0, {}}, "00"),
        Case("game end", GameEndNotice{{{17, 40, 25}, {18, 10, 5}}}, "0011 28 19 | 0012 0A 05", {0, 4}),
        Case("game end without records", GameEndNotice{}, ""),
        Case("time end request", TimeEndRequest{}, ""),
        Case("time end too early", TimeEndReply{TimeEndStatus::TooEarly}, "01"),
        Case("change turn", ChangeTurnNotice{18}, "0012"),
        Case("robot moves first", BotTurnRequest{}, ""),
        Case("emoji request", EmojiRequest{6}, "0006"),
        Case("emoji notice", EmojiNotice{6, 17}, "0006 | 0011"),
        Case("ready", ReadyRequest{}, ""),
        Case("ready reminder", ReadyReminderRequest{}, ""),
        Case("start, every land 1", StartNotice{StartForm::EveryLandOne, {}}, "00"),
        Case("start, one value", StartNotice{StartForm::OneValue, {-2}}, "01 | FE"),
        Case("start, a value per land", StartNotice{StartForm::ValuePerLand, {1, -3, 2}},
             "02 | 00000003 01 FD 02"),
    };
}

}  // namespace protocol_test
