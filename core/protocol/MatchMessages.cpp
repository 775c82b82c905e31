/*
 * Turns the in-match messages into wire fields and back. Each Read takes the fields its Write
 * sends, in the same order, and no call passes a field's name, so a change to one side has to be
 * made to the other as well. Where later fields depend on a status or form, that value goes first,
 * because Read must know it before it can tell what follows.
 */
#include "core/protocol/MatchMessages.h"

namespace protocol {

void LeaveMatchReply::Write(wire::MessageWriter& writer) const {
    WriteEnum(writer, status);
    // A refusal is the status alone; Read makes the same test, so both sides agree that nothing
    // follows.
    if (status != MatchStatus::Accepted) return;
    WriteEnum(writer, kind);
    writer.WriteUShort(removedPlayerID);
    writer.WriteUShort(newRoomLeaderID);
}
void LeaveMatchReply::Read(wire::MessageReader& reader) {
    status = ReadEnum<MatchStatus>(reader);
    // After a refusal the remaining fields keep what they held before the call, so they mean
    // something only when status is Accepted.
    if (status != MatchStatus::Accepted) return;
    kind = ReadEnum<LeaveKind>(reader);
    removedPlayerID = reader.ReadUShort();
    newRoomLeaderID = reader.ReadUShort();
}

void LineSelectedRequest::Write(wire::MessageWriter& writer) const {
    writer.WriteUShort(lineNum);
}
void LineSelectedRequest::Read(wire::MessageReader& reader) {
    lineNum = reader.ReadUShort();
}

void LineSelectedReply::Write(wire::MessageWriter& writer) const {
    WriteEnum(writer, status);
    if (status != MatchStatus::Accepted) return;
    writer.WriteUShort(whoSelectID);
    writer.WriteUShort(whosTurnID);
    writer.WriteUShort(selectedLine);
    writer.WriteUShortArray(selectedLands);
}
void LineSelectedReply::Read(wire::MessageReader& reader) {
    status = ReadEnum<MatchStatus>(reader);
    if (status != MatchStatus::Accepted) return;
    whoSelectID = reader.ReadUShort();
    whosTurnID = reader.ReadUShort();
    selectedLine = reader.ReadUShort();
    reader.ReadUShortArray(selectedLands);
}

void GameEndRecord::Write(wire::MessageWriter& writer) const {
    writer.WriteUShort(ID);
    writer.WriteByte(experience);
    writer.WriteByte(coins);
}
void GameEndRecord::Read(wire::MessageReader& reader) {
    ID = reader.ReadUShort();
    experience = reader.ReadByte();
    coins = reader.ReadByte();
}

void GameEndNotice::Write(wire::MessageWriter& writer) const {
    WriteEntries(writer, records);
}
void GameEndNotice::Read(wire::MessageReader& reader) {
    // No count is passed for the records, so reading goes on to the end of the message; a field
    // added after them would be taken for another record.
    ReadEntriesToEnd(reader, records);
}

void TimeEndReply::Write(wire::MessageWriter& writer) const {
    WriteEnum(writer, status);
}
void TimeEndReply::Read(wire::MessageReader& reader) {
    status = ReadEnum<TimeEndStatus>(reader);
}

void ChangeTurnNotice::Write(wire::MessageWriter& writer) const {
    writer.WriteUShort(whosTurnID);
}
void ChangeTurnNotice::Read(wire::MessageReader& reader) {
    whosTurnID = reader.ReadUShort();
}

void EmojiRequest::Write(wire::MessageWriter& writer) const {
    writer.WriteUShort(emojiNum);
}
void EmojiRequest::Read(wire::MessageReader& reader) {
    emojiNum = reader.ReadUShort();
}

void EmojiNotice::Write(wire::MessageWriter& writer) const {
    writer.WriteUShort(emojiNum);
    writer.WriteUShort(ID);
}
void EmojiNotice::Read(wire::MessageReader& reader) {
    emojiNum = reader.ReadUShort();
    ID = reader.ReadUShort();
}

void StartNotice::Write(wire::MessageWriter& writer) const {
    WriteEnum(writer, form);
    if (form == StartForm::OneValue) {
        // An empty list is sent as 1, so a OneValue notice written without values reads back
        // holding {1} and no longer compares equal to the original.
        writer.WriteSByte(values.empty() ? std::int8_t{1} : values.front());
    } else if (form == StartForm::ValuePerLand) {
        writer.WriteSByteArray(values);
    }
}
void StartNotice::Read(wire::MessageReader& reader) {
    form = ReadEnum<StartForm>(reader);
    // Cleared first because the OneValue branch appends: an object already holding {3} would
    // otherwise become {3, 1} after reading 1. It also leaves the list empty for EveryLandOne.
    values.clear();
    if (form == StartForm::OneValue) {
        values.push_back(reader.ReadSByte());
    } else if (form == StartForm::ValuePerLand) {
        reader.ReadSByteArray(values);
    }
}

}  // namespace protocol
