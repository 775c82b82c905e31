/*
 * Keeps the edited text and funnels its changes through `Apply`, which cuts to the limit,
 * refreshes the visuals and then notifies listeners. Focus gates typed input: selection or a press
 * turns it on, and `EndEdit` turns it off and reports the final text. Typed characters are
 * filtered by content type before they reach `Apply`; text set from code is only split and cut.
 */
#include "engine/ui/InputField.h"

#include <cstring>
#include <utility>

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8Text.h"

namespace engine {

namespace {

bool IsControl(const std::string& character) {
    if (character.size() != 1) return false;
    const unsigned char c = static_cast<unsigned char>(character[0]);
    return c < 0x20 || c == 0x7F;
}

bool IsEmailCharacter(const std::string& character) {
    if (character.size() != 1) return false;
    const char c = character[0];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // `strchr` also matches the terminating zero of its list, so a zero character is ruled out
    // first.
    return c != '\0' && std::strchr("!#$%&'*+-/=?^_`{|}~.@", c) != nullptr;
}

}  // namespace

void InputField::SetText(std::string_view text) {
    Apply(std::string(text), true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    Apply(std::string(text), false);
}

void InputField::SetCharacterLimit(std::size_t limit) {
    characterLimit_ = limit;
    Apply(text_, true);
}

void InputField::SetContentType(InputContentType type) {
    // Text already entered is not filtered again; only its display changes.
    contentType_ = type;
    UpdateVisuals();
}

void InputField::Apply(std::string text, bool notify) {
    std::vector<std::string> characters = SplitUtf8Characters(text);
    if (characterLimit_ > 0 && characters.size() > characterLimit_) characters.resize(characterLimit_);
    std::string cleaned;
    for (const std::string& c : characters) cleaned += c;
    const bool changed = cleaned != text_;
    text_ = std::move(cleaned);
    UpdateVisuals();
    if (!changed || !notify) return;
    // Listeners get a copy, so one that sets the text does not change what the others receive.
    const std::string snapshot = text_;
    onValueChanged.Invoke(snapshot);
}

std::string InputField::DisplayedText() const {
    if (contentType_ != InputContentType::Password) return text_;
    return std::string(CountUtf8Characters(text_), '*');
}

void InputField::UpdateVisuals() {
    if (textComponent != nullptr) textComponent->text = DisplayedText();
    if (placeholder != nullptr) placeholder->Object().SetActive(text_.empty());
}

void InputField::OnPointerDown(const PointerEvent& event) {
    (void)event;
    // After Enter the field is still the selection, so pressing it brings no new `OnSelect`; focus
    // has to come back here.
    if (IsInteractable()) focused_ = true;
}

void InputField::OnSelect() {
    if (IsInteractable()) focused_ = true;
}

void InputField::OnDeselect() {
    EndEdit();
}

void InputField::OnHidden() {
    EndEdit();
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before the listeners run, so one that moves the selection and thereby triggers
    // `OnDeselect` does not end the edit twice.
    focused_ = false;
    const std::string snapshot = text_;
    onEndEdit.Invoke(snapshot);
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!focused_ || !IsInteractable()) return;
    std::string next = text_;
    std::size_t count = CountUtf8Characters(text_);
    bool hasAt = text_.find('@') != std::string::npos;
    for (const std::string& c : SplitUtf8Characters(utf8)) {
        if (IsControl(c)) continue;
        if (contentType_ == InputContentType::Email) {
            if (!IsEmailCharacter(c) || (c == "@" && hasAt)) continue;
            if (c == "@") hasAt = true;
        }
        // Only accepted characters count: with a limit of 5, "abc" plus typed "defg" becomes
        // "abcde". The result reaches `Apply` as one change, with at most one notification.
        if (characterLimit_ > 0 && count >= characterLimit_) break;
        next += c;
        ++count;
    }
    Apply(std::move(next), true);
}

void InputField::OnKey(Key key) {
    if (!focused_ || !IsInteractable()) return;
    if (key == Key::Backspace) {
        std::vector<std::string> characters = SplitUtf8Characters(text_);
        if (characters.empty()) return;
        // Removes a whole character, which may be several bytes in UTF-8.
        characters.pop_back();
        std::string shorter;
        for (const std::string& c : characters) shorter += c;
        Apply(std::move(shorter), true);
    } else if (key == Key::Enter) {
        EndEdit();
    }
}

}  // namespace engine
