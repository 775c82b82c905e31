#pragma once
// The one object through which the game talks to the server: it opens the connection, sends every
// game message, and hands every received message (on the main thread) to the message manager of the
// current scene by its tag, or to the ping watchdog. Messages that cannot be handled yet go to the
// retry queue (DRNetworkMono). Process-wide; lives until the process ends.
//
// The message managers, the watchdog, the notifications and the retry queue register themselves with
// engine::Registry and are found there for each message, so a destroyed one is never called.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/net/wire/Message.h"
#include "core/net/wire/MessageWriter.h"
#include "engine/base/Event.h"
#include "game/net/connection/ConnectionOptions.h"
#include "game/net/connection/ConnectionState.h"
#include "game/net/connection/SocketError.h"

namespace net {
class MessageClient;
}
class MessageMngMain;
class MessageMngRooms;
class MessageMngGame;

class DRNetwokManager {
public:
    // The transport of a connect attempt.
    enum class ConnectionTypeTags : std::uint8_t {
        BichannelListener = 0,
        TCPOnlyListener = 1,
        WebSocketNetworkListener = 2,
    };

    // Called when a connect attempt ends, on the attempt's thread (or at once on the caller's when
    // the IPv6 address is not one). No error does not mean connected: check IsConnected().
    using ConnectionCallBack = std::function<void(const std::optional<net::ConnectionError>& error)>;
    // The first IPv4 address of a host name, as text; empty when there is none. Runs on the connect
    // attempt's thread, never the main one.
    using Ipv4LookUp = std::function<std::optional<std::string>(std::string_view hostName)>;

    // Where the game server is, and the set-up timeouts of the connections made here.
    struct ServerSettings {
        std::string hostName = "localhost";
        std::string ipv6Address = "::1";
        Ipv4LookUp lookUpIpv4;  // empty: the system's resolver
        net::ConnectionOptions connection;
    };

    static DRNetwokManager& Instance();

    net::MessageClient* DRClient = nullptr;
    ConnectionCallBack IsConnectionEstablishedCallBack;

    const ServerSettings& Settings() const { return settings_; }
    void SetSettings(ServerSettings settings) { settings_ = std::move(settings); }

    // Subscribes to the client's events (and leaves the previous client's); nullptr detaches.
    void SetDRClient(net::MessageClient* client);
    // Registers the three message managers at once (each manager registers itself when created); a
    // nullptr unregisters the manager of that kind, so a scene can leave one out on purpose.
    void SetMessageMng(MessageMngMain* main, MessageMngRooms* rooms, MessageMngGame* game);

    bool IsConnected() const;
    bool IsConnecting() const;
    std::uint16_t DRClientID() const;

    // `connectionTypeFromTag` is a ConnectionTypeTags value; any other value is logged and ignored
    // (no callback).
    void Connect(bool isIpv4, std::uint8_t connectionTypeFromTag, std::uint16_t portNum,
                 ConnectionCallBack callBack);
    // A local disconnect: the disconnected event that follows is ignored here.
    bool Disconnect();

    // msgMode 0 unreliable, 1 reliable. The result of the send is not reported.
    void SendMessage(wire::MessageWriter& msgWriter, std::uint16_t msgTag, std::uint8_t msgMode);
    void SendMessageEmpty(std::uint16_t msgTag, std::uint8_t msgMode);
    // One ping, unreliable: no waiting indicator, no count, no log line.
    void SendPingMessage();

    // The message client's events, on the main thread.
    void MessageReceived(std::uint16_t tag, const wire::Message& message, net::SendMode mode);
    void Disconnected(bool localDisconnect, net::SocketError error, const std::string& exception);

    // Routes one message by its tag; false when it could not be handled (a new message is then held
    // for the retry queue).
    bool MessageExcuter(const wire::Message& message, bool isNewMsg);

    // Every field, setting and registration back to the start of the process. Tests only.
    void ResetForTests();

private:
    DRNetwokManager();

    void BeforeSend();
    void Send(const wire::Message& message, std::uint8_t msgMode);
    void Route(const wire::Message& message);
    void Hold(const wire::Message& message);
    void ConnectIPv(bool isIpv4, std::uint8_t connectionTypeFromTag, std::uint16_t portNum);
    void CallBack(const ConnectionCallBack& callBack, const std::optional<net::ConnectionError>& error);

    ServerSettings settings_;
    engine::SubscriptionId receivedSubscription_ = 0;
    engine::SubscriptionId disconnectedSubscription_ = 0;
};
