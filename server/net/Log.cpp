/*
 * Filters entries by a global level, formats each as one line and hands it to the installed sink,
 * or to stderr when there is none. The level is atomic, so a disabled entry is dropped without
 * taking a lock. sinkMutex covers both the sink and the output, so lines from different threads do
 * not mix.
 */
#include "server/net/Log.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace server {
namespace {

std::atomic<int> currentLevel{static_cast<int>(LogLevel::Info)};
std::mutex sinkMutex;
// The static is built on first use, so it exists even if another file logs during static
// initialisation. Callers hold sinkMutex while they use the reference.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

std::string Timestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder is the part below one second: 1700000000123 ms leaves 123, printed as ".123".
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

}  // namespace

void Log::SetLevel(LogLevel level) {
    currentLevel.store(static_cast<int>(level));
}

LogLevel Log::Level() {
    return static_cast<LogLevel>(currentLevel.load());
}

std::optional<LogLevel> Log::ParseLevel(std::string_view name) {
    std::string lower;
    // tolower is undefined for negative values other than EOF, which a plain char above 127 can
    // become; hence the cast.
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "debug") return LogLevel::Debug;
    if (lower == "info") return LogLevel::Info;
    if (lower == "warning" || lower == "warn") return LogLevel::Warning;
    if (lower == "error") return LogLevel::Error;
    return std::nullopt;
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(sinkMutex);
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::Write(LogLevel level, std::string_view text) {
    if (!Enabled(level)) return;
    std::string line = Timestamp();
    line += " [";
    line += LevelName(level);
    line += "] ";
    line += text;
    std::lock_guard lock(sinkMutex);
    // The sink runs with sinkMutex held, so it must not write an enabled entry or call SetSink:
    // the mutex is not recursive. It gets the line without a newline.
    if (CurrentSink()) {
        CurrentSink()(level, line);
        return;
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace server
