#pragma once
// The start scene: loads the login scene's texts, waits two seconds of game time and loads the login
// scene directly (not through the loading scene).
#include "engine/Component.h"
#include "engine/Routine.h"

class StartSceneCtrl : public engine::Component {
public:
    static constexpr double kHandOverSeconds = 2.0;

protected:
    void OnFirstFrame() override;

private:
    engine::Routine HandOver();
};
