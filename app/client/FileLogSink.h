#pragma once
// Writes every log line to a file as well ("info: ...", one line each, flushed at once so that a
// reader sees the lines while the program runs).
#include <fstream>
#include <string>

#include "engine/base/Log.h"

namespace client {

class FileLogSink : public engine::LogSink {
public:
    // Appends to the file; check IsOpen() before registering the sink.
    explicit FileLogSink(const std::string& path);

    bool IsOpen() const { return file_.is_open() && file_.good(); }
    void Write(engine::LogLevel level, std::string_view text) override;

private:
    std::ofstream file_;
};

}  // namespace client
