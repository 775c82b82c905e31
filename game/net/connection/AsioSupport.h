#pragma once
// Helpers shared by the transports' implementation files (not part of the library's interface).
#include <boost/asio/error.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/system/error_code.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "game/net/connection/SocketError.h"

namespace net {

SocketError ToSocketError(const boost::system::error_code& code);

inline ConnectionError ConnectionErrorFrom(SocketError error) {
    return {error, SocketErrorText(error)};
}

std::optional<boost::asio::ip::address> ParseIpAddress(std::string_view text);

}  // namespace net
