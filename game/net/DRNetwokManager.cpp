/*
 * Stands between the message client and the game: it opens connections, sends tagged messages and
 * routes received ones to the account, lobby and match managers. Those managers are looked up in
 * the registry at each use, so they can come and go with their scenes. A send other than a ping
 * passes through BeforeSend, which updates the waiting indicator, the match and the ping watchdog,
 * and then Send. An arrival goes from MessageReceived to MessageExcuter and Route, and lands in
 * the retry queue when its handler throws or its manager is not registered. Connection attempts
 * run on a thread of their own.
 */
#include "game/net/DRNetwokManager.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "game/account/MessageMngMain.h"
#include "game/lobby/MessageMngRooms.h"
#include "game/match/MessageMngGame.h"
#include "game/net/DRNPing.h"
#include "game/net/DRNetworkMono.h"
#include "game/net/MessageReader.h"
#include "game/net/NetworkManagers.h"
#include "game/net/ServerAddress.h"
#include "game/net/connection/BichannelClientConnection.h"
#include "game/net/connection/MessageClient.h"
#include "game/net/connection/NetworkService.h"
#include "game/net/connection/TCPOnlyClientConnection.h"
#include "game/net/connection/WebSocketClientConnection.h"
#include "game/shell/NotificationMng.h"

namespace {

// The start scene reaches AddNetworkManagers through a weak reference, which alone does not take
// its object file out of the static library; this reference does, as the manager is always linked.
[[gnu::used]] void (*const kAddNetworkManagers)(engine::SceneObject&) = &AddNetworkManagers;

constexpr std::uint16_t kPingTag = TagValue(Tags::Message::P_ping);
constexpr std::uint16_t kOnlineDataTag = TagValue(Tags::Message::RM_OnlineData);
constexpr std::uint16_t kGiftArrayTag = TagValue(Tags::Message::RM_GiftArray);
constexpr float kWaitingPanelOpacity = 0.7f;

// The frequent ping and online-counter messages stay out of the log.
bool IsLogged(std::uint16_t tag) {
    return tag != kPingTag && tag != kOnlineDataTag;
}

// The registered service of a kind while it lives, else nullptr.
template <typename T>
T* Live() {
    return engine::Registry::Instance().Find<T>().Get();
}

// Throws when none lives, so the message is held for the retry queue.
template <typename T>
T& Registered(std::string_view name) {
    T* service = Live<T>();
    if (service == nullptr) throw std::logic_error(std::string(name) + " is not registered");
    return *service;
}

// A null manager clears whichever instance is registered for its type, so the caller needs no
// pointer to the old one.
template <typename T>
void RegisterOrClear(T* manager) {
    engine::Registry& registry = engine::Registry::Instance();
    if (manager != nullptr) {
        registry.Register(*manager);
    } else if (T* current = Live<T>()) {
        registry.Unregister(*current);
    }
}

// Used while a failure is being logged, so a missing engine gives an empty name instead of a
// second failure.
std::string ActiveSceneName() {
    engine::Engine* current = engine::Engine::Current();
    return current != nullptr ? current->ActiveScene().Name() : std::string();
}

}  // namespace

// Made on first use; a function-local static is initialized once even when several threads arrive
// together.
DRNetwokManager& DRNetwokManager::Instance() {
    static DRNetwokManager DRNetworkInstance;
    return DRNetworkInstance;
}

DRNetwokManager::DRNetwokManager() {
    engine::Log::Info("new DRNetMng ");
}

// The client is detached first, so its events stop reaching this manager before the registry, the
// callback and the settings are reset.
void DRNetwokManager::ResetForTests() {
    SetDRClient(nullptr);
    engine::Registry::Instance().ResetForTests();
    IsConnectionEstablishedCallBack = nullptr;
    settings_ = ServerSettings{};
}

