#pragma once
// Tells which line and land colour a user-interface element (a colour button) stands for.
#include "core/catalog/MaterialData.h"
#include "engine/Component.h"

class MaterialDataHolder : public engine::Component {
public:
    MaterialData materialData;
};
