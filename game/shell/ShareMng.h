#pragma once
// Hands a text, or a picture of part of the screen with a text, to the platform's share sheet. Every
// text is built from language keys, so a share follows the chosen language. A picture share waits
// for the end of the frame, reads the area back from the renderer, and writes it as a PNG over one
// file of the cache folder ("shared img.png"), replacing it atomically. A failure is logged and
// shown as the "Error" toast with its source. Lives on the persistent managers object; registers
// with engine::Registry.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/platform/ShareSheet.h"

namespace engine {
class FileOps;
class RectTransform;
}  // namespace engine
class NotificationMng;

class ShareMng : public engine::Component {
public:
    static constexpr std::string_view kImageFileName = "shared img.png";
    static constexpr float kErrorToastSeconds = 3.0f;

    // The folder the picture is written to (the profile's cache folder when the program sets one,
    // else the system's temporary folder).
    std::filesystem::path cacheFolder;
    // The file system calls behind the picture's write (the system's when null); a seam for tests.
    engine::FileOps* fileOps = nullptr;

    // Subject, title and body from the keys; `extraNum` follows the body with no separator.
    void ShareText(std::string_view subjectKey, std::string_view titleKey, std::string_view textKey,
                   std::string_view extraNum);
    // A picture of `rectTrans` (the whole screen when null) with the texts of the keys; an empty key
    // leaves its part of the share empty.
    void ShareImage(const engine::RectTransform* rectTrans, std::string_view subjectKey,
                    std::string_view titleKey, std::string_view textKey);
    void ShareEndCall(engine::ShareResult result, const std::string& shareTarget,
                      const std::string& shareType);

    std::filesystem::path ImagePath() const;
    // The screen rectangle (pixels from the lower left) a picture of `rectTrans` covers.
    struct PixelRect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    PixelRect CaptureRect(const engine::RectTransform* rectTrans) const;

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    engine::Routine ScreenshotRoutine(const engine::RectTransform* rectTrans, std::string subject,
                                      std::string title, std::string text);
    // Captures, encodes and writes the picture; the error text when that fails.
    std::optional<std::string> WriteScreenshot(const PixelRect& area);
    void OpenSheet(engine::ShareRequest request, std::string shareType);
    void ReportFailure(const std::string& message, const std::string& source);
    static std::string TextOf(std::string_view key);
};
