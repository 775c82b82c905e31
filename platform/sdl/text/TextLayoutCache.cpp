/*
 * A least recently used cache made of a list in order of use and a hash map of iterators into it.
 * List iterators survive splicing, so moving an entry to the front leaves the map valid.
 */
#include "platform/sdl/text/TextLayoutCache.h"

namespace sdlplatform {

std::shared_ptr<const LaidOutText> TextLayoutCache::Find(const TextLayoutRequest& request) {
    const auto found = index_.find(request);
    if (found == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->second;
}

void TextLayoutCache::Store(const TextLayoutRequest& request, std::shared_ptr<const LaidOutText> layout) {
    if (capacity_ == 0) return;
    const auto found = index_.find(request);
    if (found != index_.end()) {
        found->second->second = std::move(layout);
        entries_.splice(entries_.begin(), entries_, found->second);
        return;
    }
    entries_.emplace_front(request, std::move(layout));
    index_.emplace(request, entries_.begin());
    Trim();
}

void TextLayoutCache::SetCapacity(std::size_t capacity) {
    capacity_ = capacity;
    Trim();
}

void TextLayoutCache::Clear() {
    index_.clear();
    entries_.clear();
}

void TextLayoutCache::Trim() {
    while (index_.size() > capacity_) {
        // The key is read from the list entry itself, so the map entry has to go before the node
        // is popped.
        index_.erase(entries_.back().first);
        entries_.pop_back();
    }
}

}  // namespace sdlplatform
