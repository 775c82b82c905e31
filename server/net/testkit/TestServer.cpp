/*
 * Starts a host on loopback with three ports requested as 0, so the system picks free ones, and
 * Port reports what was bound; both Start and Port throw on failure.
 */
#include "server/net/testkit/TestServer.h"

#include <stdexcept>

namespace server::testkit {

TestServer::TestServer(ServerLogic& logic, ServerHostOptions options) : host_(options) {
    Start(logic);
}

TestServer::TestServer(ServerHostOptions options) : host_(options) {}

TestServer::~TestServer() {
    host_.Stop();
}

void TestServer::Start(ServerLogic& logic) {
    const std::vector<protocol::PortEntry> ports = {
        {0, TransportKind::Bichannel}, {0, TransportKind::Tcp}, {0, TransportKind::WebSocket}};
    // A partial bind, say two of the three ports, throws as well.
    if (!host_.Start(logic, {"127.0.0.1"}, ports) || host_.BoundPorts().size() != ports.size()) {
        throw std::runtime_error("test server: could not bind its loopback ports");
    }
}

std::uint16_t TestServer::Port(TransportKind kind) const {
    const auto port = host_.PortOf(kind);
    if (!port) throw std::runtime_error("test server: no port of that kind");
    return *port;
}

}  // namespace server::testkit