void DRNetwokManager::SetDRClient(net::MessageClient* client) {
    // Setting the same client again changes nothing. For a different one, both subscriptions move
    // over, so a client no longer in use cannot call into this manager.
    if (client == DRClient) return;
    if (DRClient != nullptr) {
        // The outgoing client must still be alive here, which is why DRClientComponent calls this
        // before it frees its own.
        DRClient->MessageReceived.Unsubscribe(receivedSubscription_);
        DRClient->Disconnected.Unsubscribe(disconnectedSubscription_);
    }
    DRClient = client;
    if (DRClient == nullptr) return;
    receivedSubscription_ = DRClient->MessageReceived.Subscribe(
        [this](std::uint16_t tag, const wire::Message& message, net::SendMode mode) {
            MessageReceived(tag, message, mode);
        });
    disconnectedSubscription_ = DRClient->Disconnected.Subscribe(
        [this](bool local, net::SocketError error, const std::string& exception) {
            Disconnected(local, error, exception);
        });
}

// Null does not mean "leave as is": it unregisters the current manager of that kind, so a caller
// has to pass each one it wants kept.
void DRNetwokManager::SetMessageMng(MessageMngMain* main, MessageMngRooms* rooms, MessageMngGame* game) {
    RegisterOrClear(main);
    RegisterOrClear(rooms);
    RegisterOrClear(game);
}

bool DRNetwokManager::IsConnected() const {
    return DRClient != nullptr && DRClient->ConnectionState() == net::ConnectionState::Connected;
}

bool DRNetwokManager::IsConnecting() const {
    return DRClient != nullptr && DRClient->ConnectionState() == net::ConnectionState::Connecting;
}

std::uint16_t DRNetwokManager::DRClientID() const {
    return DRClient != nullptr ? DRClient->ClientID() : 0;
}

// ---- Connect ----

void DRNetwokManager::Connect(bool isIpv4, std::uint8_t connectionTypeFromTag, std::uint16_t portNum,
                              ConnectionCallBack callBack) {
    // Stored before ConnectIPv runs, because that method takes its copy of the callback from this
    // member.
    IsConnectionEstablishedCallBack = std::move(callBack);
    engine::Log::Info(engine::Format("DRNetMng connect called: Connected={0} -  Connecting={1}",
                                     IsConnected(), IsConnecting()));
    if (IsConnectionEstablishedCallBack && IsConnected()) IsConnectionEstablishedCallBack(std::nullopt);
    ConnectIPv(isIpv4, connectionTypeFromTag, portNum);
}

