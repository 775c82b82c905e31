/*
 * Keeps one object pointer per type behind a mutex, paired with a weak life token that decides at
 * lookup whether the pointer may still be handed out.
 */
#include "engine/Registry.h"

namespace engine {

Registry& Registry::Instance() {
    static Registry registry;
    return registry;
}

void Registry::Put(std::type_index type, void* object, std::weak_ptr<const void> life) {
    std::lock_guard lock(mutex_);
    entries_[type] = Entry{object, std::move(life)};
}

void Registry::Remove(std::type_index type, const void* object) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(type);
    // A replaced object that unregisters late must not drop its successor's entry.
    if (it != entries_.end() && it->second.object == object) entries_.erase(it);
}

Registry::Entry Registry::Get(std::type_index type) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(type);
    if (it == entries_.end() || it->second.life.expired()) return {};
    return it->second;
}

void Registry::ResetForTests() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
