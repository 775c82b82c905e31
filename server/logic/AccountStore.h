#pragma once
// Storage of accounts and the economy. Lookups return nothing when the row is absent or the store
// fails (the failure is logged by the store); changes return false on failure. A change spanning
// several calls runs inside one StoreTransaction, so it lands whole or not at all.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "server/logic/AccountRecord.h"

namespace server {

class AccountStore {
public:
    virtual ~AccountStore() = default;

    virtual bool Begin() = 0;
    virtual bool Commit() = 0;
    virtual void Rollback() = 0;

    // Names and e-mail addresses compare by account::NameKey (letter case and look-alike forms do
    // not count); a name or address the key of which is taken cannot be created.
    virtual std::optional<AccountRecord> FindAccountByName(std::string_view name) = 0;
    virtual std::optional<AccountRecord> FindAccountByEmail(std::string_view email) = 0;
    virtual std::optional<AccountRecord> FindAccountById(std::int64_t id) = 0;
    // Fails when the name or the e-mail is taken. Returns the new account's id.
    virtual std::optional<std::int64_t> CreateAccount(const AccountRecord& account) = 0;

    virtual bool SetLogin(std::int64_t id, std::int64_t lastLogin, std::uint8_t dailyDay,
                          std::int64_t dailyDate) = 0;
    virtual bool SetWrongPasswords(std::int64_t id, int wrongPasswords, std::int64_t lockedUntil) = 0;
    virtual bool SetVerifier(std::int64_t id, const std::vector<std::uint8_t>& salt, int iterations,
                             std::string_view verifier) = 0;

    // Wrong passwords per account and source address; an empty address (a connection whose address is
    // unknown) finds the address that waits longest. A store that keeps none answers nothing.
    virtual std::optional<SignInFailureRecord> FindSignInFailures(std::int64_t id, std::string_view address) {
        (void)id;
        (void)address;
        return std::nullopt;
    }
    virtual bool SetSignInFailures(std::int64_t id, std::string_view address,
                                   const SignInFailureRecord& failures) {
        (void)id;
        (void)address;
        (void)failures;
        return true;
    }
    // Forgets every address's wrong passwords for the account (a changed password).
    virtual bool ClearSignInFailures(std::int64_t id) {
        (void)id;
        return true;
    }

    virtual std::optional<ResetCodeRecord> FindResetCode(std::int64_t id) = 0;
    virtual bool SetResetCode(std::int64_t id, const ResetCodeRecord& code) = 0;
    virtual bool ClearResetCode(std::int64_t id) = 0;

    virtual bool SetProfile(std::int64_t id, std::uint16_t icon, std::uint16_t frame,
                            const std::array<std::uint16_t, 4>& colors) = 0;
    // Fails (changing nothing) when the balance would fall below 0 or pass 2^32 - 1.
    virtual bool AddCoins(std::int64_t id, std::int64_t delta) = 0;
    // Adds to the total and to the season's experience.
    virtual bool AddExperience(std::int64_t id, std::uint32_t xp, int season) = 0;
    // Credits every player of a finished match with experience (total and season) and coins, all
    // or nothing. This form runs the single changes in one transaction of its own; the SQLite store
    // overrides it with a savepoint, which also nests inside a transaction the caller holds.
    virtual bool RecordMatchResults(const std::vector<MatchResultRecord>& results, int season);
    virtual bool SetAdsShown(std::int64_t id, std::int64_t lastAdsShown, std::uint8_t adsPoints) = 0;

    // Items bought, by Tags::ShopItemType, in ascending value order.
    virtual std::vector<std::uint16_t> OwnedItems(std::int64_t id, std::uint8_t kind) = 0;
    virtual bool AddOwnedItem(std::int64_t id, std::uint8_t kind, std::uint16_t value) = 0;

    virtual bool AddGift(std::int64_t id, const GiftRecord& gift) = 0;
    virtual std::vector<GiftRecord> Gifts(std::int64_t id) = 0;
    virtual int GiftCount(std::int64_t id) = 0;
    virtual bool DeleteGifts(std::int64_t id) = 0;

    // Best first; ties by name.
    virtual std::vector<RankingEntry> TopByTotalXp(int limit) = 0;
    virtual std::vector<RankingEntry> TopBySeasonXp(int season, int limit) = 0;
    virtual std::vector<std::int64_t> TopAccountsBySeasonXp(int season, int limit) = 0;
    virtual bool IsSeasonClosed(int season) = 0;
    virtual bool MarkSeasonClosed(int season) = 0;
};

// Begins a transaction; rolls it back when the scope ends without Commit().
class StoreTransaction {
public:
    explicit StoreTransaction(AccountStore& store) : store_(store), active_(store.Begin()) {}
    ~StoreTransaction() {
        if (active_) {
            store_.Rollback();
        }
    }
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    bool Active() const { return active_; }
    bool Commit() {
        if (!active_) {
            return false;
        }
        active_ = false;
        if (store_.Commit()) {
            return true;
        }
        store_.Rollback();
        return false;
    }

private:
    AccountStore& store_;
    bool active_;
};

inline bool AccountStore::RecordMatchResults(const std::vector<MatchResultRecord>& results, int season) {
    StoreTransaction transaction(*this);
    if (!transaction.Active()) {
        return false;
    }
    for (const MatchResultRecord& result : results) {
        if (!AddExperience(result.accountId, result.experience, season) ||
            !AddCoins(result.accountId, result.coins)) {
            return false;
        }
    }
    return transaction.Commit();
}

}  // namespace server
