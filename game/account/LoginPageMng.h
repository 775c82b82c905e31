#pragma once
// The login scene's logic. This part holds what the account replies need: the client version,
// the last salt and iteration count, the failure display, the move to the lobby and the outdated
// client; and one result method per reply, called by MessageMngMain. The forms, the background
// connection and the daily gift panel build on these methods (each is virtual so a scene can
// extend it); until they do, a result is logged and kept in the fields below.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

class AudioMng;
class MessageMngMain;
class NotificationMng;

class LoginPageMng : public engine::Component {
public:
    struct Version {
        int major = 2;
        int minor = 0;
        int build = 3;
    };

    // The toast that a failure code shows, and for how many seconds.
    struct FailureToast {
        std::string_view key;
        float seconds;
    };
    static FailureToast FailureToastFor(std::uint8_t msgStatus);

    // Sent with the first login step and the guest login.
    Version version;
    MessageMngMain* messageMngMain = nullptr;
    AudioMng* audioMng = nullptr;
    NotificationMng* notificationMng = nullptr;

    // The last salt and iteration count the server gave at log-in.
    std::vector<std::uint8_t> salt;
    int iteration = 0;

    // What the last replies brought, for the parts of the scene that show them.
    std::vector<std::uint8_t> registerSalt;
    int registerIteration = 0;
    std::vector<std::uint8_t> resetSalt;
    int resetIteration = 0;
    std::vector<std::uint8_t> loginGiftsQuan;
    std::uint8_t loginCount = 0;

    // Plays "Error", shows the failure's toast without a sound of its own, forgets the name and the
    // password hash in User and hides the waiting indicator.
    virtual void msg1Fail(std::uint8_t msgStatus);
    virtual void msgReg1(std::vector<std::uint8_t> saltFromServer, int iterationFromServer);
    virtual void msgReg2(std::uint8_t status);
    virtual void msgLogin1(std::vector<std::uint8_t> saltFromServer, int iterationFromServer);
    virtual void msgLogin2(std::vector<std::uint8_t> giftsQuan, std::uint8_t count);
    virtual void msgLogin_Guest();
    virtual void msgResetPass1();
    virtual void msgResetPass2(std::vector<std::uint8_t> saltFromServer, int iterationFromServer);
    virtual void msgResetPass3();
    virtual void msgForgetUserName();
    // The server refuses this client version: tell the player to install the new one, then quit.
    virtual void MsgOldVersion();

    // "Click" and on to the lobby.
    virtual void LoginNextScene();

    static constexpr float kQuitAfterOldVersionSeconds = 10.0f;

protected:
    // Finds messageMngMain (hidden objects too) when the scene did not set it.
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    // The services, found by type (hidden ones too) when first needed.
    AudioMng* Audio();
    NotificationMng* Notifications();
    void PlaySound(std::string_view name);
    engine::Routine QuitAfter(float seconds);
};
