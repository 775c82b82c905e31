#pragma once
// Thrown by MessageReader when a read needs more bytes than the payload has left. Message handlers
// catch it; it is the one exception the wire layer raises in normal operation.
#include <stdexcept>
#include <string>

namespace wire {

class EndOfDataError : public std::runtime_error {
public:
    explicit EndOfDataError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace wire
