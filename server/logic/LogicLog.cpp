/*
 * Hands a line to the sink unformatted; stderr gets it with the level name.
 */
#include "server/logic/LogicLog.h"

#include <cstdio>

namespace server {

void LogicLog::Write(LogicLogLevel level, std::string_view line) const {
    if (sink_) {
        sink_(level, line);
        return;
    }
    static constexpr const char* kNames[] = {"info", "warning", "error"};
    // The view may lack a terminating null, so its length is passed.
    std::fprintf(stderr, "[logic %s] %.*s\n", kNames[static_cast<int>(level)], static_cast<int>(line.size()),
                 line.data());
}

}  // namespace server
