// The board view: face, rotation-speed and zoom panels, drag rotation, pinch and wheel zoom, and
// the automatic turn toward another player's line.
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Platform.h"
#include "engine/scene3d/Camera.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/i18n/LanguagesManager.h"
#include "game/match/BoardFaceRotations.h"
#include "game/match/GameCntrl.h"
#include "game/match/Trigger.h"
#include "game/shell/AudioMng.h"
#include "game/shell/PageNumberCtrl.h"

// Looks the face up in the rotation table of this board's kind. A name missing from the table
// gives either 999 on each axis, which a caller can tell from a real rotation, or zero on each
// axis, which looks the same as a face that lies at zero.
glm::vec3 GameCntrl::GetBoardFaceEdgeQuaternionEuler(std::string_view faceName,
                                                     bool ifNotAvailableReturn999f) const {
    if (const auto rotation = board_faces::Rotation(boardKind_, faceName)) return *rotation;
    return ifNotAvailableReturn999f ? glm::vec3(999.0f) : glm::vec3(0.0f);
}

// Counts by probing "Face1", "Face2" and so on until a name has no rotation, so faces must be
// numbered from 1 without gaps. With Face1 to Face6 in the table, the probe fails at n = 7 and 6
// is returned; a board without Face1 gives 0.
std::uint8_t GameCntrl::GetBoardFacesQuantity() const {
    for (int n = 1; n <= 29; ++n) {
        if (!board_faces::Rotation(boardKind_, "Face" + std::to_string(n)))
            return static_cast<std::uint8_t>(n - 1);
    }
    return 0;
}

// The depth is the camera's local z, and 0 stands in when there is no camera.
float GameCntrl::CameraDepth() const {
    return mainCamera != nullptr ? mainCamera->Object().transform.LocalPosition().z : 0.0f;
}

void GameCntrl::SetCameraDepth(float depth) {
    if (mainCamera == nullptr) return;
    glm::vec3 position = mainCamera->Object().transform.LocalPosition();
    position.z = depth;
    mainCamera->Object().transform.SetLocalPosition(position);
}

// Gestures are measured as a share of this mean, so a swipe counts the same in portrait and
// landscape: 1080 by 1920 gives 1500 either way round.
int GameCntrl::AverageScreenSize() const {
    const glm::ivec2 size = GetEngine().Platform().ScreenSize();
    return (size.x + size.y) / 2;
}

void GameCntrl::PrepareFaceViews() {
    if (ViewFace_IconBtn != nullptr) ViewFace_IconBtn->SetActive(is3dBoard);
    if (!is3dBoard || viewFace_PageNumCtrl == nullptr) return;
    // Pages run from 1 to the face count, which is itself a byte, so narrowing the page number to
    // a byte in the callback loses nothing.
    viewFace_PageNumCtrl->InitiatePageNumPnl(GetBoardFacesQuantity(), 1, [this](std::uint16_t face) {
        ViewFace_FaceNum_Clicked(static_cast<std::uint8_t>(face));
    });
}

// A flat board hides the icon and the face trigger and leaves the speed as it was. A 3D board
// takes the saved speed, or one turn per full swipe when none is saved, before the slider is set
// up from it.
void GameCntrl::PrepareRotationSpeed() {
    if (rotationSpeed_IconBtn != nullptr) rotationSpeed_IconBtn->SetActive(is3dBoard);
    if (triggerForFaceName != nullptr) triggerForFaceName->Object().SetActive(is3dBoard);
    if (!is3dBoard) return;
    engine::SettingsStore& settings = GetEngine().Settings();
    boardRotationSpeed_TurnPerFullSwipe =
        settings.HasKey(kRotationSpeedKey) ? settings.GetFloat(kRotationSpeedKey, 1.0f) : 1.0f;
    SliderFixer(rotationSpeedSlider, kMinRotationSpeed, kMaxRotationSpeed,
                boardRotationSpeed_TurnPerFullSwipe,
                [this](float value) { RotationSpeed_OnSliderValueChanged(value); });
}

void GameCntrl::PrepareZoom() {
    if (zoomInOut_IconBtn != nullptr) zoomInOut_IconBtn->SetActive(true);
    SliderFixer(zoomInOutSlider, MinCameraDis, MaxCameraDis, CameraDepth(),
                [this](float value) { ZoomInOut_OnSliderValueChanged(value); });
}

