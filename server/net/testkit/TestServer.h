#pragma once
// A ServerHost in the test's own process: on 127.0.0.1, one free port of each transport kind,
// running the given logic. Stops (joining all threads) in its destructor.
//
//   RecordingLogic logic;                       // any server::ServerLogic
//   server::testkit::TestServer server(logic);
//   auto client = server::testkit::TestClient::Connect(server::TransportKind::Tcp,
//   server.Port(server::TransportKind::Tcp));
#include <cstdint>

#include "server/net/ServerHost.h"

namespace server::testkit {

class TestServer {
public:
    // Tests usually shorten options.setupDeadline and the rate limits.
    explicit TestServer(ServerLogic& logic, ServerHostOptions options = {});
    // For a logic that needs the sender when it is built: construct, build the logic with
    // Sender(), then Start(logic).
    explicit TestServer(ServerHostOptions options = {});
    ~TestServer();

    void Start(ServerLogic& logic);
    ClientSender& Sender() { return host_.Sender(); }
    std::uint16_t Port(TransportKind kind) const;
    ServerHost& Host() { return host_; }

private:
    ServerHost host_;
};

}  // namespace server::testkit
