/*
 * Builds the payload of each account request as a MessageWriter, with the fields written in the
 * order the reader expects. The functions keep no state and check nothing, so the caller passes
 * values that are already valid. Nothing in the payload names its fields, so changing the order or
 * type of a write changes the message format.
 */
#include "game/account/AccountRequests.h"

namespace AccountRequests {

namespace {

// Shared by the requests that begin with two strings; the argument order is the order in the
// message.
wire::MessageWriter Strings(std::string_view first, std::string_view second) {
    wire::MessageWriter writer;
    writer.WriteString(first);
    writer.WriteString(second);
    return writer;
}

// Always three ints in the order major, minor, build, so both log-in requests carry the version in
// the same form.
void WriteVersion(wire::MessageWriter& writer, int majorVersion, int minorVersion, int buildVersion) {
    writer.WriteInt(majorVersion);
    writer.WriteInt(minorVersion);
    writer.WriteInt(buildVersion);
}

}  // namespace

wire::MessageWriter Register1(std::string_view email, std::string_view name) {
    return Strings(email, name);
}

wire::MessageWriter Register2(std::string_view name, std::string_view passwordHash) {
    return Strings(name, passwordHash);
}

wire::MessageWriter Login1(std::string_view name, int majorVersion, int minorVersion, int buildVersion) {
    wire::MessageWriter writer;
    writer.WriteString(name);
    WriteVersion(writer, majorVersion, minorVersion, buildVersion);
    return writer;
}

wire::MessageWriter Login2(std::string_view name, std::string_view passwordHash) {
    return Strings(name, passwordHash);
}

wire::MessageWriter LoginGuest(int majorVersion, int minorVersion, int buildVersion) {
    wire::MessageWriter writer;
    WriteVersion(writer, majorVersion, minorVersion, buildVersion);
    return writer;
}

wire::MessageWriter ResetPass1(std::string_view email, std::string_view name) {
    return Strings(email, name);
}

wire::MessageWriter ResetPass2(std::string_view name, std::uint16_t code) {
    wire::MessageWriter writer;
    writer.WriteString(name);
    writer.WriteUShort(code);
    return writer;
}

wire::MessageWriter ResetPass3(std::string_view name, std::string_view passwordHash, std::uint16_t code) {
    // The code comes after the two strings, so it is appended to the finished pair.
    wire::MessageWriter writer = Strings(name, passwordHash);
    writer.WriteUShort(code);
    return writer;
}

wire::MessageWriter ForgetUserName(std::string_view email) {
    wire::MessageWriter writer;
    writer.WriteString(email);
    return writer;
}

}  // namespace AccountRequests
