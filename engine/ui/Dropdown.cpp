/*
 * Keeps the options and the chosen index, and builds the open list as a temporary object tree
 * under the canvas. The drop-down and its `DropdownList` point at each other, and whichever goes
 * first clears the other's pointer. Clicks in the list come back through `DropdownList` to
 * `Choose` or `Hide`, and value changes go through `Apply`, which also refreshes the caption.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropdownList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

DropdownList::~DropdownList() {
    if (owner_ != nullptr) owner_->list_ = nullptr;
}

void DropdownList::ItemClicked(int index) {
    if (owner_ != nullptr) owner_->Choose(index);
}

void DropdownList::BlockerClicked() {
    if (owner_ != nullptr) owner_->Hide();
}

Dropdown::~Dropdown() {
    if (list_ != nullptr) list_->owner_ = nullptr;
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    UpdateCaption();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    // The index is unchanged, but after `ClearOptions` it is 0 and now names a real option, so the
    // caption needs its text.
    UpdateCaption();
}

void Dropdown::SetValue(int value) {
    Apply(value, true);
}

void Dropdown::SetValueWithoutNotify(int value) {
    Apply(value, false);
}

void Dropdown::Apply(int value, bool notify) {
    // The lower bound of 0 keeps the clamp range valid without options. With three options, a
    // value of 7 becomes 2.
    const int last = std::max(0, static_cast<int>(options_.size()) - 1);
    const int clamped = std::clamp(value, 0, last);
    const bool changed = clamped != value_;
    value_ = clamped;
    UpdateCaption();
    // Raised last, so listeners already see the new value and caption.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::UpdateCaption() {
    if (captionText == nullptr) return;
    const auto index = static_cast<size_t>(value_);
    captionText->text = index < options_.size() ? options_[index] : std::string();
}

void Dropdown::Choose(int index) {
    // Closed before the value changes, so a listener finds `IsExpanded` false and may open the
    // list again.
    Hide();
    SetValue(index);
}

void Dropdown::OnPointerClick(const PointerEvent& event) {
    (void)event;
    if (!IsInteractable()) return;
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::Show() {
    if (IsExpanded() || !IsActiveAndEnabled()) return;
    Canvas* canvas = Object().GetComponentInParent<Canvas>();
    const RectTransform* own = Object().GetComponent<RectTransform>();
    if (canvas == nullptr || own == nullptr) return;
    const Rect screen = canvas->ScreenRect();
    // The screen's width and height are divisors below.
    if (screen.IsEmpty()) return;

    // The list root covers the screen: pressing it beside the items closes the list.
    SceneObject& root = canvas->Object().CreateChild("Dropdown List");
    root.AddComponent<RectTransform>().Stretch();
    root.AddComponent<Image>().color = Color::Clear();
    DropdownList& list = root.AddComponent<DropdownList>();
    root.AddComponent<Button>().onClick.Subscribe([&list] { list.BlockerClicked(); });
    list.owner_ = this;
    list_ = &list;

    // The items hang below the drop-down (above it when the screen has no room below), one row each.
    const Rect anchor = own->ScreenRect();
    const float rowHeight = anchor.height;
    const float height = rowHeight * static_cast<float>(options_.size());
    // y grows upwards. On a screen 1280 high, a drop-down at y 100, 60 high with four options,
    // needs 240: below would start at -140, so the list starts at 160, above it. When neither side
    // has room, it stays below.
    float bottom = anchor.y - height;
    if (bottom < screen.y && anchor.YMax() + height <= screen.YMax()) bottom = anchor.YMax();
    SceneObject& items = root.CreateChild("Items");
    // Anchors are fractions of the root, which covers the screen, so screen positions are divided
    // by its size.
    items.AddComponent<RectTransform>().Stretch(
        {(anchor.x - screen.x) / screen.width, (bottom - screen.y) / screen.height},
        {(anchor.XMax() - screen.x) / screen.width, (bottom + height - screen.y) / screen.height});
    const float count = static_cast<float>(std::max<size_t>(1, options_.size()));
    for (size_t i = 0; i < options_.size(); ++i) {
        SceneObject& item = items.CreateChild("Item " + std::to_string(i));
        // Rows fill from the top: with four options, item 1 spans 0.5 to 0.75.
        const float top = 1.0f - static_cast<float>(i) / count;
        item.AddComponent<RectTransform>().Stretch({0.0f, top - 1.0f / count}, {1.0f, top});
        const int index = static_cast<int>(i);
        item.AddComponent<Image>().color = index == value_ ? chosenItemColor : itemColor;
        // `index` is captured by value, so each row keeps its own number.
        item.AddComponent<Button>().onClick.Subscribe([&list, index] { list.ItemClicked(index); });
        SceneObject& label = item.CreateChild("Label");
        RectTransform& labelRect = label.AddComponent<RectTransform>();
        labelRect.Stretch();
        // A row is the drop-down's size: its text sits where the caption sits in the drop-down.
        if (captionText != nullptr && captionText->Object().Parent() == &Object()) {
            // The caption's anchors and offsets are relative to its parent, so they carry over to
            // a row only when that parent is the drop-down itself.
            if (const auto* caption = captionText->Object().GetComponent<RectTransform>()) {
                labelRect.anchorMin = caption->anchorMin;
                labelRect.anchorMax = caption->anchorMax;
                labelRect.offsetMin = caption->offsetMin;
                labelRect.offsetMax = caption->offsetMax;
            }
        }
        Text& text = label.AddComponent<Text>();
        text.text = options_[i];
        // Keeps the label from taking the press meant for the row's button.
        text.raycastTarget = false;
        text.color = itemTextColor;
        if (captionText != nullptr) {
            text.fontSize = captionText->fontSize;
            text.alignment = captionText->alignment;
            text.rightToLeft = captionText->rightToLeft;
        }
    }
}

void Dropdown::Hide() {
    if (list_ == nullptr) return;
    DropdownList* list = list_;
    // Both links are cut before the destruction, so the list's destructor cannot reset `list_`
    // after a new list has been opened.
    list_ = nullptr;
    list->owner_ = nullptr;
    if (!list->Object().IsDestroyed()) Destroy(list->Object());
}

void Dropdown::OnHidden() {
    // The list hangs under the canvas object, not under this one, so it has to be closed
    // explicitly.
    Hide();
}

void Dropdown::OnDestroyed() {
    Hide();
}

}  // namespace engine
