/*
 * Gives robot levels their player names and turns a raw index into a level.
 */
#include "server/match/RobotLevel.h"

namespace server::match {

std::string_view RobotName(RobotLevel level) {
    switch (level) {
        case RobotLevel::Beginner:
            return "Beginner_PC";
        case RobotLevel::Intermediate:
            return "Intermediate_PC";
        case RobotLevel::Expert:
            return "Expert_PC";
    }
    return "Beginner_PC";
}

std::optional<RobotLevel> RobotLevelFromIndex(std::uint8_t index) {
    // Checked before the cast: 3 or more gives nothing, not an enum value outside the named
    // levels.
    if (index > static_cast<std::uint8_t>(RobotLevel::Expert)) return std::nullopt;
    return static_cast<RobotLevel>(index);
}

}  // namespace server::match
