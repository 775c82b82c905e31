#pragma once
// The server's log: one line per entry on stderr, with a UTC timestamp and a level. Safe to call
// from any thread. Tests can divert the lines to a sink of their own.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace server {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view line)>;

    static void SetLevel(LogLevel level);
    static LogLevel Level();
    static bool Enabled(LogLevel level) { return level >= Level(); }
    // "debug", "info", "warning" (or "warn"), "error"; any letter case.
    static std::optional<LogLevel> ParseLevel(std::string_view name);
    static std::string_view LevelName(LogLevel level);

    // Replaces where lines go (nullptr: back to stderr); returns the previous sink.
    static Sink SetSink(Sink sink);

    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
};

}  // namespace server
