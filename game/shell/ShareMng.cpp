/*
 * Builds share requests from language keys and passes them to the platform's share sheet. A text
 * goes there at once; a picture goes through a coroutine that measures the area, waits for the end
 * of the frame, writes the PNG and only then opens the sheet with the file's path. The sheet's
 * answer comes back through a callback into ShareEndCall. Capture problems and an unavailable
 * sheet both end in ReportFailure. All picture shares write to the same file, so a later one
 * replaces the picture of an earlier one.
 */
#include "game/shell/ShareMng.h"

#include <cmath>
#include <system_error>

#include "engine/Engine.h"
#include "engine/Handle.h"
#include "engine/Registry.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Renderer.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/PngEncoder.h"
#include "engine/ui/RectTransform.h"
#include "game/i18n/LanguagesManager.h"
#include "game/shell/NotificationMng.h"

namespace {

constexpr const char* kTextShare = "Text Share";
constexpr const char* kImageShare = "Image Share";

}  // namespace

void ShareMng::OnCreate() {
    engine::Registry::Instance().Register(*this);
}

void ShareMng::OnDestroyed() {
    engine::Registry::Instance().Unregister(*this);
}

std::string ShareMng::TextOf(std::string_view key) {
    // An empty key means no text and never reaches the language lookup.
    if (key.empty()) return {};
    return LanguagesManager::Instance().GetString(std::string(key));
}

std::filesystem::path ShareMng::ImagePath() const {
    std::filesystem::path folder = cacheFolder;
    if (folder.empty()) {
        std::error_code error;
        // The error_code overload does not throw; when the system names no temporary folder, the
        // working directory is used.
        folder = std::filesystem::temp_directory_path(error);
        if (error) folder = ".";
    }
    return folder / std::string(kImageFileName);
}

void ShareMng::ShareText(std::string_view subjectKey, std::string_view titleKey, std::string_view textKey,
                         std::string_view extraNum) {
    engine::ShareRequest request;
    request.subject = TextOf(subjectKey);
    request.title = TextOf(titleKey);
    request.text = TextOf(textKey) + std::string(extraNum);
    OpenSheet(std::move(request), kTextShare);
}

void ShareMng::ShareImage(const engine::RectTransform* rectTrans, std::string_view subjectKey,
                          std::string_view titleKey, std::string_view textKey) {
    // The texts are looked up here and passed as strings, so the coroutine owns them. Views into
    // the caller's memory might be gone after the wait.
    StartRoutine(ScreenshotRoutine(rectTrans, TextOf(subjectKey), TextOf(titleKey), TextOf(textKey)));
}

ShareMng::PixelRect ShareMng::CaptureRect(const engine::RectTransform* rectTrans) const {
    if (rectTrans == nullptr) {
        const glm::ivec2 screen = GetEngine().Platform().ScreenSize();
        return {0, 0, screen.x, screen.y};
    }
    // Every canvas of the game is drawn as a screen overlay: its corners are screen points already.
    const engine::Rect rect = rectTrans->ScreenRect();
    const auto x = static_cast<int>(rect.x);
    const auto y = static_cast<int>(rect.y);
    // The size is the difference of the truncated edges, not the truncated size. With x 10.6 and
    // width 20.6 the right edge 31.2 becomes 31, giving 31 - 10 = 21 pixels; truncating the width
    // would give 20 and lose the last column.
    return {x, y, static_cast<int>(rect.x + rect.width) - x, static_cast<int>(rect.y + rect.height) - y};
}

engine::Routine ShareMng::ScreenshotRoutine(const engine::RectTransform* rectTrans, std::string subject,
                                            std::string title, std::string text) {
    // The area is measured now, while the object is sure to be alive.
    const PixelRect area = CaptureRect(rectTrans);
    // From here on only `area` and the strings are used. `rectTrans` may have been destroyed
    // during the wait and must not be read.
    co_await engine::EndOfFrame{};
    if (std::optional<std::string> problem = WriteScreenshot(area)) {
        ReportFailure(*problem, "ShareMng.ShareImage");
        co_return;
    }
    engine::ShareRequest request{std::move(subject), std::move(title), std::move(text), ImagePath().string()};
    OpenSheet(std::move(request), kImageShare);
}

std::optional<std::string> ShareMng::WriteScreenshot(const PixelRect& area) {
    // Checked before the renderer is asked, so a collapsed or inverted rectangle gets its own
    // message.
    if (area.width <= 0 || area.height <= 0)
        return engine::Format("the area to capture is empty ({0} x {1})", area.width, area.height);
    engine::Renderer* renderer = GetEngine().Platform().GetRenderer();
    std::vector<std::uint8_t> rgb;
    if (renderer == nullptr || !renderer->ReadPixels(area.x, area.y, area.width, area.height, rgb))
        return std::string("the screen cannot be read back");
    const std::optional<std::string> png = engine::PngEncoder::EncodeRgb(area.width, area.height, rgb);
    if (!png) return std::string("the picture cannot be encoded");
    std::string error;
    // The path is worked out again for the request, so `cacheFolder` must not change between this
    // write and the opening of the sheet.
    if (!engine::AtomicFile::Write(ImagePath(), *png, error,
                                   fileOps != nullptr ? *fileOps : engine::FileOps::System()))
        return error;
    return std::nullopt;
}

void ShareMng::OpenSheet(engine::ShareRequest request, std::string shareType) {
    // The answer may come after this component is destroyed. The callback therefore holds a
    // handle, not `this`, and drops the answer when the handle gives null.
    engine::Handle<ShareMng> self(*this);
    GetEngine().Platform().Share().Share(
        request, [self, shareType](engine::ShareResult result, const std::string& target) {
            if (ShareMng* alive = self.Get()) alive->ShareEndCall(result, target, shareType);
        });
}

void ShareMng::ShareEndCall(engine::ShareResult result, const std::string& shareTarget,
                            const std::string& shareType) {
    engine::Log::Info(engine::Format("Share result: {0}, selected app: {1}, Share gameShape: {2}",
                                     engine::ShareResultName(result), shareTarget, shareType));
    // Other results, whatever the user did with the sheet, are only logged.
    if (result == engine::ShareResult::Unavailable)
        ReportFailure("no share sheet could be opened", "ShareSheet");
}

void ShareMng::ReportFailure(const std::string& message, const std::string& source) {
    engine::Log::Error("ShareMng: " + message);
    NotificationMng* notifications = engine::Registry::Instance().Find<NotificationMng>().Get();
    // Falls back to a search of the scene objects when no service is registered. Without one the
    // failure is only in the log.
    if (notifications == nullptr) notifications = GetEngine().FindComponentOfType<NotificationMng>(true);
    if (notifications == nullptr) return;
    // Ends a toast still on show, so the error does not have to compete with it.
    notifications->Toast_Stop();
    notifications->Toast_Initiate(kErrorToastSeconds, "Error", ":(" + source + ")", true);
}