void DRNetwokManager::ConnectIPv(bool isIpv4, std::uint8_t connectionTypeFromTag, std::uint16_t portNum) {
    // Each attempt reports to the callback it was started with, whatever later attempts set.
    ConnectionCallBack callBack = IsConnectionEstablishedCallBack;
    if (DRClient == nullptr) {
        engine::Log::Error("DRNetworkManager: ConnectIPv: no message client");
        engine::Log::Error(engine::Format("Connection fail using ipv4 = {0}", isIpv4));
        // An absent error does not by itself mean connected: it is also passed when there is no
        // client, when the IPv6 literal does not parse and when the host look-up fails.
        // IsConnected tells these cases apart.
        if (callBack) callBack(std::nullopt);
        return;
    }
    // Turned away here, before the value is cast to the enum on the attempt's thread.
    if (connectionTypeFromTag > static_cast<std::uint8_t>(ConnectionTypeTags::WebSocketNetworkListener)) {
        engine::Log::Error(engine::Format(
            "DRNetworkManager: Connect: connectionTypeFromTag ({0}) is not valid", connectionTypeFromTag));
        return;
    }
    // The IPv6 address is a literal, read at once; the host name is looked up on the attempt's
    // thread, as a slow resolver must not hold up the frame.
    std::optional<std::string> ipv6;
    if (!isIpv4) {
        ipv6 = server_address::ParseIpv6(settings_.ipv6Address);
        if (!ipv6) {
            engine::Log::Error(engine::Format("Connection fail using ipv4 = {0}", isIpv4));
            if (callBack) callBack(std::nullopt);
            return;
        }
    }
    // Written by the maker and read by the completion callback. Shared ownership keeps the flag
    // alive after this method has returned, and the atomic covers its use from the attempt's
    // thread.
    auto lookUpFailed = std::make_shared<std::atomic<bool>>(false);
    net::MessageClient* client = DRClient;
    // The settings are captured by value, so changing settings_ later does not affect an attempt
    // already running. The client is captured as a raw pointer and must outlive the attempt;
    // DRClientComponent relies on the client's destruction to end a running one.
    auto maker = [isIpv4, ipv6, connectionTypeFromTag, portNum, client, lookUpFailed,
                  hostName = settings_.hostName, lookUp = settings_.lookUpIpv4,
                  options = settings_.connection]() -> net::MessageClient::MadeConnection {
        std::optional<std::string> address = ipv6;
        if (isIpv4) {
            // A resolver that throws is turned into a missing address, which the check below
            // handles, so the exception does not leave the maker. A look-up function given in the
            // settings takes the place of the built-in one.
            try {
                address = lookUp ? lookUp(hostName) : server_address::LookUpIpv4(hostName);
            } catch (const std::exception& error) {
                engine::Log::Error(engine::Format("DRNetworkManager: ConnectIPv: {0}", error.what()));
            }
        }
        if (!address) {
            engine::Log::Error(engine::Format("Connection fail using ipv4 = {0}", isIpv4));
            *lookUpFailed = true;
            // Hands back no connection; the flag set just before lets the completion callback tell
            // this case from a failed connect.
            return {};
        }
        engine::Log::Info(
            engine::Format("DRNetworkManager: ConnectIPv: Try connect to isIpv4=({0}), "
                           "connectionTypeFromTag=({1}), portNum=({2})",
                           isIpv4, connectionTypeFromTag, portNum));
        switch (static_cast<ConnectionTypeTags>(connectionTypeFromTag)) {
            case ConnectionTypeTags::BichannelListener: {
                // This kind takes its options and network service from the client itself and falls
                // back to the shared service when the client has none. The TCP-only kind uses the
                // options copied from the settings instead.
                const net::MessageClientOptions& own = client->Options();
                return {std::make_shared<net::BichannelClientConnection>(
                            *address, portNum, true, own.connection,
                            own.network != nullptr ? own.network : net::NetworkService::Shared()),
                        std::nullopt};
            }
            case ConnectionTypeTags::TCPOnlyListener:
                return {std::make_shared<net::TCPOnlyClientConnection>(*address, portNum, true, options),
                        std::nullopt};
            case ConnectionTypeTags::WebSocketNetworkListener:
                return {std::make_shared<net::WebSocketClientConnection>(*address, portNum, false),
                        std::nullopt};
        }
        // A tag within the range but without a case would end here with no connection made.
        return {};
    };
    // The completion callback captures this manager, which is a static object and so outlives an
    // attempt made during normal running. It uses the callback copied at the start rather than the
    // member, which a later Connect may have replaced.
    DRClient->ConnectInBackgroundWith(
        std::move(maker), [this, callBack, lookUpFailed](const std::optional<net::ConnectionError>& error) {
            // A failed look-up reports straight to the caller, as a failed address always has.
            if (lookUpFailed->load()) {
                if (callBack) callBack(std::nullopt);
                return;
            }
            CallBack(callBack, error);
        });
}

// On the attempt's thread.
void DRNetwokManager::CallBack(const ConnectionCallBack& callBack,
                               const std::optional<net::ConnectionError>& error) {
    if (error) {
        engine::Log::Warning("DRNetworkManager: CallBack = " + error->message);
    } else {
        engine::Log::Info("DRNetworkManager: CallBack = Connected... (Exception is null)");
    }
    // The callback runs on the attempt's thread here, while Connect and the early exits of
    // ConnectIPv call it directly on their caller's thread, so it has to cope with both.
    if (callBack) callBack(error);
}

