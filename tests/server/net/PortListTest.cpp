/*
 * Checks how the text of a port list becomes port entries and back again. Fixed strings go through
 * ParsePortList, and the tests compare the entries and the error text it returns: good lists must
 * give exact entries in order, bad ones an error and no entries. The default list also goes
 * through FormatPortList. No server is started and the tests share no state.
 */
#include <gtest/gtest.h>

#include "server/net/PortList.h"

namespace server::test {
namespace {

TEST(PortListTest, TheDefaultListParsesToItsSixEntries) {
    const PortListParse parsed = ParsePortList(kDefaultPortList);
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    const std::vector<PortSpec> expected = {
        {39399, TransportKind::Bichannel}, {5900, TransportKind::Bichannel}, {443, TransportKind::WebSocket},
        {9009, TransportKind::WebSocket},  {3690, TransportKind::Tcp},       {42999, TransportKind::Tcp}};
    EXPECT_EQ(parsed.ports, expected);
    // The round trip must match character for character, so the default list has to be written
    // just as FormatPortList writes it, although the parser accepts looser forms.
    EXPECT_EQ(FormatPortList(parsed.ports), kDefaultPortList);
}

struct GoodCase {
    const char* text;
    std::vector<PortSpec> expected;
};

TEST(PortListTest, KindsByNameOrNumberInAnyCaseWithSpaces) {
    // The last two lists are the edges of the range: 65535 is the highest port, and 0 may be
    // listed twice, unlike the repeated 80 among the bad cases.
    const GoodCase cases[] = {
        {"1:0,2:1,3:2",
         {{1, TransportKind::Bichannel}, {2, TransportKind::Tcp}, {3, TransportKind::WebSocket}}},
        {" 80 : WebSocket , 81:TCP,82:BiChannel ",
         {{80, TransportKind::WebSocket}, {81, TransportKind::Tcp}, {82, TransportKind::Bichannel}}},
        {"65535:tcp", {{65535, TransportKind::Tcp}}},
        {"0:tcp,0:websocket", {{0, TransportKind::Tcp}, {0, TransportKind::WebSocket}}},
    };
    for (const GoodCase& good : cases) {
        const PortListParse parsed = ParsePortList(good.text);
        EXPECT_TRUE(parsed.Ok()) << good.text << ": " << parsed.error;
        EXPECT_EQ(parsed.ports, good.expected) << good.text;
    }
}

struct BadCase {
    const char* text;
    const char* error;
};

TEST(PortListTest, BadEntriesAreNamedAndNothingIsKept) {
    const BadCase cases[] = {
        {"", "the port list is empty"},
        {"  ", "the port list is empty"},
        {"80", "bad port list entry \"80\": expected PORT:KIND"},
        {"80:tcp,", "bad port list entry \"\": empty entry"},
        {"80:tcp,,81:tcp", "empty entry"},
        {"65536:tcp", "bad port list entry \"65536:tcp\": the port must be a number from 0 to 65535"},
        {"-1:tcp", "the port must be a number"},
        {"x:tcp", "the port must be a number"},
        {"80x:tcp", "the port must be a number"},
        {":tcp", "the port must be a number"},
        {"80:udp", "bad port list entry \"80:udp\": the kind must be bichannel, tcp, websocket, 0, 1 or 2"},
        {"80:3", "the kind must be"},
        {"80:", "the kind must be"},
        {"80:tcp,80:websocket", "bad port list entry \"80:websocket\": the port is listed twice"},
    };
    for (const BadCase& bad : cases) {
        const PortListParse parsed = ParsePortList(bad.text);
        EXPECT_FALSE(parsed.Ok()) << bad.text;
        // A search rather than a comparison, so a case can give the full message or only the part
        // that matters to it.
        EXPECT_NE(parsed.error.find(bad.error), std::string::npos) << bad.text << " gave: " << parsed.error;
        // Entries before the bad one are dropped too: in "80:tcp,80:websocket" the first is valid,
        // yet the result is empty.
        EXPECT_TRUE(parsed.ports.empty()) << bad.text;
    }
}

}  // namespace
}  // namespace server::test
