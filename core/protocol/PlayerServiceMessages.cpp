/*
 * Encodes and decodes the lobby's player-service messages that carry data. Write and Read of a
 * type mirror each other field by field, so they must be changed together. The purchase, video and
 * gift replies send their result first and let it decide which fields follow, while the profile
 * reply sends its fields whatever the status. The leaderboard reply is the one nested message: its
 * entries encode themselves and fill the rest of the message.
 */
#include "core/protocol/PlayerServiceMessages.h"

namespace protocol {

void ProfileDataChangedRequest::Write(wire::MessageWriter& writer) const {
    writer.WriteUShort(IconTagValueSelected);
    writer.WriteUShort(FrameTagValueSelected);
    writer.WriteUShortArray(tempColorList);
}
void ProfileDataChangedRequest::Read(wire::MessageReader& reader) {
    IconTagValueSelected = reader.ReadUShort();
    FrameTagValueSelected = reader.ReadUShort();
    reader.ReadUShortArray(tempColorList);
}

void ProfileDataChangedReply::Write(wire::MessageWriter& writer) const {
    // There is no early return after the status, unlike in the purchase and gift replies: a
    // refusal carries the profile too, so the receiver can fall back to the saved values.
    WriteEnum(writer, status);
    writer.WriteUShort(iconTagValueSelected);
    writer.WriteUShort(frameTagValueSelected);
    writer.WriteUShortArray(selectedColor);
}
void ProfileDataChangedReply::Read(wire::MessageReader& reader) {
    status = ReadEnum<ProfileStatus>(reader);
    iconTagValueSelected = reader.ReadUShort();
    frameTagValueSelected = reader.ReadUShort();
    reader.ReadUShortArray(selectedColor);
}

void LeaderboardEntry::Write(wire::MessageWriter& writer) const {
    // The lists of a leaderboard reply arrive as one run of entries, and this byte is what shows
    // where one ends: markers 1, 1, 0, 1 mean two entries of the previous season, one of all
    // seasons and one of the current season.
    writer.WriteByte(marker);
    writer.WriteString(name);
    writer.WriteUShort(color);
    writer.WriteUInt(totalXP);
    writer.WriteUShort(iconTagValue);
    writer.WriteUShort(frameTagValue);
}
void LeaderboardEntry::Read(wire::MessageReader& reader) {
    marker = reader.ReadByte();
    reader.ReadString(name);
    color = reader.ReadUShort();
    totalXP = reader.ReadUInt();
    iconTagValue = reader.ReadUShort();
    frameTagValue = reader.ReadUShort();
}

void LeaderBoardReply::Write(wire::MessageWriter& writer) const {
    writer.WriteString(dateTime);
    writer.WriteUShortArray(leaderboardGiftsPrev);
    writer.WriteUShortArray(leaderboardGiftsCurr);
    WriteEntries(writer, players);
}
void LeaderBoardReply::Read(wire::MessageReader& reader) {
    reader.ReadString(dateTime);
    reader.ReadUShortArray(leaderboardGiftsPrev);
    reader.ReadUShortArray(leaderboardGiftsCurr);
    // Has to stay the last read, since it takes entries until the message ends and leaves nothing
    // for a later field.
    ReadEntriesToEnd(reader, players);
}

void ShopPurchaseRequest::Write(wire::MessageWriter& writer) const {
    WriteEnum(writer, itemTypeFromTag);
    writer.WriteUShort(itemValueFromTag);
}
void ShopPurchaseRequest::Read(wire::MessageReader& reader) {
    itemTypeFromTag = ReadEnum<Tags::ShopItemType>(reader);
    itemValueFromTag = reader.ReadUShort();
}

void ShopPurchaseReply::Write(wire::MessageWriter& writer) const {
    WriteEnum(writer, result);
    // Failed, NoCoins, Owned and Error all end after the result; only Bought is followed by the
    // balance and the three lists.
    if (result != PurchaseResult::Bought) return;
    writer.WriteUInt(coins);
    writer.WriteUShortArray(colorsListPay);
    writer.WriteUShortArray(iconsValueListPayed);
    writer.WriteUShortArray(framesValueListPayed);
}
void ShopPurchaseReply::Read(wire::MessageReader& reader) {
    result = ReadEnum<PurchaseResult>(reader);
    if (result != PurchaseResult::Bought) return;
    coins = reader.ReadUInt();
    reader.ReadUShortArray(colorsListPay);
    reader.ReadUShortArray(iconsValueListPayed);
    reader.ReadUShortArray(framesValueListPayed);
}

void AdsShownReply::Write(wire::MessageWriter& writer) const {
    WriteEnum(writer, result);
    // The date's place depends on the result: straight after it for NotCredited, behind the coins
    // for Credited. A value that is neither sends nothing more, which is why the second branch
    // tests for Credited instead of being a plain else.
    if (result == AdsResult::NotCredited) {
        writer.WriteString(lastAdsShown);
    } else if (result == AdsResult::Credited) {
        writer.WriteUInt(coins);
        writer.WriteString(lastAdsShown);
        writer.WriteByte(adsPoints);
    }
}
void AdsShownReply::Read(wire::MessageReader& reader) {
    result = ReadEnum<AdsResult>(reader);
    // After NotCredited, coins and adsPoints keep their earlier values (0 in a fresh reply), so
    // they must not be taken for a new balance.
    if (result == AdsResult::NotCredited) {
        reader.ReadString(lastAdsShown);
    } else if (result == AdsResult::Credited) {
        coins = reader.ReadUInt();
        reader.ReadString(lastAdsShown);
        adsPoints = reader.ReadByte();
    }
}

void OnlineDataReply::Write(wire::MessageWriter& writer) const {
    writer.WriteUShort(playersOnline);
    writer.WriteUShort(roomsOnline);
}
void OnlineDataReply::Read(wire::MessageReader& reader) {
    playersOnline = reader.ReadUShort();
    roomsOnline = reader.ReadUShort();
}

void GiftNumReply::Write(wire::MessageWriter& writer) const {
    writer.WriteByte(GiftsNum);
}
void GiftNumReply::Read(wire::MessageReader& reader) {
    GiftsNum = reader.ReadByte();
}

void GiftArrayReply::Write(wire::MessageWriter& writer) const {
    WriteEnum(writer, result);
    if (result != GiftsResult::Collected) return;
    writer.WriteUInt(totalXP);
    writer.WriteUInt(coins);
    // The same index in the three arrays belongs to the same gift. Their lengths are not compared
    // here or in Read, so whoever fills the reply keeps them equal.
    writer.WriteStringArray(gFrom);
    writer.WriteByteArray(gType);
    writer.WriteUShortArray(gKeyQuan);
}
void GiftArrayReply::Read(wire::MessageReader& reader) {
    result = ReadEnum<GiftsResult>(reader);
    if (result != GiftsResult::Collected) return;
    totalXP = reader.ReadUInt();
    coins = reader.ReadUInt();
    gFrom = reader.ReadStringArray();
    reader.ReadByteArray(gType);
    reader.ReadUShortArray(gKeyQuan);
}

}  // namespace protocol
