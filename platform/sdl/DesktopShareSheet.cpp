/*
 * Answers share requests one at a time through an overlay panel. Share puts a request in a queue;
 * Complete, called again and again, builds a panel for the front one and in a later call carries
 * out the choice that a button has stored in choice_. Finish then removes request and panel and
 * reports the result, which lets the following Complete open the next request.
 */
#include "platform/sdl/DesktopShareSheet.h"

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/base/Log.h"
#include "platform/sdl/OverlayUi.h"
#include "platform/sdl/PicturesFolder.h"

namespace sdlplatform {

namespace {

const engine::Color kDim = engine::Color(0, 0, 0, 0.75f);
const engine::Color kBox = engine::Color::FromBytes(47, 53, 74);
const engine::Color kTextBox = engine::Color::FromBytes(33, 37, 52);
const engine::Color kAccent = engine::Color::FromBytes(46, 134, 171);
const engine::Color kWarm = engine::Color::FromBytes(232, 110, 76);
const engine::Color kGhost = engine::Color::FromBytes(58, 65, 90);
const engine::Color kGold = engine::Color::FromBytes(241, 196, 64);

bool SdlClipboard(const std::string& text) {
    // SDL returns 0 on success and keeps the reason for a failure in SDL_GetError.
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    engine::Log::Error(std::string("DesktopShareSheet: the clipboard refused the text: ") + SDL_GetError());
    return false;
}

}  // namespace

void DesktopShareSheet::Share(const engine::ShareRequest& request, Completion done) {
    waiting_.push_back({request, std::move(done)});
}

void DesktopShareSheet::Copy() {
    choice_ = Choice::Copy;
}
void DesktopShareSheet::SavePicture() {
    choice_ = Choice::Save;
}
void DesktopShareSheet::Close() {
    choice_ = Choice::Close;
}

void DesktopShareSheet::Complete(engine::Engine& engine) {
    if (panel_ == nullptr && !waiting_.empty()) {
        // Drops a choice made while no panel was up, so it cannot answer the new request.
        choice_ = Choice::None;
        Build(engine, waiting_.front().request);
        // A panel is opened in one call and answered in a later one at the earliest.
        return;
    }
    if (panel_ == nullptr || choice_ == Choice::None) return;
    const Choice choice = choice_;
    choice_ = Choice::None;
    // Refers to the front of the queue, which Finish removes, so neither `request` nor `text` may
    // be used after that call.
    const engine::ShareRequest& request = waiting_.front().request;
    switch (choice) {
        case Choice::Copy: {
            const std::string& text = request.text;
            // A setClipboard function, when given, takes the place of SDL's clipboard.
            const bool copied = setClipboard ? setClipboard(text) : SdlClipboard(text);
            Finish(copied ? engine::ShareResult::Shared : engine::ShareResult::Unavailable, "Clipboard");
            break;
        }
        case Choice::Save: {
            const std::filesystem::path folder =
                picturesFolder.empty() ? PicturesFolder::Find() : picturesFolder;
            // Save returns a description of the problem, or nothing when the picture was written.
            if (std::optional<std::string> problem =
                    PicturesFolder::Save(request.filePath, folder, kSavedName)) {
                engine::Log::Error("DesktopShareSheet: the picture was not saved: " + *problem);
                Finish(engine::ShareResult::Unavailable, "Pictures");
            } else {
                engine::Log::Info("DesktopShareSheet: the picture was saved as " +
                                  (folder / kSavedName).string());
                Finish(engine::ShareResult::Shared, "Pictures");
            }
            break;
        }
        case Choice::Close:
            Finish(engine::ShareResult::Dismissed, "");
            break;
        case Choice::None:
            break;
    }
}

void DesktopShareSheet::Finish(engine::ShareResult result, const std::string& target) {
    // The request is moved out and the panel cleared before the callback runs, so the callback may
    // call Share again. The new request joins the queue, and its panel waits for a later Complete.
    Waiting finished = std::move(waiting_.front());
    waiting_.pop_front();
    if (panel_ != nullptr) engine::Destroy(*panel_);
    panel_ = nullptr;
    // The callback is optional; without one the result is dropped.
    if (finished.done) finished.done(result, target);
}

void DesktopShareSheet::Build(engine::Engine& engine, const engine::ShareRequest& request) {
    using namespace overlay_ui;
    engine::SceneObject& root = AddRoot(engine, "SharePanel", kDim);
    engine::SceneObject& box = AddPanel(root, "Box", {0.06f, 0.25f}, {0.94f, 0.75f}, kBox);
    AddText(box, "TxtTitle", {0.05f, 0.86f}, {0.95f, 0.97f}, request.title.empty() ? "Share" : request.title,
            40, kGold);
    engine::SceneObject& textBox = AddPanel(box, "TextBox", {0.05f, 0.42f}, {0.95f, 0.84f}, kTextBox);
    AddText(textBox, "TxtText", {0.04f, 0.04f}, {0.96f, 0.96f}, request.text, 28);
    // Decides the button row: with a picture three buttons span 0.05 to 0.34, 0.37 to 0.66 and
    // 0.69 to 0.95 of the box; without one, Copy and Close share it as 0.05 to 0.48 and 0.52 to
    // 0.95.
    const bool picture = !request.filePath.empty();
    AddText(box, "TxtAttachment", {0.05f, 0.31f}, {0.95f, 0.4f},
            picture ? "+ " + std::filesystem::path(request.filePath).filename().string() : "", 24, kGold);
    AddButton(box, "BtnCopy", {0.05f, 0.05f}, {picture ? 0.34f : 0.48f, 0.27f}, kAccent, "Copy", 30,
              [this] { Copy(); });
    if (picture) {
        AddButton(box, "BtnSave", {0.37f, 0.05f}, {0.66f, 0.27f}, kWarm, "Save picture", 26,
                  [this] { SavePicture(); });
    }
    AddButton(box, "BtnClose", {picture ? 0.69f : 0.52f, 0.05f}, {0.95f, 0.27f}, kGhost, "Close", 30,
              [this] { Close(); });
    // Set last; from here on Complete treats the front request as being on screen.
    panel_ = &root;
}

}  // namespace sdlplatform
