#pragma once
// Keeps its object (a root) alive across scene changes.
#include "engine/Component.h"

class KeepAcrossScenes : public engine::Component {
protected:
    void OnCreate() override;
};
