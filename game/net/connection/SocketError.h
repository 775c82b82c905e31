#pragma once
// Socket errors in the numbering the protocol's peers report them (0 is success; a bad greeting is
// 10053, connection aborted). Operating-system errors are mapped onto these codes.
#include <string>

namespace net {

enum class SocketError : int {
    Success = 0,
    OperationAborted = 995,
    Interrupted = 10004,
    AccessDenied = 10013,
    InvalidArgument = 10022,
    MessageSize = 10040,
    AddressFamilyNotSupported = 10047,
    AddressAlreadyInUse = 10048,
    AddressNotAvailable = 10049,
    NetworkDown = 10050,
    NetworkUnreachable = 10051,
    ConnectionAborted = 10053,
    ConnectionReset = 10054,
    NoBufferSpaceAvailable = 10055,
    NotConnected = 10057,
    Shutdown = 10058,
    TimedOut = 10060,
    ConnectionRefused = 10061,
    HostUnreachable = 10065,
    HostNotFound = 11001,
    Unknown = -1,
};

// A short English description, for logs and error texts.
const char* SocketErrorText(SocketError error);

inline int SocketErrorCode(SocketError error) {
    return static_cast<int>(error);
}

// A failed connect: the socket error and the text that describes it.
struct ConnectionError {
    SocketError error = SocketError::Unknown;
    std::string message;
};

}  // namespace net
