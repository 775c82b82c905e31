#pragma once
// Mail leaves the server as files in the outbox folder, one per message, for whatever relays them:
//   To: <address>
//   Subject: <subject>
//   <empty line>
//   <body>
// A file appears whole (written under a temporary name, then renamed) and is named by the server,
// never by anything a client sent.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace server {

class Outbox {
public:
    explicit Outbox(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // False (with the reason in error) when the file could not be written; nothing is left behind.
    bool Send(std::string_view to, std::string_view subject, std::string_view body, std::string& error) const;

    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace server
