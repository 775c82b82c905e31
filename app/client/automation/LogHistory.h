#pragma once
// Every log line since it was made, for expect-log; the driver's own echo of each command (lines
// starting with kEchoPrefix) is left out, so a command never finds its own text.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace client {

class LogHistory : public engine::LogSink {
public:
    static constexpr std::string_view kEchoPrefix = "Automation: ";

    // Registers itself with the log for its lifetime.
    LogHistory();
    ~LogHistory() override;
    LogHistory(const LogHistory&) = delete;
    LogHistory& operator=(const LogHistory&) = delete;

    void Write(engine::LogLevel level, std::string_view text) override;
    bool Contains(std::string_view text) const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace client
