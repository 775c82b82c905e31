#pragma once
// Runs the tutorial scene: a working copy of the lobby and a tutorial board, driven step by step by
// the sub-chapter scripts. Each step may act on the lobby panels or the board, then darkens the screen
// around a target rectangle, points an arrow at it with a description, and waits for a click on the
// target or anywhere. The menu jumps to any sub-chapter; simulated board moves block clicks while they
// run (isTimerOn). Nothing is ever sent to the server from here.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/SpriteHandle.h"

namespace engine {
class Button;
class GridLayout;
class Image;
class ListLayout;
class RectTransform;
class SceneObject;
}  // namespace engine
class AudioMng;
class GameCntrl;
class MainRoomSceneMng;
class NotificationMng;
class TMPTextSetter;

class CtrlTutorial : public engine::Component {
public:
    enum class MainChapterTags : std::uint8_t { MainMenu = 0, RoomsIntro = 1, GameIntro = 2 };
    enum class SubChapterTags : std::uint8_t {
        MainMenu_MainIcons = 0,
        MainMenu_Profile = 1,
        MainMenu_Shop = 2,
        MainMenu_Leaderboard = 3,
        RoomsIntro_CreateRoom = 4,
        RoomsIntro_RoomInterface = 5,
        RoomsIntro_JoinRoomRandomSearch = 6,
        RoomsIntro_VSRobot = 7,
        GameIntro_MainIcons = 8,
        GameIntro_ControlBoard = 9,
        GameIntro_GamePlayRules = 10,
    };
    static constexpr std::array<std::string_view, 3> kChapterNames = {"MainMenu", "RoomsIntro", "GameIntro"};
    static constexpr std::array<std::string_view, 11> kSubChapterNames = {
        "MainMenu_MainIcons",
        "MainMenu_Profile",
        "MainMenu_Shop",
        "MainMenu_Leaderboard",
        "RoomsIntro_CreateRoom",
        "RoomsIntro_RoomInterface",
        "RoomsIntro_JoinRoomRandomSearch",
        "RoomsIntro_VSRobot",
        "GameIntro_MainIcons",
        "GameIntro_ControlBoard",
        "GameIntro_GamePlayRules",
    };
    // "No land" for the line-and-land simulator.
    static constexpr std::uint16_t kNone = 65535;

    // Sizes as fractions of the screen (130 x 75 and 350 x 350 pixels at 720 x 1280).
    static constexpr float kArrowWidth = 0.18055555f;
    static constexpr float kArrowHeight = 0.05859375f;
    static constexpr float kDescriptionWidth = 0.4861111f;
    static constexpr float kDescriptionHeight = 0.2734375f;
    // The overlay picture's transparent window, as fractions of the picture, and the bounds of the
    // overlay's size in screens (at least twice the screen; a window of at most 0.95 of it).
    static constexpr float kWindowWidth = 0.082f;
    static constexpr float kWindowHeight = 0.046f;
    static constexpr float kMinOverlayScreens = 2.0f;
    static constexpr float kMaxOverlayWidthScreens = 11.585363f;
    static constexpr float kMaxOverlayHeightScreens = 20.652172f;
    // The description keeps clear of the bottom 5 % of the screen.
    static constexpr float kBottomMargin = 0.05f;
    static constexpr double kRotationStepSeconds = 1.5;
    static constexpr int kZoomSteps = 30;
    static constexpr double kZoomPauseSeconds = 0.5;
    static constexpr double kLineLandStepSeconds = 1.0;

    AudioMng* audioMng = nullptr;
    NotificationMng* notificationMng = nullptr;
    engine::Button* BtnTutorial_pnl = nullptr;
    TMPTextSetter* txtDesciption = nullptr;
    engine::Image* imgArrow = nullptr;
    engine::Button* btnTutorialRect = nullptr;
    engine::SceneObject* highlight = nullptr;
    engine::SceneObject* gameCtrl_Go = nullptr;
    // The board's interface: a root canvas of its own, shown and hidden with gameCtrl_Go.
    engine::SceneObject* gameHudCanvas = nullptr;
    engine::SceneObject* pnl_quickNaming = nullptr;
    engine::SceneObject* RoomCtrl_GO = nullptr;
    engine::SceneObject* TM_Pnl = nullptr;
    engine::ListLayout* TM_ChapterBtns_HolderLayout = nullptr;
    engine::GridLayout* TM_SubChapterBtns_HolderLayout = nullptr;
    // Builds one menu button (picture, button, localised text on the child "Txt") under a parent.
    std::function<engine::SceneObject&(engine::SceneObject& parent)> TM_btnTemplate;
    engine::Button* TM_BtnNextSubChapter = nullptr;
    TMPTextSetter* TM_BtnNextSubChapterTxt = nullptr;
    TMPTextSetter* TM_TxtCurChapterTitle = nullptr;
    engine::SpriteHandle imgSelectedBtn;
    engine::SpriteHandle imgUnselectedBtn;
    // The arrow's picture turned to 0, 90, 180 and 270 degrees, in that order (the renderer draws
    // pictures upright).
    std::array<engine::SpriteHandle, 4> arrowPictures;
    std::uint8_t curChapter = 2;
    std::uint8_t curSubChapter = 9;
    std::uint8_t curSubChapterStep = 0;
    bool isTimerOn = false;

