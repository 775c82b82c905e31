/*
 * Forks a child that runs the server, with one pipe bringing its port back and another whose
 * closing tells it to stop. The parent reads the child's memory use from /proc.
 */
#include "bench/server/ChildServer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace bench {

std::size_t ResidentBytesOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // The number follows padding that stoull skips: "VmRSS: 1234 kB" gives 1263616 bytes.
        if (line.rfind("VmRSS:", 0) == 0) return std::stoull(line.substr(6)) * 1024;  // kB
    }
    return 0;
}

ChildServer::ChildServer(const Start& start) {
    int portPipe[2];
    int controlPipe[2];
    if (pipe(portPipe) != 0 || pipe(controlPipe) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        close(portPipe[0]);
        // While the child held this end itself, its read below could never see end of file.
        close(controlPipe[1]);
        std::uint16_t port = 0;
        std::shared_ptr<void> server = start(port);
        (void)!write(portPipe[1], &port, sizeof port);
        char ignored;
        // Serve until the parent closes its end (or dies).
        while (read(controlPipe[0], &ignored, 1) > 0) {
        }
        server.reset();
        _exit(0);
    }
    close(portPipe[1]);
    close(controlPipe[0]);
    control_ = controlPipe[1];
    // A child that dies before writing leaves a short read, hence port 0 and Ok() false.
    if (read(portPipe[0], &port_, sizeof port_) != sizeof port_) port_ = 0;
    close(portPipe[0]);
}

ChildServer::~ChildServer() {
    if (control_ >= 0) close(control_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
}

std::size_t ChildServer::ResidentBytes() const {
    return ResidentBytesOf(pid_);
}

}  // namespace bench
