#pragma once
// A drop-down list: a list of option texts and the chosen one (`Value()`). A click opens the list
// (a full-screen "Dropdown List" as the last child of the canvas object, holding "Items/Item i"
// buttons over the rest of the screen); clicking an item chooses it and closes the list, clicking
// beside the items only closes it. Every change of the value raises `onValueChanged`.
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/ui/Color.h"
#include "engine/ui/Selectable.h"

namespace engine {

class DropdownList;
class Text;

class Dropdown : public Selectable {
public:
    Event<int> onValueChanged;
    // Shows the chosen option's text.
    Text* captionText = nullptr;
    // The open list's rows: their face, the chosen row's face, and their texts' colour.
    Color itemColor = Color::White();
    Color chosenItemColor = Color(0.85f, 0.85f, 0.85f, 1.0f);
    Color itemTextColor = Color::White();

    ~Dropdown() override;

    const std::vector<std::string>& Options() const { return options_; }
    // Removes every option and returns to the first entry (value 0) without notifying.
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& options);

    int Value() const { return value_; }
    // Clamped to the options (0 when there are none); notifies when the value changes.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);

    bool IsExpanded() const { return list_ != nullptr; }
    void Show();
    void Hide();

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnHidden() override;
    void OnDestroyed() override;

private:
    friend class DropdownList;
    void Apply(int value, bool notify);
    void UpdateCaption();
    void Choose(int index);

    std::vector<std::string> options_;
    int value_ = 0;
    DropdownList* list_ = nullptr;
};

}  // namespace engine
