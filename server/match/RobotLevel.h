#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace server::match {

// The robot levels a versus-robot room can ask for, by the index the client sends.
enum class RobotLevel : std::uint8_t { Beginner = 0, Intermediate = 1, Expert = 2 };

// The robot player's name: "Beginner_PC", "Intermediate_PC" or "Expert_PC".
std::string_view RobotName(RobotLevel level);
std::optional<RobotLevel> RobotLevelFromIndex(std::uint8_t index);

}  // namespace server::match
