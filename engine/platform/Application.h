#pragma once
// The running application as the platform sees it: quitting, the platform's name and its folders.
// Pause and resume come the other way: the platform calls Engine::NotifyApplicationPause.
#include <string>

namespace engine {

class Application {
public:
    virtual ~Application() = default;
    // Asks the program to end after the current frame.
    virtual void RequestQuit() = 0;
    virtual bool QuitRequested() const = 0;
    // For logs and for services that exist on some platforms only ("Headless", "Linux", ...).
    virtual std::string PlatformName() const = 0;
    // A folder for temporary files of the application (shared pictures); created on demand.
    virtual std::string TemporaryCachePath() const = 0;
};

}  // namespace engine
