/*
 * Opens a file for appending, so lines of earlier runs stay, and writes each log line behind its
 * level's name.
 */
#include "app/client/FileLogSink.h"

namespace client {

FileLogSink::FileLogSink(const std::string& path) : file_(path, std::ios::app) {}

void FileLogSink::Write(engine::LogLevel level, std::string_view text) {
    file_ << engine::LogLevelName(level) << ": " << text << '\n';
    file_.flush();
}

}  // namespace client
