#pragma once
// A read-only view over a vector of owning pointers that yields references: for (SceneObject& c :
// o.Children()). Changing the underlying list (adding, destroying or moving elements) while iterating
// invalidates the view's iterators; take a Snapshot() first when the loop may change it.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

template <typename T>
class PtrRange {
public:
    using Vector = std::vector<std::unique_ptr<T>>;

    class Iterator {
    public:
        using difference_type = std::ptrdiff_t;
        using value_type = T;
        Iterator() = default;
        explicit Iterator(typename Vector::const_iterator it) : it_(it) {}
        T& operator*() const { return **it_; }
        T* operator->() const { return it_->get(); }
        Iterator& operator++() {
            ++it_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator copy = *this;
            ++it_;
            return copy;
        }
        bool operator==(const Iterator& other) const { return it_ == other.it_; }

    private:
        typename Vector::const_iterator it_;
    };

    explicit PtrRange(const Vector& items) : items_(&items) {}
    Iterator begin() const { return Iterator(items_->begin()); }
    Iterator end() const { return Iterator(items_->end()); }
    size_t size() const { return items_->size(); }
    bool empty() const { return items_->empty(); }
    T& operator[](size_t i) const { return *(*items_)[i]; }
    std::vector<T*> Snapshot() const {
        std::vector<T*> out;
        out.reserve(items_->size());
        for (const auto& item : *items_) out.push_back(item.get());
        return out;
    }

private:
    const Vector* items_;
};

}  // namespace engine
