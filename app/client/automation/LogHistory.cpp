/*
 * Stores a copy of each log line except the driver's echoes, and searches the copies under the
 * mutex that also guards writing.
 */
#include "app/client/automation/LogHistory.h"

#include <algorithm>

namespace client {

LogHistory::LogHistory() {
    engine::Log::AddSink(this);
}

LogHistory::~LogHistory() {
    engine::Log::RemoveSink(this);
}

void LogHistory::Write(engine::LogLevel, std::string_view text) {
    if (text.starts_with(kEchoPrefix)) return;
    const std::lock_guard lock(mutex_);
    lines_.emplace_back(text);
}

bool LogHistory::Contains(std::string_view text) const {
    const std::lock_guard lock(mutex_);
    // Finds the text within a single line, case included; text spread over two lines is not found.
    return std::any_of(lines_.begin(), lines_.end(),
                       [text](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace client
