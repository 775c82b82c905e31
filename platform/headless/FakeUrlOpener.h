#pragma once
// Records the links opened.
#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace engine {

class FakeUrlOpener : public UrlOpener {
public:
    bool Open(std::string_view url) override {
        opened_.emplace_back(url);
        return accepts_;
    }
    const std::vector<std::string>& Opened() const { return opened_; }
    void Clear() { opened_.clear(); }
    // Whether Open reports success (true at first).
    void SetAccepts(bool accepts) { accepts_ = accepts; }

private:
    std::vector<std::string> opened_;
    bool accepts_ = true;
};

}  // namespace engine
