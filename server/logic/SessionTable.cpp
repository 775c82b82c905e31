/*
 * Keeps one session per connection, found by client id, and answers questions that span
 * connections by walking the whole table. Nothing is indexed by account, name or e-mail, so those
 * answers follow directly from the sessions' current fields.
 */
#include "server/logic/SessionTable.h"

namespace server {

std::string SourceAddress(const ConnectionInfo& connection) {
    const std::string& remote = connection.remoteAddress;
    // "host port 5000" becomes "host"; without " port " find gives npos and the whole text is
    // kept.
    return remote.substr(0, remote.find(" port "));
}

// An id already in the table gets a blank session, so no sign-in or pending exchange carries over
// to the new connection.
Session& SessionTable::Open(const ConnectionInfo& connection) {
    Session& session = sessions_[connection.id];
    session = Session{};
    session.connection = connection;
    return session;
}

// An unknown client gets a session holding just its id, with no remote address filled in; use Find
// where a lookup must not create one.
Session& SessionTable::Get(ClientId client) {
    auto found = sessions_.find(client);
    if (found != sessions_.end()) {
        return found->second;
    }
    ConnectionInfo connection;
    connection.id = client;
    return Open(connection);
}

// The pointer must not be used after Close for that client, which destroys the session.
Session* SessionTable::Find(ClientId client) {
    auto found = sessions_.find(client);
    return found == sessions_.end() ? nullptr : &found->second;
}

void SessionTable::Close(ClientId client) {
    sessions_.erase(client);
}

// Guests are passed over. With except empty, the comparison is true for every client, so nobody is
// left out.
std::optional<ClientId> SessionTable::ClientOfAccount(std::int64_t accountId,
                                                      std::optional<ClientId> except) const {
    for (const auto& [client, session] : sessions_) {
        if (session.IsRegisteredPlayer() && session.accountId == accountId && client != except) {
            return client;
        }
    }
    return std::nullopt;
}

std::size_t SessionTable::SignedInCount() const {
    std::size_t count = 0;
    for (const auto& entry : sessions_) {
        count += entry.second.signedIn ? 1 : 0;
    }
    return count;
}

// A registration holds its name only while expires is later than now; at the exact moment it no
// longer counts, though the entry stays in the session. The asking client's own registration is
// ignored, so it can begin again with the same name.
bool SessionTable::IsNamePending(std::string_view name, ClientId except, TimePoint now) const {
    for (const auto& [client, session] : sessions_) {
        if (client != except && session.registration && session.registration->expires > now &&
            SameTextIgnoringCase(session.registration->name, name)) {
            return true;
        }
    }
    return false;
}

bool SessionTable::IsEmailPending(std::string_view email, ClientId except, TimePoint now) const {
    for (const auto& [client, session] : sessions_) {
        if (client != except && session.registration && session.registration->expires > now &&
            SameTextIgnoringCase(session.registration->email, email)) {
            return true;
        }
    }
    return false;
}

// Folds only the letters A to Z: "Anna" equals "aNNA", while other bytes, accented UTF-8 letters
// included, must match exactly.
bool SameTextIgnoringCase(std::string_view left, std::string_view right) {
    if (left.size() != right.size()) {
        return false;
    }
    for (std::size_t index = 0; index < left.size(); ++index) {
        char a = left[index];
        char b = right[index];
        a = (a >= 'A' && a <= 'Z') ? static_cast<char>(a - 'A' + 'a') : a;
        b = (b >= 'A' && b <= 'Z') ? static_cast<char>(b - 'A' + 'a') : b;
        if (a != b) {
            return false;
        }
    }
    return true;
}

}  // namespace server
