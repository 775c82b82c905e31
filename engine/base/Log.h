#pragma once
// The engine's log: info, warning and error lines, handed to every registered sink.
// Safe to call from any thread; sinks are called under the log's lock, in the order added.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Sinks are not owned; remove a sink before destroying it.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    // Whether lines also go to standard error (on by default).
    static void SetConsoleEnabled(bool enabled);
};

// Keeps every line it receives, for tests; registers itself for its lifetime.
class CapturingLogSink : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    CapturingLogSink();
    ~CapturingLogSink() override;
    CapturingLogSink(const CapturingLogSink&) = delete;
    CapturingLogSink& operator=(const CapturingLogSink&) = delete;

    void Write(LogLevel level, std::string_view text) override;

    std::vector<Line> Lines() const;
    // True when a line contains `text` (at `level`, when given).
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(std::string_view text) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

}  // namespace engine
