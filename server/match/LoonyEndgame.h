#pragma once

#include <cstdint>
#include <vector>

#include "server/match/PositionAnalysis.h"

namespace server::match {

// A chain or loop of lands that the player who opens it hands to the other player.
struct Component {
    int lands = 0;
    int value = 0;
    bool loop = false;
    std::uint16_t openingLine = 0;  // for a chain of two, the line between its lands
};

// The end of a game, once every free line hands lands over: the player to move must open one
// chain or loop; the other player either takes it all and must open the next, or takes all but
// the last two lands of a chain (four of a loop) and hands those back to keep the opener opening,
// or leaves it when its lands are worth less than nothing.
class LoonyEndgame {
public:
    // Splits a position without safe lines into its components; lands already closable are left
    // to the player who runs out of components to open.
    static LoonyEndgame Of(const LinePosition& position, LandValuesView values);

    const std::vector<Component>& Components() const { return components_; }
    // Net value (own minus other's) for the player who must open next, with best play.
    double ValueForOpener();
    // The component the opener should open.
    std::size_t BestOpening();

private:
    static bool CanHandBack(const Component& component);
    // The value of the lands a hand-back gives away, estimated from the component's mean.
    static double HandBackValue(const Component& component);
    double Value(std::uint32_t mask);
    double Respond(std::size_t component, std::uint32_t rest);
    static double Response(const Component& component, double restValue);
    double OrderedValue(std::size_t from);

    std::vector<Component> components_;
    int leftOver_ = 0;  // the closable lands nobody took, for whoever must move when all is open
    std::vector<double> memo_;
    std::vector<bool> known_;
};

}  // namespace server::match
