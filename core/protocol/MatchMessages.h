#pragma once
// The in-match messages (tags 24 to 33): the players' requests and the server's replies and
// notices, fields in wire order. Fields after a status or form byte travel only with the value that
// names them; game-end records repeat up to the end. Read throws wire::EndOfDataError when short.
#include <cstdint>
#include <vector>

#include "core/net/wire/MessageReader.h"
#include "core/net/wire/MessageWriter.h"
#include "core/net/wire/Tags.h"
#include "core/protocol/Codec.h"

namespace protocol {

// ---- Status bytes ----
// Tags 24 and 25.
enum class MatchStatus : std::uint8_t { Refused = 0, Accepted = 1 };
// Tag 24: left of one's own will or by a lost connection, or because the match started without them.
enum class LeaveKind : std::uint8_t { Left = 0, StartedWithout = 1 };
// Tag 27, every one a refused claim: from someone who plays no match, while the turn's time is not
// up yet, while no turn is running (before the start, after the end).
enum class TimeEndStatus : std::uint8_t { NotPlaying = 0, TooEarly = 1, NoTurn = 2 };
// Tag 33: how the land values travel.
enum class StartForm : std::uint8_t { EveryLandOne = 0, OneValue = 1, ValuePerLand = 2 };

// ---- Tag 24: surrender, or someone left ----
using LeaveMatchRequest = EmptyPayload<Tags::Message::G_leaveRoom>;
struct LeaveMatchReply {
    static constexpr Tags::Message kTag = Tags::Message::G_leaveRoom;
    MatchStatus status = MatchStatus::Refused;
    // Accepted only:
    LeaveKind kind = LeaveKind::Left;
    std::uint16_t removedPlayerID = 0;
    std::uint16_t newRoomLeaderID = 0;
    bool operator==(const LeaveMatchReply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 25: a line drawn ----
struct LineSelectedRequest {
    static constexpr Tags::Message kTag = Tags::Message::G_lineSelected;
    std::uint16_t lineNum = 0;
    bool operator==(const LineSelectedRequest&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};
struct LineSelectedReply {
    static constexpr Tags::Message kTag = Tags::Message::G_lineSelected;
    MatchStatus status = MatchStatus::Refused;
    // Accepted only:
    std::uint16_t whoSelectID = 0;
    std::uint16_t whosTurnID = 0;  // the next turn
    std::uint16_t selectedLine = 0;
    std::vector<std::uint16_t> selectedLands{};  // the lands the line closed
    bool operator==(const LineSelectedReply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 26: the match is over ----
struct GameEndRecord {
    std::uint16_t ID = 0;
    std::uint8_t experience = 0;  // what the player's total XP grows by
    std::uint8_t coins = 0;
    bool operator==(const GameEndRecord&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};
struct GameEndNotice {
    static constexpr Tags::Message kTag = Tags::Message::G_gameEnd;
    std::vector<GameEndRecord> records{};  // up to the end
    bool operator==(const GameEndNotice&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 27: the turn's time is up ----
using TimeEndRequest = EmptyPayload<Tags::Message::G_TimeEnd>;
struct TimeEndReply {
    static constexpr Tags::Message kTag = Tags::Message::G_TimeEnd;
    TimeEndStatus status = TimeEndStatus::NotPlaying;
    bool operator==(const TimeEndReply&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 28: the turn passes ----
struct ChangeTurnNotice {
    static constexpr Tags::Message kTag = Tags::Message::G_ChangeTurn;
    std::uint16_t whosTurnID = 0;
    bool operator==(const ChangeTurnNotice&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tags 29, 31 and 32: the robot moves first, ready, ready again; never answered ----
using BotTurnRequest = EmptyPayload<Tags::Message::G_Bot_PC_Turn>;
using ReadyRequest = EmptyPayload<Tags::Message::G_Ready>;
using ReadyReminderRequest = EmptyPayload<Tags::Message::G_ReadyReminder>;

// ---- Tag 30: an emoji ----
struct EmojiRequest {
    static constexpr Tags::Message kTag = Tags::Message::G_Emoji;
    std::uint16_t emojiNum = 0;
    bool operator==(const EmojiRequest&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};
struct EmojiNotice {
    static constexpr Tags::Message kTag = Tags::Message::G_Emoji;
    std::uint16_t emojiNum = 0;
    std::uint16_t ID = 0;  // who sent it
    bool operator==(const EmojiNotice&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

// ---- Tag 33: the match begins ----
struct StartNotice {
    static constexpr Tags::Message kTag = Tags::Message::G_Start;
    StartForm form = StartForm::EveryLandOne;
    // EveryLandOne: empty; OneValue: the value of every land (1 when left empty); ValuePerLand: one
    // per land. Another form carries nothing.
    std::vector<std::int8_t> values{};
    bool operator==(const StartNotice&) const = default;
    void Write(wire::MessageWriter& writer) const;
    void Read(wire::MessageReader& reader);
};

}  // namespace protocol
