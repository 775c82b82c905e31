/*
 * Defines the byte layout of the account requests and replies, as a Write and Read pair for each
 * message. Fields carry no names or type marks on the wire, so both halves of a pair must handle
 * the same fields in the same order, and a change to one needs the same change in the other.
 * Replies put their status first, and some add more fields only for the successful status.
 * Version, hash parameters and account data are nested by calling their own Write and Read. If a
 * read throws, the fields read before it already hold new values.
 */
#include "core/protocol/AccountMessages.h"

#include "core/protocol/Codec.h"

namespace protocol {

// Takes a fixed 12 bytes, three 4-byte integers, with no length in front.
void ClientVersion::Write(wire::MessageWriter& writer) const {
    writer.WriteInt(major);
    writer.WriteInt(minor);
    writer.WriteInt(build);
}
void ClientVersion::Read(wire::MessageReader& reader) {
    major = reader.ReadInt();
    minor = reader.ReadInt();
    build = reader.ReadInt();
}

// The salt carries its own length, so it may vary in size: 16 bytes of salt make 4 + 16 + 4 = 24
// bytes in all.
void HashParameters::Write(wire::MessageWriter& writer) const {
    writer.WriteByteArray(salt);
    writer.WriteInt(iteration);
}
void HashParameters::Read(wire::MessageReader& reader) {
    reader.ReadByteArray(salt);
    iteration = reader.ReadInt();
}

void Register1Request::Write(wire::MessageWriter& writer) const {
    // Both fields are strings, so swapping them on one side would still decode, with the email and
    // the name exchanged.
    writer.WriteString(email);
    writer.WriteString(name);
}
void Register1Request::Read(wire::MessageReader& reader) {
    reader.ReadString(email);
    reader.ReadString(name);
}

void Register1Reply::Write(wire::MessageWriter& writer) const {
    WriteEnum(writer, status);
    // The hash parameters are sent only on acceptance; for another status the message ends after
    // the status, whatever hash holds.
    if (status == RegisterStatus::Accepted) hash.Write(writer);
}
void Register1Reply::Read(wire::MessageReader& reader) {
    status = ReadEnum<RegisterStatus>(reader);
    // For another status hash keeps its earlier contents, so when an object is reused, check
    // status before using it.
    if (status == RegisterStatus::Accepted) hash.Read(reader);
}

void Register2Request::Write(wire::MessageWriter& writer) const {
    writer.WriteString(name);
    writer.WriteString(password);
}
void Register2Request::Read(wire::MessageReader& reader) {
    reader.ReadString(name);
    reader.ReadString(password);
}

void Register2Reply::Write(wire::MessageWriter& writer) const {
    WriteEnum(writer, status);
}
void Register2Reply::Read(wire::MessageReader& reader) {
    status = ReadEnum<RegisterDoneStatus>(reader);
}

// A name of "Ab" takes 4 + 4 bytes and the version 12, so the request is 20 bytes long.
void Login1Request::Write(wire::MessageWriter& writer) const {
    writer.WriteString(name);
    version.Write(writer);
}
void Login1Request::Read(wire::MessageReader& reader) {
    reader.ReadString(name);
    version.Read(reader);
}

void Login1Reply::Write(wire::MessageWriter& writer) const {
    WriteEnum(writer, status);
    if (status == LoginStatus::Accepted) hash.Write(writer);
}
void Login1Reply::Read(wire::MessageReader& reader) {
    status = ReadEnum<LoginStatus>(reader);
    // Must test the same status as Write: reading hash parameters that were not sent would run
    // past the end of the message.
    if (status == LoginStatus::Accepted) hash.Read(reader);
}

void Login2Request::Write(wire::MessageWriter& writer) const {
    writer.WriteString(name);
    writer.WriteString(password);
}
void Login2Request::Read(wire::MessageReader& reader) {
    reader.ReadString(name);
    reader.ReadString(password);
}

// With empty strings and arrays and a loginCount of 0 this takes 42 bytes: 12 for the string
// counts, 8 for the two integers, 16 for the four array counts, 4 for the two tag values and 2 for
// the last bytes.
void SignedInAccount::Write(wire::MessageWriter& writer) const {
    writer.WriteString(name);
    writer.WriteString(lastLogin);
    writer.WriteString(lastAdsShown);
    writer.WriteUInt(totalXP);
    writer.WriteUInt(coins);
    writer.WriteUShortArray(colorsListPay);
    writer.WriteUShortArray(selectedColor);
    writer.WriteUShort(iconTagValueSelected);
    writer.WriteUShort(frameTagValueSelected);
    writer.WriteUShortArray(iconsValueListPayed);
    writer.WriteUShortArray(framesValueListPayed);
    writer.WriteByte(adsPoints);
    writer.WriteByte(loginCount);
    // loginCount doubles as the flag for gifts, so it has to be written first. When it is 0, gifts
    // is left out even if it has contents; when it is not, an empty gifts still sends its 4-byte
    // count.
    if (loginCount != 0) writer.WriteByteArray(gifts);
}
// The arrays are read into the existing containers, replacing what they held, so one object can
// take several replies without mixing their contents.
void SignedInAccount::Read(wire::MessageReader& reader) {
    reader.ReadString(name);
    reader.ReadString(lastLogin);
    reader.ReadString(lastAdsShown);
    totalXP = reader.ReadUInt();
    coins = reader.ReadUInt();
    reader.ReadUShortArray(colorsListPay);
    reader.ReadUShortArray(selectedColor);
    iconTagValueSelected = reader.ReadUShort();
    frameTagValueSelected = reader.ReadUShort();
    reader.ReadUShortArray(iconsValueListPayed);
    reader.ReadUShortArray(framesValueListPayed);
    adsPoints = reader.ReadByte();
    loginCount = reader.ReadByte();
    if (loginCount != 0) {
        reader.ReadByteArray(gifts);
    } else {
        // Nothing was sent for gifts, so the list from an earlier read is dropped.
        gifts.clear();
    }
}

void Login2Reply::Write(wire::MessageWriter& writer) const {
    WriteEnum(writer, status);
    if (status == LoginDoneStatus::SignedIn) account.Write(writer);
}
void Login2Reply::Read(wire::MessageReader& reader) {
    status = ReadEnum<LoginDoneStatus>(reader);
    // account is filled only for a signed-in status; otherwise it still holds what it had before.
    if (status == LoginDoneStatus::SignedIn) account.Read(reader);
}

void LoginGuestRequest::Write(wire::MessageWriter& writer) const {
    version.Write(writer);
}
void LoginGuestRequest::Read(wire::MessageReader& reader) {
    version.Read(reader);
}

void LoginGuestReply::Write(wire::MessageWriter& writer) const {
    WriteEnum(writer, status);
    // The name is present only when the guest was signed in; Read relies on the same test.
    if (status == GuestStatus::SignedIn) writer.WriteString(name);
}
void LoginGuestReply::Read(wire::MessageReader& reader) {
    status = ReadEnum<GuestStatus>(reader);
    if (status == GuestStatus::SignedIn) reader.ReadString(name);
}

void ResetPass1Request::Write(wire::MessageWriter& writer) const {
    writer.WriteString(email);
    writer.WriteString(name);
}
void ResetPass1Request::Read(wire::MessageReader& reader) {
    reader.ReadString(email);
    reader.ReadString(name);
}

void ResetPass1Reply::Write(wire::MessageWriter& writer) const {
    WriteEnum(writer, status);
}
void ResetPass1Reply::Read(wire::MessageReader& reader) {
    status = ReadEnum<ResetStatus>(reader);
}

// The text is little-endian but the code big-endian: "Ab" with code 513 is 00 00 00 04, 41 00 62
// 00, 02 01.
void ResetPass2Request::Write(wire::MessageWriter& writer) const {
    writer.WriteString(name);
    writer.WriteUShort(code);
}
void ResetPass2Request::Read(wire::MessageReader& reader) {
    reader.ReadString(name);
    code = reader.ReadUShort();
}

void ResetPass2Reply::Write(wire::MessageWriter& writer) const {
    WriteEnum(writer, status);
    // Unlike the other two reset replies, this one carries hash parameters when accepted.
    if (status == ResetStatus::Accepted) hash.Write(writer);
}
void ResetPass2Reply::Read(wire::MessageReader& reader) {
    status = ReadEnum<ResetStatus>(reader);
    if (status == ResetStatus::Accepted) hash.Read(reader);
}

// The code follows the password here, whereas in the second request it comes straight after the
// name.
void ResetPass3Request::Write(wire::MessageWriter& writer) const {
    writer.WriteString(name);
    writer.WriteString(password);
    writer.WriteUShort(code);
}
void ResetPass3Request::Read(wire::MessageReader& reader) {
    reader.ReadString(name);
    reader.ReadString(password);
    code = reader.ReadUShort();
}

void ResetPass3Reply::Write(wire::MessageWriter& writer) const {
    WriteEnum(writer, status);
}
void ResetPass3Reply::Read(wire::MessageReader& reader) {
    status = ReadEnum<ResetStatus>(reader);
}

void ForgetUserNameRequest::Write(wire::MessageWriter& writer) const {
    writer.WriteString(email);
}
void ForgetUserNameRequest::Read(wire::MessageReader& reader) {
    reader.ReadString(email);
}

void ForgetUserNameReply::Write(wire::MessageWriter& writer) const {
    WriteEnum(writer, status);
}
void ForgetUserNameReply::Read(wire::MessageReader& reader) {
    status = ReadEnum<ReminderStatus>(reader);
}

}  // namespace protocol
