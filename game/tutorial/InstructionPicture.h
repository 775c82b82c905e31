#pragma once
// Shows one instruction picture on its object's image: the built picture of `pictureName` in the
// current language, read from the assets and registered with the image library once per run. A
// missing picture leaves the image as it is and says, once, how to build the pictures.
#include <string>

#include "engine/Component.h"

class InstructionPicture : public engine::Component {
public:
    std::string pictureName;

    // Whether the picture was found and shown.
    bool IsShown() const { return shown_; }

protected:
    void OnCreate() override;

private:
    bool shown_ = false;
};
