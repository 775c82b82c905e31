/*
 * Turns a socket error code into a fixed English text for logs and error messages. The texts are
 * string literals, so the caller may keep the pointer and must not free it.
 */
#include "game/net/connection/SocketError.h"

namespace net {

// Does not fail on a value without a case: ConnectionReset gives "Connection reset by peer", while
// a number cast to SocketError that matches no enumerator gives "Socket error".
const char* SocketErrorText(SocketError error) {
    // There is no default case, so compilers that check switches over enums can warn when a new
    // enumerator has no text here.
    switch (error) {
        case SocketError::Success:
            return "Success";
        case SocketError::OperationAborted:
            return "Operation aborted";
        case SocketError::Interrupted:
            return "Interrupted";
        case SocketError::AccessDenied:
            return "Access denied";
        case SocketError::InvalidArgument:
            return "Invalid argument";
        case SocketError::MessageSize:
            return "Message too long";
        case SocketError::AddressFamilyNotSupported:
            return "Address family not supported";
        case SocketError::AddressAlreadyInUse:
            return "Address already in use";
        case SocketError::AddressNotAvailable:
            return "Address not available";
        case SocketError::NetworkDown:
            return "Network is down";
        case SocketError::NetworkUnreachable:
            return "Network is unreachable";
        case SocketError::ConnectionAborted:
            return "Connection aborted";
        case SocketError::ConnectionReset:
            return "Connection reset by peer";
        case SocketError::NoBufferSpaceAvailable:
            return "No buffer space available";
        case SocketError::NotConnected:
            return "Socket is not connected";
        case SocketError::Shutdown:
            return "Socket has been shut down";
        case SocketError::TimedOut:
            return "Connection timed out";
        case SocketError::ConnectionRefused:
            return "Connection refused";
        case SocketError::HostUnreachable:
            return "Host is unreachable";
        case SocketError::HostNotFound:
            return "Host not found";
        case SocketError::Unknown:
            return "Socket error";
    }
    // Reached only by values outside the enumerators, which an enum with a fixed underlying type
    // may hold. It gives the same text as Unknown.
    return "Socket error";
}

}  // namespace net