bool DRNetwokManager::Disconnect() {
    return DRClient != nullptr && DRClient->Disconnect();
}

// ---- Send ----

void DRNetwokManager::BeforeSend() {
    // When the account manager and the match are both registered, the match's call comes second
    // and so has the last word on the indicator. Each service is looked up separately, so a scene
    // that lacks one simply skips its step.
    NotificationMng* notifications = Live<NotificationMng>();
    if (Live<MessageMngMain>() != nullptr && notifications != nullptr) {
        notifications->WaitingUI_SetActive(true, true, kWaitingPanelOpacity, "Loading");
    }
    if (MessageMngGame* game = Live<MessageMngGame>()) {
        game->G_msgSent();
        // Found again: the handler may have destroyed it.
        if (NotificationMng* stillThere = Live<NotificationMng>())
            stillThere->WaitingUI_SetActive(false, true, kWaitingPanelOpacity, "empty");
    }
    // Counted before the message goes out, so the count rises even when Send then finds no client.
    if (DRNPing* ping = Live<DRNPing>()) ping->MessageSend();
}

void DRNetwokManager::Send(const wire::Message& message, std::uint8_t msgMode) {
    if (DRClient == nullptr) {
        engine::Log::Error(
            engine::Format("DRNetworkManager: no message client to send tag {0}", message.Tag()));
        return;
    }
    // Mode 0 is unreliable; any other value is sent as reliable.
    DRClient->SendMessage(message, msgMode == 0 ? net::SendMode::Unreliable : net::SendMode::Reliable);
}

void DRNetwokManager::SendMessage(wire::MessageWriter& msgWriter, std::uint16_t msgTag,
                                  std::uint8_t msgMode) {
    BeforeSend();
    Send(wire::Message::Create(msgTag, msgWriter), msgMode);
    if (IsLogged(msgTag)) engine::Log::Info(engine::Format("Message sent, Tag = {0}", msgTag));
}

void DRNetwokManager::SendMessageEmpty(std::uint16_t msgTag, std::uint8_t msgMode) {
    BeforeSend();
    Send(wire::Message::CreateEmpty(msgTag), msgMode);
    if (IsLogged(msgTag)) engine::Log::Info(engine::Format("Empty Message sent, Tag = {0}", msgTag));
}

// Goes straight to Send, without BeforeSend: a ping every few seconds must not bring up the
// waiting indicator, and PingStart has already counted the cycle. Unreliable delivery is enough,
// since the next cycle makes up for a lost ping.
void DRNetwokManager::SendPingMessage() {
    wire::Message ping = wire::Message::CreateEmpty(kPingTag);
    ping.MakePing();
    Send(ping, 0);
}

// ---- Receive ----

void DRNetwokManager::MessageReceived(std::uint16_t tag, const wire::Message& message, net::SendMode mode) {
    (void)tag;
    (void)mode;
    // Told before any routing, because an arrival shows that the server is alive even when the
    // message itself is only going to be held.
    if (DRNPing* ping = Live<DRNPing>()) ping->MessageReceived();
    // While messages for the same manager are held, a new one queues behind them, so each manager
    // reads its messages in arrival order. Messages for a manager that will never come (replies to
    // the scene just left) hold up no other manager's, nor the ping.
    DRNetworkMono* retry = Live<DRNetworkMono>();
    const MessageReader reader = ReaderOf(message.Tag());
    const auto sameReader = [reader](const wire::Message& held) { return ReaderOf(held.Tag()) == reader; };
    // For example, while a message for the match manager is held, the next one for it joins the
    // queue behind it, but one for the lobby manager runs at once. Tags whose reader is None skip
    // this check.
    if (retry != nullptr && reader != MessageReader::None &&
        std::any_of(retry->msgHolder.begin(), retry->msgHolder.end(), sameReader)) {
        retry->msgHolderAdd(message);
        retry->StartMsgRetry();
        return;
    }
    // Passing true lets a failure put the message into the retry queue.
    MessageExcuter(message, true);
}

