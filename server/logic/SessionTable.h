#pragma once
// The sessions of the open connections, by client id.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "server/logic/Session.h"

namespace server {

class SessionTable {
public:
    Session& Open(const ConnectionInfo& connection);
    // The session of a connection; one is opened on demand for a client never announced.
    Session& Get(ClientId client);
    Session* Find(ClientId client);
    void Close(ClientId client);

    // The connection where the account is signed in, if any, other than `except`.
    std::optional<ClientId> ClientOfAccount(std::int64_t accountId,
                                            std::optional<ClientId> except = std::nullopt) const;
    std::size_t SignedInCount() const;
    // Another connection has the name in a registration that has not expired.
    bool IsNamePending(std::string_view name, ClientId except, TimePoint now) const;
    bool IsEmailPending(std::string_view email, ClientId except, TimePoint now) const;

    const std::map<ClientId, Session>& All() const { return sessions_; }

private:
    std::map<ClientId, Session> sessions_;
};

// Letter case folded for ASCII letters, the way names and e-mails are compared.
bool SameTextIgnoringCase(std::string_view left, std::string_view right);

}  // namespace server