// Sets up a slider from scratch and can be called again for the same slider, since the old
// listeners are dropped rather than added to. Language tag 0 makes the slider run from right to
// left.
void GameCntrl::SliderFixer(engine::Slider* sliderToFix, float minValue, float maxValue, float currentValue,
                            std::function<void(float)> methodToCallOnValueChange) {
    if (sliderToFix == nullptr) return;
    const bool arabic = LanguagesManager::Instance().LanguageCurrentTag == 0;
    sliderToFix->SetDirection(arabic ? engine::SliderDirection::RightToLeft
                                     : engine::SliderDirection::LeftToRight);
    // Listeners go first and the new one is added last, so setting the limits and the starting
    // value can't call a handler and change the camera or the speed halfway through the setup.
    sliderToFix->onValueChanged.Clear();
    sliderToFix->SetMinValue(minValue);
    sliderToFix->SetMaxValue(maxValue);
    sliderToFix->SetValue(currentValue);
    sliderToFix->onValueChanged.Subscribe(std::move(methodToCallOnValueChange));
}

void GameCntrl::ZoomInOut_OnSliderValueChanged(float cameraZValue) {
    SetCameraDepth(cameraZValue);
}

void GameCntrl::RotationSpeed_OnSliderValueChanged(float value) {
    boardRotationSpeed_TurnPerFullSwipe = value;
}

void GameCntrl::TogglePanel(engine::SceneObject* panel) {
    if (audioMng != nullptr) audioMng->Play("Click");
    // The state is read before the close request, which may hide this very panel. Read afterwards,
    // an open panel would look closed and a second click on its icon would open it again.
    const bool wasShown = panel != nullptr && panel->ActiveSelf();
    DisableAllPnlsRequest();
    if (panel != nullptr) panel->SetActive(!wasShown);
}

void GameCntrl::ViewFace_IconBtn_Clicked() {
    TogglePanel(viewFacesPnl);
}

void GameCntrl::ZoomInOut_IconBtn_Clicked() {
    // The camera can move without the slider, as SetCameraDepth does not touch it, so the handle
    // is brought into line before the panel shows. No notification is sent, because the camera is
    // already at that depth.
    if (zoomInOutSlider != nullptr) zoomInOutSlider->SetValueWithoutNotify(CameraDepth());
    TogglePanel(zoomInOutPnl);
}

void GameCntrl::RotationSpeed_IconBtn_Clicked() {
    TogglePanel(rotationSpeedPnl);
}

void GameCntrl::DisableAllPnls(GameCntrl&) {
    for (engine::SceneObject* panel : {viewFacesPnl, rotationSpeedPnl, zoomInOutPnl}) {
        if (panel != nullptr) panel->SetActive(false);
    }
}

void GameCntrl::ViewFace_FaceNum_Clicked(std::uint8_t faceNum) {
    // A running automatic turn is dropped, or its next step would carry the board away from the
    // face just chosen. The board then jumps to the face at once, and a face without a table entry
    // gives the zero rotation.
    needsAutoRotateToSelectedLine = false;
    const std::string face = "Face" + std::to_string(faceNum);
    if (board != nullptr)
        board->transform.SetLocalRotation(engine::EulerToQuat(GetBoardFaceEdgeQuaternionEuler(face, false)));
    if (triggerForFaceName != nullptr) triggerForFaceName->SetFaceName(face);
}

void GameCntrl::ViewFace_ChangeFaceNum_ByTrigger(std::uint16_t faceNum) {
    if (viewFace_PageNumCtrl != nullptr) viewFace_PageNumCtrl->UpdatePagesBtnImage(faceNum);
}

