#pragma once
// The most recently used layouts, up to a capacity, so a steady UI does not reshape every frame.
#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>
#include <utility>

#include "platform/sdl/text/LaidOutText.h"
#include "platform/sdl/text/TextLayoutRequest.h"

namespace sdlplatform {

class TextLayoutCache {
public:
    explicit TextLayoutCache(std::size_t capacity) : capacity_(capacity) {}

    // The cached layout, now the most recently used; null when absent.
    std::shared_ptr<const LaidOutText> Find(const TextLayoutRequest& request);
    // Keeps a layout, dropping the least recently used beyond the capacity (0 keeps nothing).
    void Store(const TextLayoutRequest& request, std::shared_ptr<const LaidOutText> layout);
    void SetCapacity(std::size_t capacity);
    std::size_t Capacity() const { return capacity_; }
    std::size_t Size() const { return index_.size(); }
    void Clear();

private:
    using Entry = std::pair<TextLayoutRequest, std::shared_ptr<const LaidOutText>>;
    void Trim();

    std::size_t capacity_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<TextLayoutRequest, std::list<Entry>::iterator, TextLayoutRequestHash> index_;
};

}  // namespace sdlplatform
