#pragma once
// The system share sheet: a text with subject and title, optionally a file (a PNG picture).
#include <functional>
#include <string>

namespace engine {

struct ShareRequest {
    std::string subject;
    std::string title;
    std::string text;
    // Path of a file to attach; empty for none.
    std::string filePath;
};

enum class ShareResult { Shared, Dismissed, Unknown, Unavailable };

const char* ShareResultName(ShareResult result);

class ShareSheet {
public:
    // result, and the application the user chose (empty when unknown)
    using Completion = std::function<void(ShareResult result, const std::string& target)>;

    virtual ~ShareSheet() = default;
    // Opens the sheet; `done` (may be empty) is called on the main thread, at a later frame's platform
    // events step, once the sheet closes.
    virtual void Share(const ShareRequest& request, Completion done) = 0;
};

}  // namespace engine