// Handles one frame of input. The wheel moves the camera by 5% of the depth range per unit, so a
// range of 10 gives 0.5. One finger drags the board, or counts as a tap if it lifts without having
// moved far enough; two fingers pinch.
void GameCntrl::TouchMouseInputDetector() {
    const engine::Input& input = GetEngine().Input();
    if (input.ZoomDelta() != 0.0f) {
        ZoomingBoard_ApplyFinalValue(CameraDepth() +
                                     input.ZoomDelta() * (MaxCameraDis - MinCameraDis) * 0.05f);
    }
    const std::size_t count = input.TouchCount();
    if (count == 1) {
        const engine::Touch& touch = input.GetTouch(0);
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                touchMouseBeganPos1 = touch.position;
                prevTouchMouse1_LastPos = touch.position;
                isMouseTouchMoved = false;
                // Decided once when the finger lands and kept for the whole gesture, so a drag
                // that starts on a button never turns the board, even after it slides off the
                // button.
                touchOverUi_ = engine::EventSystem::Of(GetEngine()).IsOverUi(touch.position);
                break;
            case engine::TouchPhase::Moved:
                if (!touchOverUi_) RotateBoard_ByMovementAndScreenResolutionPercentage(touch.position);
                break;
            case engine::TouchPhase::Ended:
                if (!isMouseTouchMoved && !touchOverUi_) click(touch.position);
                isMouseTouchMoved = false;
                break;
            default:
                break;
        }
    } else if (count == 2) {
        const engine::Touch& first = input.GetTouch(0);
        const engine::Touch& second = input.GetTouch(1);
        // The fingers may land in different frames, so each one's starting point is taken in its
        // own Began phase.
        if (first.phase == engine::TouchPhase::Began)
            touchMouseBeganPos1 = prevTouchMouse1_LastPos = first.position;
        if (second.phase == engine::TouchPhase::Began)
            touchBeganPos2 = prevTouchMouse2_LastPos = second.position;
        // Marks the gesture as moved even if the fingers stayed still, so that the last finger to
        // lift after a pinch is not taken for a tap on a line.
        isMouseTouchMoved = true;
        if (first.phase == engine::TouchPhase::Moved || second.phase == engine::TouchPhase::Moved) {
            ZoomingBoard_ByMovementAndScreenResolutionPercentage(first.position, second.position);
        }
    }
}

// Turns the board by the finger's movement since the last call. Nothing happens during an
// automatic turn, on a flat board, or while the finger is in the bottom or top band of the screen.
void GameCntrl::RotateBoard_ByMovementAndScreenResolutionPercentage(glm::vec2 position) {
    const float height = static_cast<float>(GetEngine().Platform().ScreenSize().y);
    if (needsAutoRotateToSelectedLine || !is3dBoard || board == nullptr) return;
    if (position.y < kBottomBand * height || position.y > kTopBand * height) return;
    const float avg = static_cast<float>(AverageScreenSize());
    // The distance is taken from where the finger landed, so small trembling stays a tap. Past the
    // threshold the gesture is marked as moved, which keeps click from running when the finger
    // lifts.
    if (glm::length(position - touchMouseBeganPos1) / avg > minTouchToRotate_Percentage) {
        isMouseTouchMoved = true;
        // Degrees per pixel: at one turn per swipe and a mean screen size of 1500 this is 0.24, so
        // a drag of 300 pixels turns the board by 72 degrees.
        const float scale = boardRotationSpeed_TurnPerFullSwipe * 360.0f / avg;
        const float a = (position.y - prevTouchMouse1_LastPos.y) * scale;
        const float b = -(position.x - prevTouchMouse1_LastPos.x) * scale;
        // The turn is about the world axes, so the board follows the finger whatever way it
        // already faces.
        board->transform.RotateWorld(engine::EulerToQuat({a, b, 0.0f}));
    }
    // Updated below the threshold too; otherwise the first real turn would include the whole
    // distance gathered until then and the board would jump.
    prevTouchMouse1_LastPos = position;
}

void GameCntrl::ZoomingBoard_ByMovementAndScreenResolutionPercentage(glm::vec2 position1,
                                                                     glm::vec2 position2) {
    const float height = static_cast<float>(GetEngine().Platform().ScreenSize().y);
    for (const glm::vec2& p : {position1, position2}) {
        if (p.y < kBottomBand * height || p.y > kTopBand * height) return;
    }
    const float avg = static_cast<float>(AverageScreenSize());
    // The travel of both fingers is added up, so a pinch with one finger resting still counts once
    // the other has moved far enough.
    const float moved =
        glm::length(position1 - touchMouseBeganPos1) + glm::length(position2 - touchBeganPos2);
    if (moved / avg > minTouchToRotate_Percentage) {
        const float before = glm::length(prevTouchMouse1_LastPos - prevTouchMouse2_LastPos);
        const float now = glm::length(position1 - position2);
        // With negative depths, spreading the fingers brings the camera closer. For limits of -14
        // and -6 and a mean size of 1500, going from 300 to 450 pixels apart gives -150 * -20 /
        // 1500 = 2, so -9 becomes -7.
        ZoomingBoard_ApplyFinalValue(CameraDepth() + (before - now) * (MaxCameraDis + MinCameraDis) / avg);
    }
    prevTouchMouse1_LastPos = position1;
    prevTouchMouse2_LastPos = position2;
}

