#include "server/logic/match/MatchMessages.h"

#include "core/net/wire/MessageWriter.h"
#include "core/net/wire/Tags.h"

namespace server::match_messages {

wire::Message Status(Tags::Message tag, std::uint8_t status) {
    wire::MessageWriter writer;
    writer.WriteByte(status);
    return wire::Message::Create(TagValue(tag), writer);
}

wire::Message PlayerLeft(LeaveKind kind, std::uint16_t removedPlayerId, std::uint16_t newLeaderId) {
    wire::MessageWriter writer;
    writer.WriteByte(match_status::kAccepted);
    writer.WriteByte(static_cast<std::uint8_t>(kind));
    writer.WriteUShort(removedPlayerId);
    writer.WriteUShort(newLeaderId);
    return wire::Message::Create(TagValue(Tags::Message::G_leaveRoom), writer);
}

wire::Message LineSelected(const match::LineTaken& line) {
    wire::MessageWriter writer;
    writer.WriteByte(match_status::kAccepted);
    writer.WriteUShort(line.whoSelectId);
    writer.WriteUShort(line.nextTurnId);
    writer.WriteUShort(line.selectedLine);
    writer.WriteUShortArray(line.selectedLands);
    return wire::Message::Create(TagValue(Tags::Message::G_lineSelected), writer);
}

wire::Message GameEnd(std::span<const GameEndRecord> records) {
    wire::MessageWriter writer;
    for (const GameEndRecord& record : records) {
        writer.WriteUShort(record.playerId);
        writer.WriteByte(record.experience);
        writer.WriteByte(record.coins);
    }
    return wire::Message::Create(TagValue(Tags::Message::G_gameEnd), writer);
}

wire::Message ChangeTurn(std::uint16_t whosTurnId) {
    wire::MessageWriter writer;
    writer.WriteUShort(whosTurnId);
    return wire::Message::Create(TagValue(Tags::Message::G_ChangeTurn), writer);
}

wire::Message Emoji(std::uint16_t emoji, std::uint16_t senderId) {
    wire::MessageWriter writer;
    writer.WriteUShort(emoji);
    writer.WriteUShort(senderId);
    return wire::Message::Create(TagValue(Tags::Message::G_Emoji), writer);
}

wire::Message Start(const match::StartValues& values) {
    wire::MessageWriter writer;
    writer.WriteByte(static_cast<std::uint8_t>(values.form));
    switch (values.form) {
        case match::StartForm::EveryLandOne:
            break;
        case match::StartForm::OneValue:
            writer.WriteSByte(values.values.front());
            break;
        case match::StartForm::ValuePerLand:
            writer.WriteSByteArray(values.values);
            break;
    }
    return wire::Message::Create(TagValue(Tags::Message::G_Start), writer);
}

}  // namespace server::match_messages