    // ---- Buttons ----
    void NextStep_Clk();
    void ClkNextSubChapter();
    void TM_MenuBtnClicked();
    void TM_BackClicked();
    // A menu button was clicked: `btnName` is its object's name (a chapter or a sub-chapter).
    void TM_MenuBtnClicked_Chapter_SubChapter(const std::string& btnName);
    void ClkExitTutorial();
    void ClkExitTutorialConfirm();
    void ClkExitTutorialBack();
    void ClkRepeat();
    void ChangeScene(std::uint8_t nextSceneTag);

    // ---- Used by the scripts ----
    void ShowHideCanvas(bool showMainRoom, bool showGame, bool ShowCenterMainIcons);
    void SetTutorialPointerUI(float xMinPercent, float xMaxPercent, float yMinPercent, float yMaxPercent,
                              std::uint8_t arrowPosition, std::string_view txtKey, bool isClickAnywhere,
                              bool isHighlighted);
    engine::Routine GI_ShowBoardRotaion_Simulator();
    engine::Routine GI_ShowBoardZooming_Simulator();
    engine::Routine GI_SelectLineLandSimulator(std::uint16_t lineIndx, std::uint16_t lineColor,
                                               std::uint16_t landIndx, std::uint16_t landColor);

    // ---- Menu ----
    void InitiateTutorialMenuAtStart();
    void TM_Menu_UpdateChapter_SubChapter_Select(const std::string& title);
    void UpdateChaptersBtnsSelection(std::string_view selectedChapter);
    void UpdateSubChaptersBtns_MoveHolder();
    void ShowTutorialMenu_HighlightCurrentChapter();
    void UpdateShowStatues_NextChapterBtn();
    bool IsNextSubChapterBelongToCurChapter() const;
    static bool TM_IsMainChapter(std::string_view txtToCheck);
    static std::vector<std::string_view> GetSubChaptersOfChapter(std::string_view ChapterTag);
    std::string_view GetCurChapterName() const;
    std::string_view GetCurSubChapterName() const;
    // The text key of a chapter or sub-chapter name: what follows its first "_", else the name.
    static std::string_view GetNameKeyForLanguageFromChapterSubchapterTag(std::string_view title);
    void SetTutorialBtnData(engine::SceneObject& btnToUpdate, std::string_view title, bool isSelected);
    void SetHighlightRectTransform(float xMinPercent, float xMaxPercent, float yMinPercent,
                                   float yMaxPercent);
    void FixTxtDescriptionUIToFitAndStayInsideScreen(bool isArrowUpDown);

    // ---- Scripts: each runs step curSubChapterStep and says whether that step exists ----
    bool Chapter_MainMenu_NextStep();
    bool Chapter_RoomsIntro_NextStep();
    bool Chapter_GameIntro_NextStep();
    bool MainMenu_MainIcons_NextStep();
    bool MainMenu_Profile_NextStep();
    bool MainMenu_Shop_NextStep();
    bool MainMenu_LeaderBoard_NextStep();
    bool RoomsIntro_CreateRoom_NextStep();
    bool RoomsIntro_RoomInterface_NextStep();
    bool RoomsIntro_JoinRoomRandomSearch_NextStep();
    bool RoomsIntro_VSRobot_NextStep();
    bool GameIntro_MainIcons_NextStep();
    bool GameIntro_ControlBoard_NextStep();
    bool GameIntro_GamePlayRules_NextStep();

    // One row of a script: an action, then the pointer.
    struct Step {
        std::function<void(CtrlTutorial&)> action;
        float xMin, xMax, yMin, yMax;
        std::uint8_t arrow;
        std::string_view key;
        bool anywhere;
        // Mirrored left to right in Arabic: the row points at a control that changes sides there (the
        // match interface's, and some of the lobby panels').
        bool mirrored = false;
    };
    // The script of a sub-chapter (empty for a value that is none).
    static const std::vector<Step>& Script(std::uint8_t subChapter);

    GameCntrl* Game() const;
    MainRoomSceneMng* Lobby() const;
    bool MenuShown() const;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    engine::Routine StartUp();
    bool RunStep(std::uint8_t subChapter);
    void Play(std::string_view clip);
    void PlaceArrowAndDescription(std::uint8_t arrowPosition);
    engine::RectTransform* Rect(engine::SceneObject* object) const;
    // The screen in the canvas's reference pixels (the component sits on the tutorial's canvas).
    glm::vec2 ScreenSize() const;
    engine::SceneObject* ChapterHolder() const;
    engine::SceneObject* SubChapterHolder() const;
};
