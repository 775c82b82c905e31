#pragma once
// The open list of a Dropdown (on the list's root object). The two know each other only while both
// live: whichever goes first unlinks itself, so neither is ever reached through a stale pointer.
#include "engine/Component.h"

namespace engine {

class Dropdown;

class DropdownList : public Component {
public:
    ~DropdownList() override;
    Dropdown* Owner() const { return owner_; }

private:
    friend class Dropdown;
    void ItemClicked(int index);
    void BlockerClicked();

    Dropdown* owner_ = nullptr;
};

}  // namespace engine
