#pragma once
// The connection watchdog. Once connected it pings the server at a steady pace, shows the measured
// round trip in a small label, and counts what went unanswered (every game message sent and every
// ping cycle raise PingWithNoAnswer; anything received resets it). Once an answer is missing it
// pings faster; when the count passes disconnectedPingTrial and nothing arrives for
// kDisconnectionCheckSeconds more, or when the message client reports a lost connection, it offers
// the player to restart the game or to wait. On the persistent managers object.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/base/Event.h"

class AudioMng;
class NotificationMng;
class TMPTextSetter;
class LanguagesManager;

class DRNPing : public engine::Component {
public:
    static constexpr double kFirstPingSeconds = 5.0;
    static constexpr double kDisconnectionCheckSeconds = 5.0;
    // The label's band at the top of the screen, and its side for left-to-right languages and for Arabic.
    static constexpr float kLabelBottom = 0.975f;
    static constexpr float kLabelTop = 0.995f;
    static constexpr float kLabelLeftStart = 0.03f;
    static constexpr float kLabelLeftEnd = 0.19f;
    static constexpr float kLabelRightStart = 0.81f;
    static constexpr float kLabelRightEnd = 0.97f;

    AudioMng* audioMng = nullptr;
    engine::RoutineHandle pingCycle;
    TMPTextSetter* txtPing = nullptr;
    // Seconds between pings while the server answers, and once an answer is missing.
    std::uint8_t repeatPingAfterSeconds = 4;
    std::uint8_t repeatPingIfNoAnswer = 2;
    // How far PingWithNoAnswer may grow before the connection is given up (at least 2).
    std::uint8_t disconnectedPingTrial = 3;
    std::uint8_t PingWithNoAnswer = 0;
    // Every wait of the cycle and of the disconnection check is this many times its seconds: 1 for
    // players; a smaller factor lets a test of a slow or cut network run in a fraction of the time.
    double waitScale = 1.0;

    // Called by the login scene once connected: the first ping after kFirstPingSeconds.
    void PingStart_OnConnectionSuccess();
    // Starts the ping cycle again (stopping the current one): a ping after timeBeforeSend seconds,
    // the next cycle TimeToRestart seconds later.
    void PingStart(double timeBeforeSend, double TimeToRestart);
    // The answer to a ping; the round trip in milliseconds.
    void MsgPingReceived(double pingTimeLatest);
    void MessageReceived();
    void MessageSend();
    // Restart or wait, except in the login scene (which handles its connection itself).
    void ClientDisconnected();
    void ClkRestartGame();
    void clkWait();
    // The label's corner for the current language.
    void PlaceLabel();

    // "##: 1,250": the round trip with group separators, after the key's text.
    static std::string PingLabelExtraText(double pingTimeLatest);

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine Cycle(double timeBeforeSend, double TimeToRestart);
    engine::Routine DisconnectionCheck();
    void Unsubscribe();

    struct LanguageSubscription {
        std::uint64_t managerNumber;
        engine::SubscriptionId id;
    };
    std::optional<LanguageSubscription> languageSubscription_;
    // Whether the quick pace was announced in the log and its end not yet.
    bool quickPace_ = false;
};
