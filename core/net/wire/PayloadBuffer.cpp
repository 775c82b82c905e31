/*
 * Copies bytes in, choosing inline or heap storage by their length.
 */
#include "core/net/wire/PayloadBuffer.h"

#include <cstring>

namespace wire {

void PayloadBuffer::Assign(std::span<const std::uint8_t> bytes) {
    if (bytes.data() == Data() && bytes.size() == size_) return;
    if (bytes.size() <= kInlineCapacity) {
        // The source may overlap inline_ or lie in heap_, so this precedes the clear.
        if (!bytes.empty()) std::memmove(inline_.data(), bytes.data(), bytes.size());
        heap_.clear();
    } else {
        heap_.assign(bytes.begin(), bytes.end());
    }
    size_ = bytes.size();
}

}  // namespace wire
