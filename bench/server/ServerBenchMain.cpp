// Holds many connections on the reference server and on a bare echo server, each in a child
// process, and prints resident memory per connection and the rate of tag-23 requests of the two
// side by side, as ratios. Usage: bench_server [connections] [seconds per rate run]
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/server/BareEchoServer.h"
#include "bench/server/ChildServer.h"
#include "bench/server/LoadClients.h"
#include "core/net/wire/Framing.h"
#include "core/net/wire/Tags.h"
#include "server/net/Log.h"
#include "server/net/ServerHost.h"

namespace {

constexpr int kServerThreads = 2;
constexpr int kClientThreads = 4;
constexpr std::uint16_t kOnlineData = static_cast<std::uint16_t>(Tags::Message::RM_OnlineData);

// The trivial logic: answers every tag-23 request with an empty tag-23 message.
class OnlineCounterLogic final : public server::ServerLogic {
public:
    explicit OnlineCounterLogic(server::ClientSender& sender) : sender_(sender) {}
    void OnConnected(const server::ConnectionInfo&) override {}
    void OnMessage(server::ClientId client, const wire::Message& message) override {
        if (message.Tag() == kOnlineData) sender_.Send(client, wire::Message::CreateEmpty(kOnlineData));
    }
    void OnDisconnected(server::ClientId) override {}

private:
    server::ClientSender& sender_;
};

struct ReferenceServer {
    server::ServerHost host;
    OnlineCounterLogic logic{host.Sender()};
    explicit ReferenceServer(const server::ServerHostOptions& options) : host(options) {}
};

int RaiseOpenFileLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    getrlimit(RLIMIT_NOFILE, &limit);
    return static_cast<int>(limit.rlim_cur);
}

struct Figures {
    std::size_t connections = 0;
    double bytesPerConnection = 0;
    double requestsPerSecond = 0;
};

bool Measure(const char* name, const bench::ChildServer& child, int connections, std::size_t setUpBytes,
             std::chrono::milliseconds duration, Figures& figures) {
    std::vector<std::uint8_t> request;
    wire::AppendStreamFrame(wire::Message::CreateEmpty(kOnlineData), request);
    bench::LoadClients clients;
    std::string error;
    const std::size_t before = child.ResidentBytes();
    if (!clients.Open(child.Port(), connections, setUpBytes, error)) {
        std::fprintf(stderr, "%s: %s after %zu connections\n", name, error.c_str(), clients.Count());
        return false;
    }
    // One round of requests, as every client sends its tag-23 request every few seconds.
    if (!clients.Round(request, request.size())) {
        std::fprintf(stderr, "%s: not every connection was answered\n", name);
        return false;
    }
    const std::size_t after = child.ResidentBytes();
    figures.connections = clients.Count();
    figures.bytesPerConnection = static_cast<double>(after - before) / static_cast<double>(connections);
    figures.requestsPerSecond = clients.ClosedLoop(request, request.size(), duration, kClientThreads);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int connections = argc > 1 ? std::atoi(argv[1]) : 10000;
    const auto duration = std::chrono::milliseconds(argc > 2 ? std::atoi(argv[2]) * 1000 : 3000);
    const int fileLimit = RaiseOpenFileLimit();
    if (connections + 64 > fileLimit) {
        std::fprintf(stderr, "open-file limit %d is too low for %d connections\n", fileLimit, connections);
        return 1;
    }

    // Both servers start before this process has a thread of its own.
    bench::ChildServer reference([](std::uint16_t& port) -> std::shared_ptr<void> {
        server::Log::SetLevel(server::LogLevel::Warning);
        server::ServerHostOptions options;
        options.networkThreads = kServerThreads;
        // The closed loop sends far faster than a game client; the flood guard would end it.
        options.requestsPerSecond = 1e9;
        options.requestBurst = 1e9;
        auto server = std::make_shared<ReferenceServer>(options);
        server->host.Start(server->logic, {"127.0.0.1"}, {{0, server::TransportKind::Tcp}});
        port = server->host.PortOf(server::TransportKind::Tcp).value_or(0);
        return server;
    });
    bench::ChildServer echo([](std::uint16_t& port) -> std::shared_ptr<void> {
        auto server = std::make_shared<bench::BareEchoServer>(kServerThreads);
        port = server->Port();
        return server;
    });
    if (!reference.Ok() || !echo.Ok()) {
        std::fprintf(stderr, "a server did not start\n");
        return 1;
    }

    // Greeting (9 bytes) and the framed identification (4 + 3 + 2 bytes).
    constexpr std::size_t kSetUpBytes = 9 + 4 + 3 + 2;
    Figures server;
    Figures baseline;
    if (!Measure("reference server", reference, connections, kSetUpBytes, duration, server) ||
        !Measure("bare echo", echo, connections, 0, duration, baseline)) {
        return 1;
    }
    std::printf("connections held at once: %zu (reference server), %zu (bare echo); %d server threads, %d client threads\n",
                server.connections, baseline.connections, kServerThreads, kClientThreads);
    std::printf("resident memory per connection: server %.1f KB, bare echo %.1f KB; server/echo %.2f, server/target(20 KB) %.2f\n",
                server.bytesPerConnection / 1024, baseline.bytesPerConnection / 1024,
                server.bytesPerConnection / baseline.bytesPerConnection, server.bytesPerConnection / (20 * 1024));
    std::printf("tag-23 requests per second, one in flight per connection: server %.0f, bare echo %.0f; server/echo %.2f (target >= 0.50)\n",
                server.requestsPerSecond, baseline.requestsPerSecond, server.requestsPerSecond / baseline.requestsPerSecond);
    return 0;
}
