/*
 * Keeps two separate waits: one per account and address in the store's failure rows, one on the
 * account record. MayTry reads both, CountWrong advances both, and ForgetAddress resets the
 * address side alone. The account-wide count builds on the record passed in, so callers need a
 * freshly loaded one.
 */
#include "server/logic/SignInThrottle.h"

#include <algorithm>

namespace server {

bool SignInThrottle::MayTry(const AccountRecord& account, const std::string& address) {
    const std::int64_t now = context_.Wall().NowSeconds();
    if (account.lockedUntil > now) return false;
    const std::optional<SignInFailureRecord> failures =
        context_.Store()->FindSignInFailures(account.id, address);
    // A wait ends on its very second: blockedUntil equal to now already permits a try.
    return !failures || failures->blockedUntil <= now;
}

void SignInThrottle::CountWrong(const AccountRecord& account, const std::string& address) {
    const LogicOptions& options = context_.Options();
    const std::int64_t now = context_.Wall().NowSeconds();
    AccountStore& store = *context_.Store();

    SignInFailureRecord failures =
        store.FindSignInFailures(account.id, address).value_or(SignInFailureRecord{});
    if (now - failures.lastFailure > options.signInFailureMemory.count()) failures = SignInFailureRecord{};
    failures.failures += 1;
    failures.lastFailure = now;
    const int beyondFree = failures.failures - options.maxWrongPasswords;
    if (beyondFree >= 0) {
        const std::int64_t ceiling = options.wrongPasswordLockout.count();
        // With maxWrongPasswords 5 and a delay of 2 seconds, the fifth wrong password waits 2, the
        // sixth 4, the seventh 8. Capping the shift at 20 keeps a long run from shifting past the
        // integer's width.
        const std::int64_t delay = std::min(ceiling, options.signInDelay.count() << std::min(beyondFree, 20));
        failures.blockedUntil = now + delay;
        if (beyondFree == 0) {
            context_.Log().Warning("AccountService: sign-in of " + account.name + " from " + address +
                                   " slowed down after wrong passwords");
        }
    }
    store.SetSignInFailures(account.id, address, failures);

    const int wrong = account.wrongPasswords + 1;
    std::int64_t lockedUntil = 0;
    if (wrong >= options.accountWrongPasswords) {
        lockedUntil = now + options.accountWrongPasswordDelay.count();
        // Equality, not >=, so a run logs once.
        if (wrong == options.accountWrongPasswords) {
            context_.Log().Warning("AccountService: sign-in of " + account.name +
                                   " slowed down for every address after wrong passwords from many");
        }
    }
    store.SetWrongPasswords(account.id, wrong, lockedUntil);
}

void SignInThrottle::ForgetAddress(const AccountRecord& account, const std::string& address) {
    AccountStore& store = *context_.Store();
    if (store.FindSignInFailures(account.id, address)) store.SetSignInFailures(account.id, address, {});
}

}  // namespace server
