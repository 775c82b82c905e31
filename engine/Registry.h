#pragma once
// The process-wide registry of services, one per type: a component registers itself (replacing an
// earlier one of its type) and others Find it, getting a weak Handle that empties when it dies.
// Unregister removes only the registered object itself. Thread-safe; handles are main-thread only.
#include <memory>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/Handle.h"

namespace engine {

class Registry {
public:
    static Registry& Instance();

    template <class T>
    void Register(T& service) {
        Put(typeid(T), static_cast<void*>(&service), service.LifeToken());
    }
    template <class T>
    void Unregister(T& service) {
        Remove(typeid(T), static_cast<void*>(&service));
    }
    // Empty when nothing of that type is registered or the registered object is destroyed.
    template <class T>
    Handle<T> Find() const {
        Entry entry = Get(typeid(T));
        return Handle<T>(static_cast<T*>(entry.object), std::move(entry.life));
    }

    // Forgets every registration. Tests only.
    void ResetForTests();

private:
    struct Entry {
        void* object = nullptr;
        std::weak_ptr<const void> life;
    };

    Registry() = default;
    void Put(std::type_index type, void* object, std::weak_ptr<const void> life);
    void Remove(std::type_index type, const void* object);
    Entry Get(std::type_index type) const;

    mutable std::mutex mutex_;
    std::unordered_map<std::type_index, Entry> entries_;
};

}  // namespace engine
