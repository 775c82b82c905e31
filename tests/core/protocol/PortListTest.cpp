/*
 * Checks the text form of the port list, entries of port and transport kind separated by commas,
 * in both directions. Good texts must parse to the expected entries and survive being formatted
 * and parsed again. Bad texts must give an exact message and no entries at all. The names and
 * numbers of the transport kinds, on which the entries rest, are tested separately at the end.
 */
#include <gtest/gtest.h>

#include "core/protocol/PortList.h"

namespace protocol {
namespace {

using K = TransportKind;

TEST(PortListTest, TheDefaultListIsTheSixPortsOfTheReleasedClients) {
    const std::vector<PortEntry> expected = {{39399, K::Bichannel}, {5900, K::Bichannel}, {443, K::WebSocket},
                                             {9009, K::WebSocket},  {3690, K::Tcp},       {42999, K::Tcp}};
    // The default exists both as entries and as text, and these two checks tie them together:
    // changing one without the other fails here.
    EXPECT_EQ(DefaultPorts(), expected);
    EXPECT_EQ(FormatPortList(DefaultPorts()), kDefaultPortList);
}

struct GoodCase {
    const char* text;
    std::vector<PortEntry> expected;
};

TEST(PortListTest, KindsByNameInAnyCaseOrByNumber) {
    // In number form 0 is bichannel, 1 is tcp and 2 is websocket. Spaces are accepted around the
    // entry, the port and the kind, and the order of the entries is kept.
    const GoodCase cases[] = {
        {"1:TCP", {{1, K::Tcp}}},
        {"443:2", {{443, K::WebSocket}}},
        {"1:0,2:1,3:2", {{1, K::Bichannel}, {2, K::Tcp}, {3, K::WebSocket}}},
        {" 80 : WebSocket , 81:tcp,82:BiChannel ", {{80, K::WebSocket}, {81, K::Tcp}, {82, K::Bichannel}}},
        {"65535:tcp", {{65535, K::Tcp}}},
    };
    for (const GoodCase& good : cases) {
        SCOPED_TRACE(good.text);
        const PortListParse parsed = ParsePortList(good.text);
        EXPECT_TRUE(parsed.Ok()) << parsed.error;
        EXPECT_EQ(parsed.ports, good.expected);
        // Formatting may not give back the same text, since the input can use numbers, capitals or
        // spaces, so the entries are compared after a second parse.
        EXPECT_EQ(ParsePortList(FormatPortList(parsed.ports)).ports, good.expected);
    }
}

struct BadCase {
    const char* text;
    const char* error;
};

TEST(PortListTest, ABadEntryIsNamedAndNothingIsKept) {
    // The message quotes the entry at fault, not the whole text. A trailing comma counts as one
    // more, empty entry. Ports must be unique whatever their kind, so 80 as websocket is refused
    // after 80 as tcp.
    const BadCase cases[] = {
        {"", "the port list is empty"},
        {"  ", "the port list is empty"},
        {"0:tcp", "bad port list entry \"0:tcp\": the port must be a number from 1 to 65535"},
        {"70000:tcp", "bad port list entry \"70000:tcp\": the port must be a number from 1 to 65535"},
        {"65536:tcp", "bad port list entry \"65536:tcp\": the port must be a number from 1 to 65535"},
        {"-1:tcp", "bad port list entry \"-1:tcp\": the port must be a number from 1 to 65535"},
        {"80x:tcp", "bad port list entry \"80x:tcp\": the port must be a number from 1 to 65535"},
        {":tcp", "bad port list entry \":tcp\": the port must be a number from 1 to 65535"},
        {"1:ftp", "bad port list entry \"1:ftp\": the kind must be bichannel, tcp, websocket, 0, 1 or 2"},
        {"80:3", "bad port list entry \"80:3\": the kind must be bichannel, tcp, websocket, 0, 1 or 2"},
        {"1:", "bad port list entry \"1:\": the kind must be bichannel, tcp, websocket, 0, 1 or 2"},
        {"80", "bad port list entry \"80\": expected PORT:KIND"},
        {"80:tcp,", "bad port list entry \"\": empty entry"},
        {"80:tcp,,81:tcp", "bad port list entry \"\": empty entry"},
        {"1:tcp,1:tcp", "bad port list entry \"1:tcp\": the port is listed twice"},
        {"80:tcp,80:websocket", "bad port list entry \"80:websocket\": the port is listed twice"},
    };
    for (const BadCase& bad : cases) {
        SCOPED_TRACE(bad.text);
        const PortListParse parsed = ParsePortList(bad.text);
        EXPECT_FALSE(parsed.Ok());
        EXPECT_EQ(parsed.error, bad.error);
        // Holds even when good entries came first, as in "80:tcp,": a caller gets the whole list
        // or nothing.
        EXPECT_TRUE(parsed.ports.empty());
    }
}

TEST(TransportKindTest, NamesAndNumbersOfTheThreeKinds) {
    EXPECT_EQ(TransportKindName(K::Bichannel), "bichannel");
    EXPECT_EQ(TransportKindName(K::Tcp), "tcp");
    EXPECT_EQ(TransportKindName(K::WebSocket), "websocket");
    // 3 is the first number past the known kinds; it gets a placeholder name instead of failing.
    EXPECT_EQ(TransportKindName(static_cast<K>(3)), "?");
    EXPECT_EQ(ParseTransportKind("WEBSOCKET"), K::WebSocket);
    EXPECT_EQ(ParseTransportKind("1"), K::Tcp);
    // The number form is matched as text, so a leading zero is not accepted even though its value
    // would be 1.
    EXPECT_EQ(ParseTransportKind("01"), std::nullopt);
    EXPECT_EQ(ParseTransportKind(""), std::nullopt);
}

}  // namespace
}  // namespace protocol
