/*
 * Lets a test make chosen store operations fail while the rest reach the real store. A name given
 * to FailOn makes the method of that name report failure, as false or an empty optional, without
 * calling the inner store, so the stored data stays as it was. Lookups, Begin and Rollback are
 * forwarded whatever FailOn was told. Since the logic owns the store once it is built, a test
 * reaches the instance through Current().
 */
#pragma once
// An AccountStore that passes every call to a real one, except that chosen changes fail, as a full
// disk or a lost database would make them.
#include <memory>
#include <set>
#include <string>

#include "server/logic/AccountStore.h"

namespace server::logic_test {

class FaultyStore final : public AccountStore {
public:
    // Takes ownership of the inner store, which must not be null because the forwarding methods
    // use it unchecked. Only one instance may exist at a time, as the destructor clears Current()
    // whichever instance it points to; LogicTest keeps to this by destroying the old logic before
    // it wraps a new store.
    explicit FaultyStore(std::unique_ptr<AccountStore> inner) : inner_(std::move(inner)) { Current() = this; }
    ~FaultyStore() override { Current() = nullptr; }

    // The store the logic under test uses; set while one exists.
    static FaultyStore*& Current() {
        // Returned by reference so that the constructor and destructor can assign to it. It is
        // null while no FaultyStore exists.
        static FaultyStore* current = nullptr;
        return current;
    }
    // The name must match a method's own check exactly, case included; any other name has no
    // effect. A failure lasts as long as this store, since nothing takes a name out again.
    void FailOn(const std::string& operation) { failing_.insert(operation); }

    bool Begin() override { return inner_->Begin(); }
    // On a chosen failure the inner Commit is not called, so the transaction stays open until
    // Rollback, which is passed on.
    bool Commit() override { return !Fails("Commit") && inner_->Commit(); }
    void Rollback() override { inner_->Rollback(); }
    std::optional<AccountRecord> FindAccountByName(std::string_view name) override {
        return inner_->FindAccountByName(name);
    }
    std::optional<AccountRecord> FindAccountByEmail(std::string_view email) override {
        return inner_->FindAccountByEmail(email);
    }
    std::optional<AccountRecord> FindAccountById(std::int64_t id) override {
        return inner_->FindAccountById(id);
    }
    std::optional<std::int64_t> CreateAccount(const AccountRecord& account) override {
        return Fails("CreateAccount") ? std::nullopt : inner_->CreateAccount(account);
    }
    bool SetLogin(std::int64_t id, std::int64_t lastLogin, std::uint8_t dailyDay,
                  std::int64_t dailyDate) override {
        // Fails has to stand on the left of &&: it keeps the inner store from being called. The
        // other way round, the change would be written and then reported as failed.
        return !Fails("SetLogin") && inner_->SetLogin(id, lastLogin, dailyDay, dailyDate);
    }
    bool SetWrongPasswords(std::int64_t id, int wrongPasswords, std::int64_t lockedUntil) override {
        return !Fails("SetWrongPasswords") && inner_->SetWrongPasswords(id, wrongPasswords, lockedUntil);
    }
    bool SetVerifier(std::int64_t id, const std::vector<std::uint8_t>& salt, int iterations,
                     std::string_view verifier) override {
        return !Fails("SetVerifier") && inner_->SetVerifier(id, salt, iterations, verifier);
    }
    std::optional<ResetCodeRecord> FindResetCode(std::int64_t id) override {
        return inner_->FindResetCode(id);
    }
    bool SetResetCode(std::int64_t id, const ResetCodeRecord& code) override {
        return !Fails("SetResetCode") && inner_->SetResetCode(id, code);
    }
    bool ClearResetCode(std::int64_t id) override {
        return !Fails("ClearResetCode") && inner_->ClearResetCode(id);
    }
    bool SetProfile(std::int64_t id, std::uint16_t icon, std::uint16_t frame,
                    const std::array<std::uint16_t, 4>& colors) override {
        return !Fails("SetProfile") && inner_->SetProfile(id, icon, frame, colors);
    }
    bool AddCoins(std::int64_t id, std::int64_t delta) override {
        // Each change has a name of its own, so a test can let AddCoins succeed and a following
        // AddOwnedItem fail, to see whether the first is undone.
        return !Fails("AddCoins") && inner_->AddCoins(id, delta);
    }
    bool AddExperience(std::int64_t id, std::uint32_t xp, int season) override {
        return !Fails("AddExperience") && inner_->AddExperience(id, xp, season);
    }
    bool SetAdsShown(std::int64_t id, std::int64_t lastAdsShown, std::uint8_t adsPoints) override {
        return !Fails("SetAdsShown") && inner_->SetAdsShown(id, lastAdsShown, adsPoints);
    }
    std::vector<std::uint16_t> OwnedItems(std::int64_t id, std::uint8_t kind) override {
        return inner_->OwnedItems(id, kind);
    }
    bool AddOwnedItem(std::int64_t id, std::uint8_t kind, std::uint16_t value) override {
        return !Fails("AddOwnedItem") && inner_->AddOwnedItem(id, kind, value);
    }
    bool AddGift(std::int64_t id, const GiftRecord& gift) override {
        return !Fails("AddGift") && inner_->AddGift(id, gift);
    }
    std::vector<GiftRecord> Gifts(std::int64_t id) override { return inner_->Gifts(id); }
    int GiftCount(std::int64_t id) override { return inner_->GiftCount(id); }
    bool DeleteGifts(std::int64_t id) override { return !Fails("DeleteGifts") && inner_->DeleteGifts(id); }
    std::vector<RankingEntry> TopByTotalXp(int limit) override { return inner_->TopByTotalXp(limit); }
    std::vector<RankingEntry> TopBySeasonXp(int season, int limit) override {
        return inner_->TopBySeasonXp(season, limit);
    }
    std::vector<std::int64_t> TopAccountsBySeasonXp(int season, int limit) override {
        return inner_->TopAccountsBySeasonXp(season, limit);
    }
    bool IsSeasonClosed(int season) override { return inner_->IsSeasonClosed(season); }
    bool MarkSeasonClosed(int season) override {
        return !Fails("MarkSeasonClosed") && inner_->MarkSeasonClosed(season);
    }

private:
    bool Fails(const std::string& operation) const { return failing_.count(operation) != 0; }

    std::unique_ptr<AccountStore> inner_;
    // Empty at first, so the store passes everything on until FailOn is called.
    std::set<std::string> failing_;
};

}  // namespace server::logic_test
