#pragma once
// Client IDs unique among live connections. An ID comes back only once its connection is gone for
// the logic too (after OnDisconnected), and the lowest returned ID is handed out first.
#include <functional>
#include <mutex>
#include <optional>
#include <queue>
#include <vector>

#include "server/net/ServerLogic.h"

namespace server {

class ClientIdAllocator {
public:
    // Empty when every ID from 1 to 65535 is in use.
    std::optional<ClientId> Allocate();
    void Release(ClientId id);

private:
    std::mutex mutex_;
    unsigned next_ = 1;
    std::priority_queue<ClientId, std::vector<ClientId>, std::greater<>> released_;
};

}  // namespace server
