#pragma once
// The desktop's share sheet: a small panel of our own, drawn with the engine's UI above the game,
// that shows what would be shared and offers "Copy" (the text to the clipboard), "Save picture"
// (the attached PNG into the user's pictures folder, written atomically) and "Close". The choice
// goes to the completion: Shared with "Clipboard" or "Pictures", Dismissed on Close, Unavailable
// with the reason logged when the copy or the save fails.
#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/ShareSheet.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace sdlplatform {

class DesktopShareSheet : public engine::ShareSheet {
public:
    static constexpr const char* kSavedName = "Parcelora share.png";

    void Share(const engine::ShareRequest& request, Completion done) override;
    // The platform events step: shows the next waiting request, and acts on the panel's buttons.
    void Complete(engine::Engine& engine);

    // The clipboard (SDL's by default); a seam for tests.
    std::function<bool(const std::string&)> setClipboard;
    // Where "Save picture" writes (the XDG pictures folder when empty).
    std::filesystem::path picturesFolder;

    bool PanelShown() const { return panel_ != nullptr; }
    // The panel's buttons.
    void Copy();
    void SavePicture();
    void Close();

private:
    struct Waiting {
        engine::ShareRequest request;
        Completion done;
    };
    enum class Choice { None, Copy, Save, Close };

    void Build(engine::Engine& engine, const engine::ShareRequest& request);
    void Finish(engine::ShareResult result, const std::string& target);

    std::deque<Waiting> waiting_;
    Choice choice_ = Choice::None;
    engine::SceneObject* panel_ = nullptr;
};

}  // namespace sdlplatform
