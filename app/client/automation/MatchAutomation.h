#pragma once
// The match from a script: waiting until it is this client's turn, and drawing a free line the way
// a player does, two taps where the line's 3D object shows through the camera. A line counts as
// shown when its face (or edge) is turned to the camera and the ray through its projected centre
// reaches it first; when no free line shows, a solid board is first turned by its face buttons.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class HeadlessUiDriver;
}  // namespace engine
class GameCntrl;

namespace client {

class MatchAutomation {
public:
    // Steps frames until the condition holds (true) or `seconds` of real time pass (false).
    using FramesUntil = std::function<bool(const std::function<bool()>& condition, double seconds)>;

    // How far a tap's ray reaches into the scene, as the match's line picking casts it.
    static constexpr float kTapRayLength = 1500.0f;
    // A face whose outward side is within this many degrees of the camera counts as turned to it.
    static constexpr float kTurnedDegrees = 60.0f;

    MatchAutomation(engine::Engine& engine, engine::HeadlessUiDriver& ui, FramesUntil framesUntil);

    // Each command returns the reason it failed; `waited` ends a reason that is a timeout.
    // wait-turn: holds once this client may draw a line; fails when the match ends first.
    std::optional<std::string> WaitTurn(double timeout, const std::string& waited);
    // click-free-line: waits for the turn, taps the first free line shown twice, and holds once the
    // server has given the line to this client.
    std::optional<std::string> ClickFreeLine(double timeout, const std::string& waited);
    // play-match: wait-turn and click-free-line again and again; holds when the match ends.
    // `turnTimeout` bounds each wait.
    std::optional<std::string> PlayMatch(double turnTimeout, const std::string& waited);

private:
    enum class Turn { Mine, Ended, NotYet };
    // The match of the active scene; null when the scene has none.
    GameCntrl* Match() const;
    Turn TurnNow() const;
    // Why this client may not draw now ("it is P1's turn", ...).
    std::string WhyNotMyTurn() const;
    // Waits up to `timeout` for the turn; the failure, or nothing with `ended` telling the match is over.
    std::optional<std::string> AwaitTurn(double timeout, const std::string& waited, bool& ended);
    // Draws one line; `ended` when the match ended meanwhile (the line was the last).
    std::optional<std::string> DrawLine(double timeout, const std::string& waited, bool& ended);
    // "the active scene "X" has no match", when it has none.
    std::optional<std::string> NoMatch() const;
    // The first free line that can be tapped now, with the tap point; or the reason none can.
    struct Pick {
        std::size_t line = 0;
        float x = 0.0f;
        float y = 0.0f;
    };
    std::optional<Pick> FirstTappableFreeLine(GameCntrl& game, std::string& why) const;
    bool IsTurnedToCamera(const GameCntrl& game, std::size_t line) const;
    // Turns a solid board to `face` by its face bar: the face button, the face, the button again.
    std::optional<std::string> TurnToFace(GameCntrl& game, int face);
    // The faces of a solid board, nearest first to where the line's group faces.
    std::vector<int> FacesNearest(const GameCntrl& game, std::size_t line) const;

    engine::Engine& engine_;
    engine::HeadlessUiDriver& ui_;
    FramesUntil framesUntil_;
};

}  // namespace client
