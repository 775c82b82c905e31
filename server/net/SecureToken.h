#pragma once
// Connection tokens from the operating system's secure random source.
#include <cstdint>

namespace server {

std::uint64_t SecureRandomToken();

}  // namespace server
