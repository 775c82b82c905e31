/*
 * Opens blocking loopback sockets, keeps their descriptors in one list, and drives them through an
 * epoll loop that recognizes answers by their length prefix. Connections must be opened first. A
 * single round then runs the loop on the calling thread with a stop time already reached, while
 * the timed run splits the sockets into disjoint shares, one per thread. In the loop an answer
 * triggers the next request until the stop time and afterwards retires its connection. A run that
 * drained leaves the connections idle, so another can follow on them.
 */
#include "bench/server/LoadClients.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

bool ReadExactly(int socket, std::size_t bytes) {
    std::uint8_t buffer[256];
    while (bytes > 0) {
        // Capped at the bytes still owed, so whatever the server sends after the set-up stays in
        // the socket for the answer loop.
        const ssize_t got = read(socket, buffer, std::min(bytes, sizeof buffer));
        // Zero is the peer closing; negative includes the receive timeout that Open sets. Asking
        // for 0 bytes never gets here and succeeds at once.
        if (got <= 0) return false;
        bytes -= static_cast<std::size_t>(got);
    }
    return true;
}

bool WriteAll(int socket, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = write(socket, bytes.data(), bytes.size());
        if (sent < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (sent <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(sent));
    }
    return true;
}

// The size of the complete length-prefixed frame at the front, or 0 while it is incomplete.
std::size_t FrameSize(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 4) return 0;
    // Big-endian, and the length excludes its own 4 bytes: a header of 00 00 00 05 makes a frame
    // of 9 bytes, so with 8 bytes buffered the result is still 0.
    const std::size_t length = (std::size_t{bytes[0]} << 24) | (std::size_t{bytes[1]} << 16) |
                               (std::size_t{bytes[2]} << 8) | bytes[3];
    return bytes.size() >= 4 + length ? 4 + length : 0;
}

struct SliceResult {
    std::uint64_t answered = 0;  // answers that came before stopAt
    bool drained = false;        // every connection got its last answer
};

// One thread's share: every socket keeps one request in flight until `stopAt`; then the last
// answers are collected so the connections are idle again.
SliceResult DriveSlice(const std::vector<int>& sockets, std::span<const std::uint8_t> request,
                       Clock::time_point stopAt) {
    const int poller = epoll_create1(0);
    // Bytes of each connection's unfinished answer frame.
    std::vector<std::vector<std::uint8_t>> pending(sockets.size());
    for (std::size_t i = 0; i < sockets.size(); ++i) {
        epoll_event event{};
        event.events = EPOLLIN;
        // The index rather than the descriptor, because it finds both the socket and its pending
        // bytes when the event comes back.
        event.data.u64 = i;
        epoll_ctl(poller, EPOLL_CTL_ADD, sockets[i], &event);
        WriteAll(sockets[i], request);
    }
    SliceResult result;
    std::size_t outstanding = sockets.size();
    std::vector<epoll_event> events(512);
    std::uint8_t buffer[4096];
    // The last answers get 30 seconds beyond the stop time, or beyond now if that time has already
    // passed.
    const auto giveUpAt = std::max(stopAt, Clock::now()) + std::chrono::seconds(30);
    while (outstanding > 0 && Clock::now() < giveUpAt) {
        // The 10 ms timeout lets the loop look at the clock even when no socket is readable.
        const int ready = epoll_wait(poller, events.data(), static_cast<int>(events.size()), 10);
        // Taken once per batch, so the events of one wakeup are all judged by the same reading.
        const bool sending = Clock::now() < stopAt;
        for (int e = 0; e < ready; ++e) {
            const std::size_t i = events[static_cast<std::size_t>(e)].data.u64;
            const ssize_t got = read(sockets[i], buffer, sizeof buffer);
            if (got <= 0) continue;
            std::vector<std::uint8_t>& bytes = pending[i];
            bytes.insert(bytes.end(), buffer, buffer + got);
            // One read may bring part of a frame or more than one; an incomplete rest waits in
            // `pending` for the next read.
            while (true) {
                const std::size_t frame = FrameSize(bytes);
                if (frame == 0) break;
                bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(frame));
                if (sending) {
                    ++result.answered;
                    WriteAll(sockets[i], request);
                } else {
                    // With one request in flight per connection, a late frame means that
                    // connection is finished.
                    --outstanding;
                }
            }
        }
    }
    close(poller);
    result.drained = outstanding == 0;
    return result;
}

}  // namespace

LoadClients::~LoadClients() {
    CloseAll();
}

bool LoadClients::Open(std::uint16_t port, int count, std::size_t setUpBytes, std::string& error) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int i = 0; i < count; ++i) {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        if (socket < 0) {
            error = std::string("socket: ") + std::strerror(errno);
            return false;
        }
        // Bounds each wait for set-up bytes to 5 seconds.
        timeval timeout{5, 0};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        const int one = 1;
        // Without this, small requests could be held back to be merged, which would distort the
        // rate.
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            error = "connect " + std::to_string(i) + ": " + std::strerror(errno);
            close(socket);
            return false;
        }
        // Stored before the set-up is read, so that CloseAll also closes a connection whose set-up
        // fails.
        sockets_.push_back(socket);
        if (!ReadExactly(socket, setUpBytes)) {
            error = "set-up of connection " + std::to_string(i) + " failed";
            return false;
        }
    }
    return true;
}

bool LoadClients::Round(std::span<const std::uint8_t> request) {
    // The stop time is now, so the first answer of each connection is already its last and nothing
    // is sent again.
    return DriveSlice(sockets_, request, Clock::now()).drained;
}

double LoadClients::ClosedLoop(std::span<const std::uint8_t> request, std::chrono::milliseconds duration,
                               int threads) {
    std::vector<std::vector<int>> slices(static_cast<std::size_t>(threads));
    // Dealt out in turn: 10 sockets over 4 threads give 3, 3, 2 and 2. `threads` must be at least
    // 1, or the modulus divides by zero.
    for (std::size_t i = 0; i < sockets_.size(); ++i) slices[i % slices.size()].push_back(sockets_[i]);
    std::atomic<std::uint64_t> answered{0};
    const auto start = Clock::now();
    const auto stopAt = start + duration;
    std::vector<std::thread> workers;
    for (const auto& slice : slices) {
        workers.emplace_back(
            [&, &slice = slice] { answered += DriveSlice(slice, request, stopAt).answered; });
    }
    for (auto& worker : workers) worker.join();
    // Divides by the nominal duration, since answers collected while draining are not counted.
    return static_cast<double>(answered.load()) / std::chrono::duration<double>(duration).count();
}

void LoadClients::CloseAll() {
    for (int socket : sockets_) close(socket);
    // Emptying the list keeps a second call, such as the destructor's, from closing the same
    // descriptors again.
    sockets_.clear();
}

}  // namespace bench
