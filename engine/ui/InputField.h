#pragma once
// A one-line text input. While it is the event system's current selection it is focused and takes
// typed text: characters the content type refuses are dropped, the character limit (in characters,
// not bytes) holds, Backspace removes the last character, Enter ends the edit. Every change of the
// text raises `onValueChanged`; the end of an edit (Enter, or the selection moving away) raises
// `onEndEdit` with the final text.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

enum class InputContentType {
    Standard,
    // Shown as one '*' per character.
    Password,
    // Letters and digits of ASCII, the characters !#$%&'*+-/=?^_`{|}~ and '.', and one '@'.
    Email,
};

class InputField : public Selectable {
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    // The text the field shows (masked for passwords) and the hint shown while it is empty.
    Text* textComponent = nullptr;
    Text* placeholder = nullptr;

    const std::string& GetText() const { return text_; }
    // Cut to the character limit (invalid UTF-8 bytes are dropped); notifies when the text changes.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    // 0 means no limit. Lowering it cuts the current text.
    std::size_t CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(std::size_t limit);
    InputContentType ContentType() const { return contentType_; }
    void SetContentType(InputContentType type);

    bool IsFocused() const { return focused_; }
    // What the text component shows for the current text.
    std::string DisplayedText() const;

    // A press focuses the field again after Enter ended its edit.
    void OnPointerDown(const PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(Key key) override;

protected:
    void OnHidden() override;

private:
    void Apply(std::string text, bool notify);
    void EndEdit();
    void UpdateVisuals();

    std::string text_;
    std::size_t characterLimit_ = 0;
    InputContentType contentType_ = InputContentType::Standard;
    bool focused_ = false;
};

}  // namespace engine