// Moves 10 units per second scaled by the frame time, so holding the zoom for a second covers the
// same distance at any frame rate. Zooming out lowers z.
void GameCntrl::ZoomingBoard_ByClick(bool isZoomingOut) {
    ZoomingBoard_ApplyFinalValue(CameraDepth() +
                                 (isZoomingOut ? -1.0f : 1.0f) * GetEngine().Time().DeltaTime() * 10.0f);
}

// Wheel, pinch and click zoom end here, which keeps the depth within the limits. The slider
// follows without notifying, so its handler does not set the camera a second time.
void GameCntrl::ZoomingBoard_ApplyFinalValue(float zoomingToApply) {
    const float depth = std::clamp(zoomingToApply, MinCameraDis, MaxCameraDis);
    SetCameraDepth(depth);
    if (zoomInOutSlider != nullptr) zoomInOutSlider->SetValueWithoutNotify(depth);
}

// Prepares a turn to the face holding the line; RotateBoard_AutoTowardSelectedLine carries it out
// over the following frames. The line's parent object bears the face name, and no parent or an
// unknown name means the zero rotation.
void GameCntrl::RotateBoard_AutoWhenSelectLine(std::uint16_t lineNum) {
    if (board == nullptr || lineNum >= linesList.size()) return;
    const glm::vec3 current = engine::QuatToEuler(board->transform.LocalRotation());
    const engine::SceneObject* group = linesList[lineNum]->Parent();
    const glm::vec3 wanted =
        group != nullptr ? GetBoardFaceEdgeQuaternionEuler(group->name, false) : glm::vec3(0.0f);
    targetToRotate = engine::EulerToQuat(wanted);
    // Converted to a quaternion and back so that both sides went through the same conversion; one
    // rotation can be written with different angles, such as 270 and -90.
    const glm::vec3 target = engine::QuatToEuler(targetToRotate);
    for (int axis = 0; axis < 3; ++axis) {
        // One axis far enough off is enough to start. If none is, the flag is left alone, so a
        // turn already under way goes on toward the new target.
        if (std::abs(target[axis] - current[axis]) > kAutoRotateStartDegrees) {
            needsAutoRotateToSelectedLine = true;
            return;
        }
    }
}

// Takes one step per call, the frame time multiplied by the speed: 0.02 s at 90 gives 1.8 degrees.
// Once the remaining angle is within the resting limit the flag is cleared, which lets dragging
// work again.
void GameCntrl::RotateBoard_AutoTowardSelectedLine() {
    if (!needsAutoRotateToSelectedLine || board == nullptr) return;
    const glm::quat current = board->transform.LocalRotation();
    if (engine::AngleBetween(current, targetToRotate) > kAutoRotateRestDegrees) {
        const float step = GetEngine().Time().DeltaTime() * static_cast<float>(RotateSpeedWhenSelectLine);
        board->transform.SetLocalRotation(engine::RotateTowards(current, targetToRotate, step));
    } else {
        needsAutoRotateToSelectedLine = false;
    }
}

// Starts the turn without the per-axis check; if the board is already there, the next step just
// clears the flag.
void GameCntrl::TH_RotaionSimulatorHelper(const glm::vec3& targetRotation) {
    targetToRotate = engine::EulerToQuat(targetRotation);
    needsAutoRotateToSelectedLine = true;
}

void GameCntrl::TH_ZoomingSimulatorHelper(bool isZoomingOut) {
    ZoomingBoard_ByClick(isZoomingOut);
}

void GameCntrl::TH_PrepareCubeForPlaying() {
    ZoomingBoard_ApplyFinalValue(-9.0f);
    if (board != nullptr) board->transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
