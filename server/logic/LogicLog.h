#pragma once
// Where the game logic writes its log lines. The server program routes them to its own log; tests
// capture them. Secrets (verifiers, hashes, reset codes) never go into a line.
#include <functional>
#include <string_view>
#include <utility>

namespace server {

enum class LogicLogLevel { Info = 0, Warning = 1, Error = 2 };

using LogicLogSink = std::function<void(LogicLogLevel level, std::string_view line)>;

// Writes through the sink, or to stderr when none is set.
class LogicLog {
public:
    explicit LogicLog(LogicLogSink sink) : sink_(std::move(sink)) {}

    void Info(std::string_view line) const { Write(LogicLogLevel::Info, line); }
    void Warning(std::string_view line) const { Write(LogicLogLevel::Warning, line); }
    void Error(std::string_view line) const { Write(LogicLogLevel::Error, line); }
    void Write(LogicLogLevel level, std::string_view line) const;

private:
    LogicLogSink sink_;
};

}  // namespace server
