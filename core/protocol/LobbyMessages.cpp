/*
 * Puts the lobby's room messages on the wire and takes them off again, one field at a time. Each
 * Write has a matching Read that handles the same fields in the same order and widths. No field
 * names are written, so a change to one side must be made to the other and to every peer. Encode
 * and Decode in Codec.h call these methods, Decode on a freshly built payload. Where a leading
 * result or form byte selects the later fields, both sides test it in the same way. Room lists
 * have no count and run to the end of the message.
 */
#include "core/protocol/LobbyMessages.h"

namespace protocol {

// The password sits between the size and the timer, so it is written for public rooms too; Read
// expects a string there in every case.
void NewGameRequest::Write(wire::MessageWriter& writer) const {
    writer.WriteByte(playersNum);
    writer.WriteUShort(boardShapeIndex);
    writer.WriteByte(boardSizeIndex);
    writer.WriteString(password);
    writer.WriteByte(timer);
    writer.WriteSByte(minScore);
    writer.WriteSByte(maxScore);
}
void NewGameRequest::Read(wire::MessageReader& reader) {
    playersNum = reader.ReadByte();
    boardShapeIndex = reader.ReadUShort();
    boardSizeIndex = reader.ReadByte();
    reader.ReadString(password);
    timer = reader.ReadByte();
    // The score limits are signed: -5 read as an unsigned byte would come out as 251.
    minScore = reader.ReadSByte();
    maxScore = reader.ReadSByte();
}

void NewGameReply::Write(wire::MessageWriter& writer) const {
    WriteEnum(writer, result);
    // A refusal is the result byte alone: NotEnoughAdsPoints sends 6 and nothing more, even if
    // roomID or other fields are set.
    if (result != CreateResult::Created) return;
    writer.WriteUShort(roomID);
    writer.WriteUShort(color);
    writer.WriteString(password);
    writer.WriteUShort(boardShape);
    writer.WriteByte(boardSize);
    writer.WriteByte(capacity);
    writer.WriteByte(timer);
    writer.WriteSByte(minScore);
    writer.WriteSByte(maxScore);
    writer.WriteByte(adsPoints);
}
void NewGameReply::Read(wire::MessageReader& reader) {
    result = ReadEnum<CreateResult>(reader);
    // Stops where Write stopped. A value without a name, such as 9, also ends here. The other
    // fields keep what they held, so an object used for a second reply could still show the first
    // one's room.
    if (result != CreateResult::Created) return;
    roomID = reader.ReadUShort();
    color = reader.ReadUShort();
    reader.ReadString(password);
    boardShape = reader.ReadUShort();
    boardSize = reader.ReadByte();
    capacity = reader.ReadByte();
    timer = reader.ReadByte();
    minScore = reader.ReadSByte();
    maxScore = reader.ReadSByte();
    adsPoints = reader.ReadByte();
}

// Unlike NewGameRequest, this has no player count or password, and Bot_Level stands between the
// size and the timer.
void NewGamePcRequest::Write(wire::MessageWriter& writer) const {
    writer.WriteUShort(boardShapeIndx);
    writer.WriteByte(boardSizeIndx);
    writer.WriteByte(Bot_Level);
    writer.WriteByte(timer);
    writer.WriteSByte(minScore);
    writer.WriteSByte(maxScore);
}
void NewGamePcRequest::Read(wire::MessageReader& reader) {
    boardShapeIndx = reader.ReadUShort();
    boardSizeIndx = reader.ReadByte();
    Bot_Level = reader.ReadByte();
    timer = reader.ReadByte();
    minScore = reader.ReadSByte();
    maxScore = reader.ReadSByte();
}

// NewGamePcReply and RematchPcReply inherit this method and add only their tags, so a change to
// the layout affects both. The layout differs from NewGameReply: no password or capacity, and the
// robot's fields come before whosTurnID.
void RobotMatchReply::Write(wire::MessageWriter& writer) const {
    WriteEnum(writer, result);
    if (result != CreateResult::Created) return;
    writer.WriteUShort(roomID);
    writer.WriteUShort(color);
    writer.WriteUShort(boardShape);
    writer.WriteByte(boardSize);
    writer.WriteByte(timer);
    writer.WriteSByte(minScore);
    writer.WriteSByte(maxScore);
    writer.WriteUShort(robotID);
    writer.WriteString(robotName);
    writer.WriteUShort(robotColor);
    writer.WriteUShort(whosTurnID);
    writer.WriteByte(adsPoints);
}
void RobotMatchReply::Read(wire::MessageReader& reader) {
    result = ReadEnum<CreateResult>(reader);
    if (result != CreateResult::Created) return;
    roomID = reader.ReadUShort();
    color = reader.ReadUShort();
    boardShape = reader.ReadUShort();
    boardSize = reader.ReadByte();
    timer = reader.ReadByte();
    minScore = reader.ReadSByte();
    maxScore = reader.ReadSByte();
    robotID = reader.ReadUShort();
    reader.ReadString(robotName);
    robotColor = reader.ReadUShort();
    whosTurnID = reader.ReadUShort();
    adsPoints = reader.ReadByte();
}

// Only the level travels. Board, timer and score limits are not part of the request; they come
// back in the RobotMatchReply.
void RematchPcRequest::Write(wire::MessageWriter& writer) const {
    writer.WriteByte(gameBotLevel);
}
void RematchPcRequest::Read(wire::MessageReader& reader) {
    gameBotLevel = reader.ReadByte();
}

// Both IDs follow the status even when it is Refused, unlike the replies that stop after a
// failure.
void LeaveRoomReply::Write(wire::MessageWriter& writer) const {
    WriteEnum(writer, status);
    writer.WriteUShort(removedPlayerID);
    writer.WriteUShort(newRoomLeaderID);
}
// Reads all three fields without testing the status, so a Refused reply cut down to its first byte
// throws.
void LeaveRoomReply::Read(wire::MessageReader& reader) {
    status = ReadEnum<LeaveStatus>(reader);
    removedPlayerID = reader.ReadUShort();
    newRoomLeaderID = reader.ReadUShort();
}

// This tag carries failures only, so 1 means AllFull here, not success.
void RandomRoomReply::Write(wire::MessageWriter& writer) const {
    WriteEnum(writer, result);
}
void RandomRoomReply::Read(wire::MessageReader& reader) {
    result = ReadEnum<RandomJoinFailure>(reader);
}

void RoomMember::Write(wire::MessageWriter& writer) const {
    writer.WriteUShort(ID);
    writer.WriteString(name);
    writer.WriteUShort(color);
    writer.WriteUInt(totalXP);
    writer.WriteUShort(iconTagValue);
    writer.WriteUShort(frameTagValue);
    writer.WriteByte(teamID);
}
// An entry has no length of its own; it ends with teamID, and the next member starts right after
// it.
void RoomMember::Read(wire::MessageReader& reader) {
    ID = reader.ReadUShort();
    reader.ReadString(name);
    color = reader.ReadUShort();
    totalXP = reader.ReadUInt();
    iconTagValue = reader.ReadUShort();
    frameTagValue = reader.ReadUShort();
    teamID = reader.ReadByte();
}

void JoinRoomRequesterNotice::Write(wire::MessageWriter& writer) const {
    writer.WriteUShort(roomID);
    writer.WriteUShort(leaderID);
    writer.WriteUShort(boardShape);
    writer.WriteByte(boardSize);
    writer.WriteByte(timer);
    writer.WriteSByte(minScore);
    writer.WriteSByte(maxScore);
    writer.WriteByte(capacity);
    writer.WriteByte(status);
    writer.WriteUShort(color);
    // The members must stay last. No count is written, so Read would take any field added after
    // them for the start of another member. An empty list adds nothing.
    WriteEntries(writer, members);
}
void JoinRoomRequesterNotice::Read(wire::MessageReader& reader) {
    roomID = reader.ReadUShort();
    leaderID = reader.ReadUShort();
    boardShape = reader.ReadUShort();
    boardSize = reader.ReadByte();
    timer = reader.ReadByte();
    minScore = reader.ReadSByte();
    maxScore = reader.ReadSByte();
    capacity = reader.ReadByte();
    status = reader.ReadByte();
    color = reader.ReadUShort();
    // Replaces any earlier list. If the data ends inside a member, the exception leaves that
    // partly filled member at the back of the list.
    ReadEntriesToEnd(reader, members);
}

// Same fields as RoomMember but in another order: teamID comes before totalXP here and last there,
// so the two cannot share code.
void JoinRoomPlayersNotice::Write(wire::MessageWriter& writer) const {
    writer.WriteUShort(ID);
    writer.WriteString(name);
    writer.WriteUShort(color);
    writer.WriteByte(teamID);
    writer.WriteUInt(totalXP);
    writer.WriteUShort(iconTagValue);
    writer.WriteUShort(frameTagValue);
}
void JoinRoomPlayersNotice::Read(wire::MessageReader& reader) {
    ID = reader.ReadUShort();
    reader.ReadString(name);
    color = reader.ReadUShort();
    teamID = reader.ReadByte();
    totalXP = reader.ReadUInt();
    iconTagValue = reader.ReadUShort();
    frameTagValue = reader.ReadUShort();
}

// The form decides what follows: one number for ByNumber, three fields for ByBoard, nothing for
// another value.
void RoomSearchRequest::Write(wire::MessageWriter& writer) const {
    WriteEnum(writer, form);
    if (form == SearchForm::ByNumber) {
        writer.WriteUShort(roomID);
    } else if (form == SearchForm::ByBoard) {
        writer.WriteUShort(boardShapeIndx);
        WriteEnum(writer, dimention);
        // Two bytes, though the size is one byte in the other messages; even kAnySize, 255, must
        // go out at this width to match Read.
        writer.WriteUShort(boardSizeIndx);
    }
}
// An unknown form is not an error here: only its byte is read and the remaining fields stay as
// they were, so the caller has to check form.
void RoomSearchRequest::Read(wire::MessageReader& reader) {
    form = ReadEnum<SearchForm>(reader);
    if (form == SearchForm::ByNumber) {
        roomID = reader.ReadUShort();
    } else if (form == SearchForm::ByBoard) {
        boardShapeIndx = reader.ReadUShort();
        dimention = ReadEnum<SearchDimension>(reader);
        boardSizeIndx = reader.ReadUShort();
    }
}

// leaderName makes entries differ in length, so a listing can be found only by reading those
// before it.
void RoomListing::Write(wire::MessageWriter& writer) const {
    writer.WriteUShort(roomID);
    writer.WriteUShort(boardShape);
    writer.WriteByte(boardSize);
    writer.WriteByte(playerNum);
    writer.WriteByte(capacity);
    writer.WriteByte(status);
    writer.WriteString(leaderName);
    writer.WriteByte(timer);
    writer.WriteSByte(minScore);
    writer.WriteSByte(maxScore);
}
void RoomListing::Read(wire::MessageReader& reader) {
    roomID = reader.ReadUShort();
    boardShape = reader.ReadUShort();
    boardSize = reader.ReadByte();
    playerNum = reader.ReadByte();
    capacity = reader.ReadByte();
    status = reader.ReadByte();
    reader.ReadString(leaderName);
    timer = reader.ReadByte();
    minScore = reader.ReadSByte();
    maxScore = reader.ReadSByte();
}

void RoomSearchReply::Write(wire::MessageWriter& writer) const {
    WriteEnum(writer, result);
    // Found with no rooms is just the byte 1, and it reads back as an empty list.
    if (result == SearchResult::Found) WriteEntries(writer, rooms);
}
void RoomSearchReply::Read(wire::MessageReader& reader) {
    result = ReadEnum<SearchResult>(reader);
    // Any other result leaves rooms untouched, not cleared.
    if (result == SearchResult::Found) ReadEntriesToEnd(reader, rooms);
}

void JoinRoomRequest::Write(wire::MessageWriter& writer) const {
    writer.WriteUShort(roomID);
    writer.WriteString(password);
}
void JoinRoomRequest::Read(wire::MessageReader& reader) {
    roomID = reader.ReadUShort();
    reader.ReadString(password);
}

// As with RandomRoomReply, each value is a failure: 1 is NoSeat.
void JoinRoomReply::Write(wire::MessageWriter& writer) const {
    WriteEnum(writer, result);
}
void JoinRoomReply::Read(wire::MessageReader& reader) {
    result = ReadEnum<JoinFailure>(reader);
}

void StartGameRequest::Write(wire::MessageWriter& writer) const {
    writer.WriteUShort(roomID);
}
// If the number is missing, ReadUShort throws before the assignment and roomID keeps its old
// value.
void StartGameRequest::Read(wire::MessageReader& reader) {
    roomID = reader.ReadUShort();
}

void StartGameReply::Write(wire::MessageWriter& writer) const {
    WriteEnum(writer, result);
    // Refused takes one byte, Started six: 1 for the result, 2 for the shape, 1 for the size and 2
    // for whosTurnID.
    if (result != StartResult::Started) return;
    writer.WriteUShort(boardShape);
    writer.WriteByte(boardSize);
    writer.WriteUShort(whosTurnID);
}
// The result is stored first, so after an exception it may say Started while whosTurnID is still
// 0.
void StartGameReply::Read(wire::MessageReader& reader) {
    result = ReadEnum<StartResult>(reader);
    if (result != StartResult::Started) return;
    boardShape = reader.ReadUShort();
    boardSize = reader.ReadByte();
    whosTurnID = reader.ReadUShort();
}

}  // namespace protocol
