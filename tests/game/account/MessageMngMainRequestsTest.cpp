/*
 * Checks the exact bytes that MessageMngMain sends for its account requests. A recording sender
 * replaces the way to the network, so no connection is needed and each call leaves its tag, mode
 * and payload behind. Expected payloads are written as spaced hexadecimal, partly from shared
 * constants, and turned into bytes by FromHex for the comparison.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/account/MessageMngMain.h"

namespace {

// The text must hold upper-case digits in whole pairs, with spaces only between pairs, because two
// digits are taken at a time: "D4" gives 13 * 16 + 4 = 212.
std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
    for (std::size_t i = 0; i < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        bytes.push_back(static_cast<std::uint8_t>(digit(hex[i]) * 16 + digit(hex[i + 1])));
        i += 2;
    }
    return bytes;
}

struct SentRequest {
    std::uint16_t tag;
    std::uint8_t mode;
    std::vector<std::uint8_t> payload;
    // Lets one EXPECT_EQ compare whole lists of requests, with tag, mode and payload together.
    friend bool operator==(const SentRequest&, const SentRequest&) = default;
};

struct RequestCase {
    std::string what;
    std::function<void(MessageMngMain&)> send;
    std::uint16_t tag;
    std::string payloadHex;
};

// Strings: a 4-byte count of bytes, then UTF-16 little-endian. Integers big-endian.
constexpr const char* kEmail = "00 00 00 0C 61 00 40 00 62 00 2E 00 63 00 6F 00";  // "a@b.co"
constexpr const char* kName = "00 00 00 06 41 00 6C 00 69 00";                     // "Ali"
// The hash travels as text, so its four characters take 8 bytes and not the two that the digits
// would spell.
constexpr const char* kHash = "00 00 00 08 30 00 41 00 46 00 39 00";               // "0AF9"
constexpr const char* kVersion = "00 00 00 02 00 00 00 00 00 00 00 03";            // 2, 0, 3

TEST(AccountRequests, EachRequestSendsItsFieldsInOrderReliably) {
    // The reset code is a 16-bit number: 54321 is 212 * 256 + 49, sent as D4 31. It is above
    // 32767, so it would not fit a signed 16-bit field.
    const std::vector<RequestCase> cases = {
        {"register 1", [](MessageMngMain& m) { m.sRegisterMsg1("a@b.co", "Ali"); }, 1,
         std::string(kEmail) + " " + kName},
        {"register 2", [](MessageMngMain& m) { m.sRegisterMsg2("Ali", "0AF9"); }, 2,
         std::string(kName) + " " + kHash},
        {"login 1", [](MessageMngMain& m) { m.sLoginMsg1("Ali", 2, 0, 3); }, 3,
         std::string(kName) + " " + kVersion},
        {"login 2", [](MessageMngMain& m) { m.sLoginMsg2("Ali", "0AF9"); }, 4,
         std::string(kName) + " " + kHash},
        {"guest", [](MessageMngMain& m) { m.sLoginMsg_Guest(2, 0, 3); }, 5, kVersion},
        {"reset 1", [](MessageMngMain& m) { m.sResetPass1("a@b.co", "Ali"); }, 6,
         std::string(kEmail) + " " + kName},
        {"reset 2", [](MessageMngMain& m) { m.sResetPass2("Ali", 54321); }, 7, std::string(kName) + " D4 31"},
        {"reset 3", [](MessageMngMain& m) { m.sResetPass3("Ali", "0AF9", 7); }, 8,
         std::string(kName) + " " + kHash + " 00 07"},
        {"forgot name", [](MessageMngMain& m) { m.sForgetUserName("a@b.co"); }, 9, kEmail},
    };
    for (const RequestCase& row : cases) {
        SCOPED_TRACE(row.what);
        std::vector<SentRequest> sent;
        MessageMngMain manager;
        // The payload is copied, since the writer is only lent for the call. The sender refers to
        // the local list, which is declared before the manager and so outlives it.
        manager.sender = [&sent](wire::MessageWriter& writer, std::uint16_t tag, std::uint8_t mode) {
            sent.push_back({tag, mode, {writer.Bytes().begin(), writer.Bytes().end()}});
        };
        row.send(manager);
        // The list must hold exactly one request. Mode 1 is the reliable one.
        EXPECT_EQ(sent, (std::vector<SentRequest>{{row.tag, 1, FromHex(row.payloadHex)}}));
    }
}

TEST(AccountRequests, NonAsciiTextTravelsAsUtf16) {
    std::vector<SentRequest> sent;
    MessageMngMain manager;
    manager.sender = [&sent](wire::MessageWriter& writer, std::uint16_t tag, std::uint8_t mode) {
        sent.push_back({tag, mode, {writer.Bytes().begin(), writer.Bytes().end()}});
    };
    manager.sForgetUserName("س😀");
    ASSERT_EQ(sent.size(), 1u);
    // The Arabic letter U+0633 is one unit, 33 06. The emoji U+1F600 needs the surrogate pair D83D
    // DE00, sent as 3D D8 00 DE. The count is therefore 6 bytes, not 2 characters.
    EXPECT_EQ(sent[0].payload, FromHex("00 00 00 06 33 06 3D D8 00 DE"));
}

TEST(AccountRequests, TheVersionIsLoggedAndTheHashIsNot) {
    engine::CapturingLogSink log;
    MessageMngMain manager;
    // Swallows the messages, so that only the logging of MessageMngMain itself is tested.
    manager.sender = [](wire::MessageWriter&, std::uint16_t, std::uint8_t) {};
    manager.sLoginMsg1("Ali", 2, 0, 3);
    manager.sLoginMsg_Guest(2, 1, 7);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Version (2.0.3)"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Version (2.1.7)"));
    // A text that would not turn up in the log by chance, so any match would have to come from the
    // hash.
    manager.sLoginMsg2("Ali", "5EC12E7HA5H");
    manager.sRegisterMsg2("Ali", "5EC12E7HA5H");
    manager.sResetPass3("Ali", "5EC12E7HA5H", 1);
    EXPECT_FALSE(log.Contains("5EC12E7HA5H"));
}

}  // namespace
