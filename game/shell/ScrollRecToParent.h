#pragma once
// A scroll view that hands a drag it cannot use to every drag handler of every ancestor, from its
// parent up to the root: a vertical list inside a horizontal pager scrolls with vertical drags and
// moves the pager with horizontal ones.
#include "engine/ui/ScrollView.h"

class ScrollRecToParent : public engine::ScrollView {
public:
    // True while the current drag goes to the ancestors.
    bool routeToParent = false;

    void OnInitializePotentialDrag(const engine::PointerEvent& event) override;
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

private:
    using Step = void (engine::PointerHandler::*)(const engine::PointerEvent&);
    // Every component of every ancestor that handles drags gets the step, parent first.
    void ToAncestors(Step step, const engine::PointerEvent& event) const;
};