void DRNetwokManager::Disconnected(bool localDisconnect, net::SocketError error,
                                   const std::string& exception) {
    // A disconnect asked for on this side is expected, so only a connection lost otherwise reaches
    // the restart popup.
    if (localDisconnect) return;
    engine::Log::Warning(engine::Format("DRNetworkManager: disconnected, socket error {0} {1}",
                                        net::SocketErrorCode(error), exception));
    if (DRNPing* ping = Live<DRNPing>()) ping->ClientDisconnected();
}

// Returns whether the message was handled. A failed new message is put into the retry queue; with
// isNewMsg false the failure is only logged and returned, so that a message being retried is not
// queued a second time.
bool DRNetwokManager::MessageExcuter(const wire::Message& message, bool isNewMsg) {
    const std::uint16_t tag = message.Tag();
    try {
        // Runs again on each retry of the same message, so the match's handler has to bear being
        // called more than once for it.
        if (MessageMngGame* game = Live<MessageMngGame>()) game->G_msgReceived();
        if (tag == kPingTag) {
            // Seconds become the milliseconds the label shows: 0.045 gives 45. Without a client
            // the time is 0.
            const double latestMilliseconds =
                DRClient != nullptr ? DRClient->LatestRoundTripTime() * 1000.0 : 0.0;
            Registered<DRNPing>("DRNPing").MsgPingReceived(latestMilliseconds);
            // Leaves before the indicator is touched, so the answer to a ping does not hide the
            // panel of a request still waiting for its reply.
            return true;
        }
        // The gift list leaves the indicator on: the gift display hides it.
        if (NotificationMng* notifications = Live<NotificationMng>(); tag != kGiftArrayTag && notifications) {
            notifications->WaitingUI_SetActive(false, false, kWaitingPanelOpacity, "empty");
        }
        // Handled ahead of the log line below, which keeps these frequent messages out of the log.
        // Unlike a ping, they have already been through the indicator step above.
        if (tag == kOnlineDataTag) {
            Registered<MessageMngRooms>("MessageMngRooms").r_OnlineData(message);
            return true;
        }
        engine::Log::Info(engine::Format("message received, Tag = {0}", tag));
        // Throws when the manager for the tag is not registered or when its handler throws; both
        // end in the catch blocks below, which keep the error from reaching the client's event
        // dispatch.
        Route(message);
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error(
            engine::Format("Error occur while excuting msg with tag ({0}), isNewMsg = {1}, ", tag, isNewMsg) +
            "on scene " + ActiveSceneName());
        engine::Log::Error(engine::Format("Error: {0}", error.what()));
    } catch (...) {
        // Covers thrown values that do not derive from std::exception and so have no text to log;
        // the message is still held like any other failure.
        engine::Log::Error(
            engine::Format("Error occur while excuting msg with tag ({0}), isNewMsg = {1}, ", tag, isNewMsg) +
            "on scene " + ActiveSceneName());
        engine::Log::Error("Error: unknown failure");
    }
    // Reached only after a failure, since each path through the try block that does not throw
    // returns true.
    if (isNewMsg) Hold(message);
    return false;
}

void DRNetwokManager::Hold(const wire::Message& message) {
    DRNetworkMono* retry = Live<DRNetworkMono>();
    if (retry == nullptr) {
        engine::Log::Error(
            engine::Format("DRNetworkManager: no retry queue, msg ({0}) dropped", message.Tag()));
        return;
    }
    retry->msgHolderAdd(message);
    // Started after the message is added, so the retry finds it in the queue.
    retry->StartMsgRetry();
}

