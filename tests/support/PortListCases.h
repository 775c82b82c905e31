#pragma once
// The port lists both programs are checked against: each one taken, or refused with exit status 2
// and this one line on standard error.
#include <string_view>

namespace test_support {

struct PortListCase {
    std::string_view list;
    std::string_view error;  // empty: taken
};

inline constexpr PortListCase kPortListCases[] = {
    {"1:TCP", ""},
    {"443:2", ""},
    {"0:tcp", "--ports: bad port list entry \"0:tcp\": the port must be a number from 1 to 65535\n"},
    {"70000:tcp", "--ports: bad port list entry \"70000:tcp\": the port must be a number from 1 to 65535\n"},
    {"1:ftp",
     "--ports: bad port list entry \"1:ftp\": the kind must be bichannel, tcp, websocket, 0, 1 or 2\n"},
    {"1:tcp,1:tcp", "--ports: bad port list entry \"1:tcp\": the port is listed twice\n"},
    {"", "--ports: the port list is empty\n"},
    {":tcp", "--ports: bad port list entry \":tcp\": the port must be a number from 1 to 65535\n"},
    {"1:", "--ports: bad port list entry \"1:\": the kind must be bichannel, tcp, websocket, 0, 1 or 2\n"},
};

}  // namespace test_support
