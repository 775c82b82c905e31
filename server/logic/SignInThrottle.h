#pragma once
// Wrong passwords slow down whoever types them, not the account's owner. Per account and source
// address, the first few are free; after that each one makes that address wait, twice as long each
// time up to a ceiling. Across all addresses, a long run of wrong passwords slows the whole account
// to one try per delay. Both are kept in the store, so a restart forgets nothing.
#include <string>

#include "server/logic/AccountRecord.h"
#include "server/logic/LogicContext.h"

namespace server {

class SignInThrottle {
public:
    explicit SignInThrottle(LogicContext& context) : context_(context) {}

    // False when this address must wait before it tries a password on the account. A connection
    // whose address is unknown (empty) waits for whichever address waits longest.
    bool MayTry(const AccountRecord& account, const std::string& address);
    void CountWrong(const AccountRecord& account, const std::string& address);
    // The right password from this address: its wrong ones are forgotten.
    void ForgetAddress(const AccountRecord& account, const std::string& address);

private:
    LogicContext& context_;
};

}  // namespace server