void DRNetwokManager::Route(const wire::Message& message) {
    using Tag = Tags::Message;
    // These look up a manager only when a case calls them, so a missing one fails just the
    // messages meant for it. Looking up all three in advance would make a lobby message fail
    // whenever no match is running.
    const auto main = []() -> MessageMngMain& { return Registered<MessageMngMain>("MessageMngMain"); };
    const auto rooms = []() -> MessageMngRooms& { return Registered<MessageMngRooms>("MessageMngRooms"); };
    const auto game = []() -> MessageMngGame& { return Registered<MessageMngGame>("MessageMngGame"); };
    // A tag without a case simply returns, so MessageExcuter counts the message as handled and
    // does not hold it for retry. A new tag therefore needs a case here, or its messages are
    // dropped without an error.
    switch (static_cast<Tag>(message.Tag())) {
        case Tag::MM_Register1:
            main().rRegisterMsg1(message);
            break;
        case Tag::MM_Register2:
            main().rRegisterMsg2(message);
            break;
        case Tag::MM_Login1:
            main().rLoginMsg1(message);
            break;
        case Tag::MM_Login2:
            main().rLoginMsg2(message);
            break;
        case Tag::MM_Login_Guest:
            main().rLoginMsg_Guest(message);
            break;
        case Tag::MM_ResetPass1:
            main().rResetPass1(message);
            break;
        case Tag::MM_ResetPass2:
            main().rResetPass2(message);
            break;
        case Tag::MM_ResetPass3:
            main().rResetPass3(message);
            break;
        case Tag::MM_ForgetUserName:
            main().rForgetUserName(message);
            break;
        case Tag::RM_ProfileDataChanged:
            rooms().r_ProfileDataChanged(message);
            break;
        case Tag::RM_NewGameReq:
            rooms().r_NewRoomReq(message);
            break;
        case Tag::RM_NewGameReq_PC:
            rooms().r_NewRoomReq_PC(message);
            break;
        case Tag::RM_leaveRoomReq:
            rooms().r_LeaveRoomReq(message);
            break;
        case Tag::RM_RandomRoomReq:
            rooms().r_RandomJoinReq(message);
            break;
        case Tag::RM_JoinRoom_Requester:
            rooms().r_JoinRoomReqer(message);
            break;
        case Tag::RM_JoinRoom_Players:
            rooms().r_JoinRoomPlayers(message);
            break;
        case Tag::RM_RoomSearch:
            rooms().r_RoomSearch(message);
            break;
        case Tag::RM_JoinRoom_Search:
            rooms().r_RoomJoin(message);
            break;
        case Tag::RM_StartGame:
            rooms().r_StartGame(message);
            break;
        case Tag::RM_LeaderBoard:
            rooms().r_Leaderboard(message);
            break;
        case Tag::RM_ShopPurchase:
            rooms().r_ShopPurchase(message);
            break;
        case Tag::RM_AdsShown:
            rooms().r_AdsShown(message);
            break;
        case Tag::G_leaveRoom:
            game().r_leaveRoom(message);
            break;
        case Tag::G_lineSelected:
            game().r_LineSelected(message);
            break;
        case Tag::G_gameEnd:
            game().r_GameEnd(message);
            break;
        case Tag::G_TimeEnd:
            game().r_TimeEnd(message);
            break;
        case Tag::G_ChangeTurn:
            game().r_ChangeTurn(message);
            break;
        case Tag::G_Emoji:
            game().r_Emoji(message);
            break;
        case Tag::G_Start:
            game().r_Start(message);
            break;
        // Back to the lobby's manager: the rematch and gift replies are read there, although their
        // cases follow those of the match.
        case Tag::RM_Rematch_PC:
            rooms().r_Rematch_PC(message);
            break;
        case Tag::RM_GiftNum:
            rooms().RM_GiftNum(message);
            break;
        case Tag::RM_GiftArray:
            rooms().RM_GiftArr(message);
            break;
        // Accepted and left alone, as are tags above the last one.
        case Tag::P_ping:
        // MessageExcuter answers the ping and online-data tags itself and returns before calling
        // Route, so these two cases do no work of their own.
        case Tag::RM_OnlineData:
        case Tag::G_Bot_PC_Turn:
        case Tag::G_Ready:
        case Tag::G_ReadyReminder:
            break;
    }
}
