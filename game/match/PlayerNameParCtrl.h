#pragma once
// The name plate of a player. The robot's server names show as the robot's name in the current
// language; a missing name is reported and leaves the plate as it was.
#include <string_view>

#include "engine/Component.h"

class TMPTextSetter;

class PlayerNameParCtrl : public engine::Component {
public:
    static constexpr std::string_view kRobotNameEnglish = "Ruver";
    static constexpr std::string_view kRobotNameArabic = "vaziv";

    TMPTextSetter* playerName_txt = nullptr;

    void UpdatePlayerName(std::string_view name);
    // Whether the server gave this name to a robot player.
    static bool IsRobotName(std::string_view name);
};
