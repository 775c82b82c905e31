/*
 * Translates between the asio library and the connection code's own types: error codes become
 * SocketError values, and address text becomes an asio address or nothing. Bad address text is
 * reported through an error code and an empty result, not an exception.
 */
#include "game/net/connection/AsioSupport.h"

#include <cerrno>

namespace net {

SocketError ToSocketError(const boost::system::error_code& code) {
    namespace error = boost::asio::error;
    // End of file is how asio reports that the peer closed the stream in order, so it counts as no
    // error.
    if (!code || code == error::eof) return SocketError::Success;
    // Tested apart because the switch has no case for a cancelled operation, which would otherwise
    // end as Unknown.
    if (code == error::operation_aborted) return SocketError::OperationAborted;
    // The cases are errno values, which have their meaning only in these two categories; the same
    // number in another category is a different error.
    if (code.category() == boost::system::system_category() ||
        code.category() == boost::system::generic_category()) {
        switch (code.value()) {
            case EINTR:
                return SocketError::Interrupted;
            case EACCES:
                return SocketError::AccessDenied;
            case EINVAL:
                return SocketError::InvalidArgument;
            case EMSGSIZE:
                return SocketError::MessageSize;
            case EAFNOSUPPORT:
                return SocketError::AddressFamilyNotSupported;
            case EADDRINUSE:
                return SocketError::AddressAlreadyInUse;
            case EADDRNOTAVAIL:
                return SocketError::AddressNotAvailable;
            case ENETDOWN:
                return SocketError::NetworkDown;
            case ENETUNREACH:
                return SocketError::NetworkUnreachable;
            case ECONNABORTED:
                return SocketError::ConnectionAborted;
            case ECONNRESET:
                return SocketError::ConnectionReset;
            case EPIPE:
                return SocketError::ConnectionReset;
            case ENOBUFS:
                return SocketError::NoBufferSpaceAvailable;
            case ENOTCONN:
                return SocketError::NotConnected;
            case ESHUTDOWN:
                return SocketError::Shutdown;
            case ETIMEDOUT:
                return SocketError::TimedOut;
            case ECONNREFUSED:
                return SocketError::ConnectionRefused;
            case EHOSTUNREACH:
                return SocketError::HostUnreachable;
            default:
                break;
        }
    }
    // Resolver errors have a category of their own, so they pass the switch by and are compared
    // here.
    if (code == error::host_not_found || code == error::host_not_found_try_again)
        return SocketError::HostNotFound;
    return SocketError::Unknown;
}

std::optional<boost::asio::ip::address> ParseIpAddress(std::string_view text) {
    boost::system::error_code error;
    const auto address = boost::asio::ip::make_address(std::string(text), error);
    if (error) return std::nullopt;
    return address;
}

}  // namespace net
