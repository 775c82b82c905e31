/*
 * Turns a host into address text: numeric input skips the lookup and comes back in to_string's
 * form, while names use a blocking resolver with an empty service, since only the address is kept.
 */
#include "game/net/connection/HostResolver.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "game/net/connection/AsioSupport.h"

namespace net {

std::optional<std::string> ResolveFirstAddress(std::string_view host) {
    if (const auto address = ParseIpAddress(host)) return address->to_string();
    boost::asio::io_context context;
    boost::asio::ip::tcp::resolver resolver(context);
    boost::system::error_code error;
    const auto results = resolver.resolve(std::string(host), std::string(), error);
    if (error || results.empty()) return std::nullopt;
    return results.begin()->endpoint().address().to_string();
}

bool IsIpAddress(std::string_view text) {
    return ParseIpAddress(text).has_value();
}

}  // namespace net
