#pragma once
// A bar of page buttons for a paged list: one button per page, named and labelled with its number,
// the chosen one shown with `clicked_img`; pressing one calls the callback with its page (from 1).
// In Arabic the buttons start at the upper right.
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/ui/SpriteHandle.h"

namespace engine {
class GridLayout;
class SceneObject;
}  // namespace engine
class AudioMng;

class PageNumberCtrl : public engine::Component {
public:
    using PageCallback = std::function<void(std::uint16_t page)>;

    PageCallback onClickMethod;
    AudioMng* audioMng = nullptr;
    // Builds one page button under the grid; its first child carries the localised text.
    std::function<engine::SceneObject&(engine::SceneObject& grid)> pageButtonTemplate;
    engine::GridLayout* gridLayoutGroup = nullptr;
    engine::SpriteHandle unclicked_img;
    engine::SpriteHandle clicked_img;

    void InitiatePageNumPnl(std::uint16_t totalItemsNum, std::uint16_t itemsNumOnPage,
                            PageCallback onClickMethodCall);
    static std::uint16_t CalculateNumberOfPagesRequired(std::uint16_t totalItemsNum,
                                                        std::uint16_t itemsNumOnPage);
    void ChangePageNumManually(std::uint16_t pageNumToHighlight_StartBy1,
                               bool DoNotifyEventMethodsPageChanged);
    void UpdatePagesBtnImage(std::uint16_t pageNumClicked);
    void RemoveAllPagesBtn();
    void OnPageBtnClicked();

protected:
    void OnCreate() override;
};
