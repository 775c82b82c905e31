/*
 * Fans each log line out to standard error and the registered sinks under one process-wide mutex,
 * which also guards the sink list. The capturing sink registers itself on construction and guards
 * its stored lines with a mutex of its own. A sink's Write must not log or add or remove sinks,
 * because the log's mutex is already held and is not recursive.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    std::atomic<bool> console{true};
};

LogState& State() {
    // Built on first use, so static objects elsewhere can log during their own initialization; the
    // language makes this construction thread-safe.
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.console.load(std::memory_order_relaxed)) {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    }
    for (LogSink* sink : state.sinks) sink->Write(level, text);
}

void Log::AddSink(LogSink* sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    LogState& state = State();
    // Waits for a line being written, so after the return no other thread is still inside this
    // sink through the log.
    std::lock_guard lock(state.mutex);
    std::erase(state.sinks, sink);
}

void Log::SetConsoleEnabled(bool enabled) {
    State().console.store(enabled, std::memory_order_relaxed);
}

CapturingLogSink::CapturingLogSink() {
    Log::AddSink(this);
}
CapturingLogSink::~CapturingLogSink() {
    Log::RemoveSink(this);
}

void CapturingLogSink::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

std::vector<CapturingLogSink::Line> CapturingLogSink::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool CapturingLogSink::Contains(std::string_view text) const {
    // Takes no lock here, since Count locks the same non-recursive mutex.
    return Count(text) > 0;
}

bool CapturingLogSink::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    });
}

size_t CapturingLogSink::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) {
        return line.text.find(text) != std::string::npos;
    }));
}

void CapturingLogSink::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
