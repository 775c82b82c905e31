/*
 * Answers the account messages of a client: registration, sign-in, guest sign-in, password reset
 * and user-name reminder. Registration and sign-in take two steps, the first leaving a short-lived
 * pending entry in the session and sending the salt, the second consuming that entry and checking
 * the hash. A password reset keeps its state in the store instead, as a mailed code. Slow hashing
 * is handed to RunSlowCheck and completed in the Finish methods, which read again what may have
 * changed meanwhile. Pending steps are timed with Clock(), stored times with Wall().
 */
#include "server/logic/AccountService.h"

#include <charconv>
#include <chrono>
#include <memory>

#include "core/account/NameKey.h"
#include "server/logic/AccountValidation.h"
#include "server/logic/DailySignIn.h"
#include "server/logic/Secrets.h"

namespace server {
namespace {

// The kinds under which SendSignedIn asks the store for a player's bought colours, icons and
// frames.
constexpr std::uint8_t kShopColor = 0;
constexpr std::uint8_t kShopIcon = 1;
constexpr std::uint8_t kShopFrame = 2;
constexpr std::size_t kResetKeyBytes = 32;
// Reset codes have five digits and fit the ushort the client sends them back in.
constexpr std::uint32_t kLowestCode = 10000;
constexpr std::uint32_t kHighestCode = 65535;

// A bought list with nothing in it travels as the single value 0.
std::vector<std::uint16_t> OrPlaceholder(std::vector<std::uint16_t> values) {
    // SendSignedIn passes its three bought lists through here, so a player who owns no icons is
    // sent the list {0} and not an empty one.
    if (values.empty()) {
        values.push_back(0);
    }
    return values;
}

// The two prefixes keep accounts and addresses apart, because TakeMailAllowance counts both in the
// same counter.
std::string AccountKey(const AccountRecord& account) {
    return "account " + std::to_string(account.id);
}
std::string AddressKey(const std::string& address) {
    return "address " + address;
}

}  // namespace

// Accepts exactly three numbers parted by dots. "2.0.3" is read as 2, 0 and 3; "2.0" fails because
// the text ends where the second dot is due, and "2.0.3b" fails because the cursor is not at the
// end after the third number.
std::optional<ClientVersion> ParseClientVersion(std::string_view text) {
    ClientVersion version;
    int* parts[] = {&version.major, &version.minor, &version.build};
    const char* cursor = text.data();
    const char* end = text.data() + text.size();
    for (std::size_t index = 0; index < 3; ++index) {
        if (index > 0) {
            if (cursor == end || *cursor != '.') {
                return std::nullopt;
            }
            ++cursor;
        }
        const auto [next, error] = std::from_chars(cursor, end, *parts[index]);
        // A number too large for an int is reported as an error too, so it refuses the whole
        // version and does not wrap.
        if (error != std::errc() || next == cursor) {
            return std::nullopt;
        }
        cursor = next;
    }
    return cursor == end ? std::optional<ClientVersion>(version) : std::nullopt;
}

// The mail counters for reset codes and for reminders share one window length, while wrong reset
// codes have a window of their own. The counters live in this object and not in the store, so they
// start empty with the server.
AccountService::AccountService(LogicContext& context)
    : context_(context),
      throttle_(context),
      resetMails_(context.Options().mailWindow.count()),
      reminderMails_(context.Options().mailWindow.count()),
      wrongCodes_(context.Options().resetGuessWindow.count()) {
    const auto version = ParseClientVersion(context.Options().minVersion);
    if (!version) {
        context.Log().Error("AccountService: minimum version (" + context.Options().minVersion +
                            ") is not major.minor.build; every version is accepted");
    }
    // A minimum that cannot be parsed does not stop the server: it falls back to the default
    // version, after the error above has been logged.
    minVersion_ = version.value_or(ClientVersion{});
}

// True means that the tag belongs to this service, even when the request was refused, since the
// handler has then sent or arranged the reply. For other tags the reader is left untouched.
bool AccountService::Handle(ClientId client, Tags::Message tag, wire::MessageReader& reader) {
    switch (tag) {
        case Tags::Message::MM_Register1:
            Register1(client, reader);
            return true;
        case Tags::Message::MM_Register2:
            Register2(client, reader);
            return true;
        case Tags::Message::MM_Login1:
            Login1(client, reader);
            return true;
        case Tags::Message::MM_Login2:
            Login2(client, reader);
            return true;
        case Tags::Message::MM_Login_Guest:
            LoginGuest(client, reader);
            return true;
        case Tags::Message::MM_ResetPass1:
            ResetPass1(client, reader);
            return true;
        case Tags::Message::MM_ResetPass2:
            ResetPass2(client, reader);
            return true;
        case Tags::Message::MM_ResetPass3:
            ResetPass3(client, reader);
            return true;
        case Tags::Message::MM_ForgetUserName:
            ForgetUserName(client, reader);
            return true;
        default:
            return false;
    }
}

// The minimum itself is accepted: with 2.0.3 configured, 2.0.2 is outdated and 2.0.3 is not.
bool AccountService::IsOutdated(const ClientVersion& version) const {
    return version < minVersion_;
}

// Gives nothing both for a name that may not be looked up and for one that is unknown, so callers
// answer the two alike. A ForbiddenCharacter result from CheckName alone does not block the
// search; Invalid does, and so does HasForbiddenCharacter.
std::optional<AccountRecord> AccountService::FindAccountNamed(std::string_view name) const {
    // Names registered before format characters were refused can still be found.
    const bool findable = CheckName(name) != FieldCheck::Invalid && !HasForbiddenCharacter(name);
    return findable ? context_.Store()->FindAccountByName(name) : std::nullopt;
}

// Grants one mail if both the account and the source address have room in the window. Both are
// checked before either is counted, so a refusal by one uses up nothing of the other. The grant is
// counted before the mail is sent, which means a mail that then fails to go out still counts.
bool AccountService::TakeMailAllowance(WindowedCounter& counter, const AccountRecord& account,
                                       const std::string& address, const char* what) {
    const LogicOptions& options = context_.Options();
    const std::int64_t now = context_.Wall().NowSeconds();
    const std::string accountKey = AccountKey(account);
    const std::string addressKey = AddressKey(address);
    if (counter.HasRoom(accountKey, now, options.mailsPerAccount) &&
        counter.HasRoom(addressKey, now, options.mailsPerAddress)) {
        counter.Add(accountKey, now);
        counter.Add(addressKey, now);
        // Logged with the last mail granted, not with the refusals that follow: with a limit of 3,
        // the third mail writes the warning and a fourth just returns false.
        if (counter.Count(accountKey, now) == options.mailsPerAccount ||
            counter.Count(addressKey, now) == options.mailsPerAddress) {
            context_.Log().Warning(std::string("AccountService: ") + what + " for " + account.name +
                                   " from " + address +
                                   " reached the hourly limit; more are refused for a while");
        }
        return true;
    }
    return false;
}

void AccountService::Register1(ClientId client, wire::MessageReader& reader) {
    const auto [email, name] = protocol::Decode<protocol::Register1Request>(reader);
    Session& session = context_.Sessions().Get(client);
    // A new first step drops the earlier one straight away, so if this request is refused, a
    // second step has nothing left to build on.
    session.registration.reset();
    if (reader.HadMalformedText()) {
        context_.Send(client, protocol::Register1Reply{.status = RegisterStatus::ForbiddenCharacter});
        return;
    }

    const FieldCheck emailCheck = CheckEmail(email);
    const FieldCheck nameCheck = CheckName(name);
    RegisterStatus status = RegisterStatus::Accepted;
    // The client gets one status, so the order decides which problem it hears of first: the
    // address before the name, and white space at the edges once both have passed their own
    // checks.
    if (emailCheck == FieldCheck::Invalid) {
        status = RegisterStatus::InvalidEmail;
    } else if (emailCheck == FieldCheck::ForbiddenCharacter) {
        status = RegisterStatus::ForbiddenCharacter;
    } else if (nameCheck == FieldCheck::Invalid) {
        status = RegisterStatus::InvalidName;
    } else if (nameCheck == FieldCheck::ForbiddenCharacter) {
        status = RegisterStatus::ForbiddenCharacter;
    } else if (account::HasEdgeWhiteSpace(email) || account::HasEdgeWhiteSpace(name)) {
        status = RegisterStatus::EdgeSpace;
    }
    if (status != RegisterStatus::Accepted) {
        context_.Send(client, protocol::Register1Reply{.status = status});
        return;
    }

    AccountStore& store = *context_.Store();
    const TimePoint now = context_.Clock().Now();
    // An address is taken if an account has it or if a registration still in progress holds it.
    // Without the pending check two clients could both pass the first step with the same address,
    // and one would be refused at the very end.
    if (store.FindAccountByEmail(email) || context_.Sessions().IsEmailPending(email, client, now)) {
        context_.Send(client, protocol::Register1Reply{.status = RegisterStatus::EmailUsed});
        return;
    }
    // Guest and robot names are the server's; nobody registers one.
    if (account::IsReservedName(name) || store.FindAccountByName(name) ||
        context_.Sessions().IsNamePending(name, client, now)) {
        context_.Send(client, protocol::Register1Reply{.status = RegisterStatus::NameUsed});
        return;
    }

    PendingRegistration pending{email, name, RandomBytes(context_.Options().saltBytes),
                                now + context_.Options().registrationValidity};
    // Built before the move below, because it reads the salt out of `pending`.
    const protocol::Register1Reply accepted{RegisterStatus::Accepted,
                                            {pending.salt, context_.Options().saltIterations}};
    session.registration = std::move(pending);
    context_.Send(client, accepted);
}

void AccountService::Register2(ClientId client, wire::MessageReader& reader) {
    const auto [name, hash] = protocol::Decode<protocol::Register2Request>(reader);
    Session& session = context_.Sessions().Get(client);
    // The second step belongs to the first one made on this very connection, within its window.
    std::optional<PendingRegistration> pending = std::move(session.registration);
    // Moving out of an optional leaves it engaged, so the reset is what really removes the entry.
    // The first step is thereby used up whatever the outcome, and a failed second step means
    // starting again.
    session.registration.reset();

    if (reader.HadMalformedText() || CheckName(name) == FieldCheck::ForbiddenCharacter) {
        context_.Send(client, protocol::Register2Reply{.status = RegisterDoneStatus::ForbiddenCharacter});
        return;
    }
    // The name must match the first step character for character, and an entry whose expiry equals
    // the present moment is already too old. The length of the salt is passed along to judge the
    // form of the hash.
    if (!pending || pending->expires <= context_.Clock().Now() || pending->name != name ||
        !IsClientHash(hash, pending->salt.size())) {
        context_.Log().Warning("AccountService: registration step 2 refused for client " +
                               std::to_string(client));
        context_.Send(client, protocol::Register2Reply{.status = RegisterDoneStatus::Failed});
        return;
    }
    // The shared result carries the verifier from the slow work to the completion. Both lambdas
    // own copies of what they need, because the request's locals may be gone by the time they run.
    auto verifier = std::make_shared<std::optional<std::string>>();
    const LogicOptions& options = context_.Options();
    const bool queued = context_.RunSlowCheck(
        client,
        [verifier, hash = std::string(hash), ops = options.verifierOpsLimit,
         memory = options.verifierMemLimit] { *verifier = MakeVerifier(hash, ops, memory); },
        [this, client, pending = *pending, verifier] { FinishRegister2(client, pending, *verifier); });
    // Nothing was started, so no completion will answer the client; the refusal has to be sent
    // here.
    if (!queued) {
        context_.Send(client, protocol::Register2Reply{.status = RegisterDoneStatus::Failed});
    }
}

void AccountService::FinishRegister2(ClientId client, const PendingRegistration& pending,
                                     const std::optional<std::string>& verifier) {
    // An empty result means that MakeVerifier produced nothing; no account is created without a
    // verifier.
    if (!verifier) {
        context_.Log().Error("AccountService: cannot compute a verifier");
        context_.Send(client, protocol::Register2Reply{.status = RegisterDoneStatus::Failed});
        return;
    }
    const std::int64_t now = context_.Wall().NowSeconds();
    AccountRecord account;
    account.name = pending.name;
    account.email = pending.email;
    account.salt = pending.salt;
    // The client derived its hash with the count sent in the first step. Both places read the same
    // option, and the count is stored with the account so that later sign-ins can repeat the
    // derivation.
    account.iterations = context_.Options().saltIterations;
    account.verifier = *verifier;
    account.coins = context_.Options().newAccountCoins;
    account.lastLogin = now;
    // Dated 86,400 seconds back, so the new account's last advertisement counts as a day old.
    account.lastAdsShown = now - 24 * 3600;
    // The name or the address may have been taken since the first step: the store refuses both.
    if (!context_.Store()->CreateAccount(account)) {
        context_.Send(client, protocol::Register2Reply{.status = RegisterDoneStatus::Failed});
        return;
    }
    context_.Log().Info("AccountService: registered " + account.name);
    // Registering does not sign the player in: the session is left as it is, and the client goes
    // through the two sign-in steps next.
    context_.Send(client, protocol::Register2Reply{.status = RegisterDoneStatus::Registered});
}

void AccountService::Login1(ClientId client, wire::MessageReader& reader) {
    const auto [name, version] = protocol::Decode<protocol::Login1Request>(reader);
    Session& session = context_.Sessions().Get(client);
    session.login.reset();

    // The version is judged before the name, so an outdated client is told to update whatever it
    // typed.
    if (IsOutdated(version)) {
        context_.Send(client, protocol::Login1Reply{.status = LoginStatus::Outdated});
        return;
    }
    if (reader.HadMalformedText() || HasForbiddenCharacter(name)) {
        context_.Send(client, protocol::Login1Reply{.status = LoginStatus::ForbiddenCharacter});
        return;
    }
    const std::optional<AccountRecord> account = FindAccountNamed(name);
    if (!account) {
        context_.Send(client, protocol::Login1Reply{.status = LoginStatus::NotRegistered});
        return;
    }
    // Asked before the salt is handed out and again in the second step, since wrong passwords may
    // be counted between the two.
    if (!throttle_.MayTry(*account, SourceAddress(session.connection))) {
        context_.Send(client, protocol::Login1Reply{.status = LoginStatus::TryLater});
        return;
    }
    // The account's id is kept with the name, so the second step checks the very account whose
    // salt was sent.
    session.login =
        PendingLogin{account->id, name, context_.Clock().Now() + context_.Options().loginStepValidity};
    // These are the account's own salt and count, not the configured count. Changing the option
    // therefore does not lock out players registered under an earlier one.
    context_.Send(client, protocol::Login1Reply{LoginStatus::Accepted, {account->salt, account->iterations}});
}

void AccountService::Login2(ClientId client, wire::MessageReader& reader) {
    const auto [name, hash] = protocol::Decode<protocol::Login2Request>(reader);
    Session& session = context_.Sessions().Get(client);
    const std::optional<PendingLogin> pending = std::move(session.login);
    // As with registration, the pending entry serves one attempt; after a wrong password the
    // client must begin with the first step again.
    session.login.reset();

    if (reader.HadMalformedText() || HasForbiddenCharacter(name)) {
        context_.Send(client, protocol::Login2Reply{.status = LoginDoneStatus::ForbiddenCharacter});
        return;
    }
    if (!pending || pending->expires <= context_.Clock().Now() || pending->name != name) {
        context_.Send(client, protocol::Login2Reply{.status = LoginDoneStatus::Failed});
        return;
    }
    const std::optional<AccountRecord> account = context_.Store()->FindAccountById(pending->accountId);
    if (!account) {
        context_.Send(client, protocol::Login2Reply{.status = LoginDoneStatus::Failed});
        return;
    }
    const std::string address = SourceAddress(session.connection);
    // One password check may run at a time for an account and address pair. Otherwise several
    // connections could each have a guess checked before the first wrong one was counted by the
    // throttle.
    const std::pair<std::int64_t, std::string> checking{account->id, address};
    if (!throttle_.MayTry(*account, address) || checking_.contains(checking)) {
        context_.Send(client, protocol::Login2Reply{.status = LoginDoneStatus::TryLater});
        return;
    }
    checking_.insert(checking);
    auto right = std::make_shared<bool>(false);
    const bool queued = context_.RunSlowCheck(
        client,
        [right, verifier = account->verifier, hash = std::string(hash)] {
            *right = CheckVerifier(verifier, hash);
        },
        [this, client, accountId = account->id, address, right] {
            FinishLogin2(client, accountId, address, *right);
        },
        [this, checking] { checking_.erase(checking); });
    if (!queued) {
        // The check was not accepted, so the pair inserted above is removed here, or the next
        // attempt would find it still marked as running.
        checking_.erase(checking);
        context_.Send(client, protocol::Login2Reply{.status = LoginDoneStatus::TryLater});
    }
}

void AccountService::FinishLogin2(ClientId client, std::int64_t accountId, const std::string& address,
                                  bool right) {
    Session& session = context_.Sessions().Get(client);
    // Read again: other connections may have counted wrong passwords while the check ran.
    const std::optional<AccountRecord> account = context_.Store()->FindAccountById(accountId);
    if (!account) {
        context_.Send(client, protocol::Login2Reply{.status = LoginDoneStatus::Failed});
        return;
    }
    // A wrong password is counted for the account as read just now together with the source
    // address, and the sign-in ends without touching the session.
    if (!right) {
        throttle_.CountWrong(*account, address);
        context_.Log().Info("AccountService: wrong password for " + account->name);
        context_.Send(client, protocol::Login2Reply{.status = LoginDoneStatus::WrongPassword});
        return;
    }
    throttle_.ForgetAddress(*account, address);
    // `account` was read before this call and keeps the previous sign-in time, which the reply
    // below shows to the player.
    const std::optional<std::uint8_t> loginCount = RecordSignIn(*account);
    if (!loginCount) {
        context_.Send(client, protocol::Login2Reply{.status = LoginDoneStatus::TryLater});
        return;
    }
    // One connection per account: an older one (typically a phone that lost its network) gives way.
    if (const auto other = context_.Sessions().ClientOfAccount(account->id, client)) {
        // The older session is marked signed out before its connection is closed, so it no longer
        // stands for the account while the disconnect is under way.
        if (Session* previous = context_.Sessions().Find(*other)) {
            previous->signedIn = false;
            previous->accountId = 0;
        }
        context_.Sender().Disconnect(*other, "signed in on another connection");
    }
    if (!SendSignedIn(client, account->id, account->lastLogin, *loginCount)) {
        return;
    }
    // Set after the reply has gone out: if SendSignedIn cannot read the account, it answers
    // TryLater and this session is not marked as signed in.
    session.signedIn = true;
    session.isGuest = false;
    session.accountId = account->id;
    session.name = account->name;
    context_.Log().Info("AccountService: signed in " + account->name);
}

// Stores the sign-in time, clears the count of wrong passwords with its lock, and adds the daily
// gift when one is due. Returns the gift's day, 0 when none is due today, and nothing when the
// store failed, so callers must tell 0 from an absent value.
std::optional<std::uint8_t> AccountService::RecordSignIn(const AccountRecord& account) {
    AccountStore& store = *context_.Store();
    const std::int64_t now = context_.Wall().NowSeconds();
    const DailySignIn daily = NextDailySignIn(account.dailyDay, account.dailyDate, WallClock::DayNumber(now));
    // One transaction for all these writes, so the day cannot be marked as given without its gift,
    // nor the gift be added twice because the day was not stored.
    StoreTransaction transaction(store);
    // The result is chained through `stored`: after the first failure the remaining writes are
    // skipped and the transaction is not committed.
    bool stored = transaction.Active() && store.SetWrongPasswords(account.id, 0, 0);
    if (daily.giftDue) {
        // The day itself is the index into the coin table: day 3 stores a gift named Login_3 worth
        // dailyGiftCoins[3]. It waits as a gift record; the account's coins are not changed here.
        stored = stored && store.SetLogin(account.id, now, daily.day, WallClock::DayNumber(now)) &&
                 store.AddGift(account.id, GiftRecord{"Login_" + std::to_string(daily.day),
                                                      static_cast<std::uint8_t>(GiftKind::Coins),
                                                      context_.Options().dailyGiftCoins[daily.day]});
    } else {
        // No gift is due, so the cycle's day and date are written back unchanged and just the
        // sign-in time moves on.
        stored = stored && store.SetLogin(account.id, now, account.dailyDay, account.dailyDate);
    }
    if (!stored || !transaction.Commit()) {
        context_.Log().Error("AccountService: cannot record the sign-in of " + account.name);
        return std::nullopt;
    }
    return daily.giftDue ? daily.day : std::uint8_t{0};
}

// Builds the full account reply from a fresh read. The previous sign-in time comes in as a
// parameter, because RecordSignIn has already overwritten the stored one with the present sign-in.
// Returns false after answering TryLater when the account can no longer be read.
bool AccountService::SendSignedIn(ClientId client, std::int64_t accountId, std::int64_t previousLogin,
                                  std::uint8_t loginCount) {
    AccountStore& store = *context_.Store();
    const std::optional<AccountRecord> account = store.FindAccountById(accountId);
    if (!account) {
        context_.Send(client, protocol::Login2Reply{.status = LoginDoneStatus::TryLater});
        return false;
    }
    protocol::Login2Reply reply;
    reply.status = LoginDoneStatus::SignedIn;
    protocol::SignedInAccount& signedIn = reply.account;
    signedIn.name = account->name;
    signedIn.lastLogin = WallClock::Format(previousLogin);
    signedIn.lastAdsShown = WallClock::Format(account->lastAdsShown);
    signedIn.totalXP = account->xp;
    signedIn.coins = account->coins;
    signedIn.colorsListPay = OrPlaceholder(store.OwnedItems(accountId, kShopColor));
    signedIn.selectedColor.assign(account->colors.begin(), account->colors.end());
    signedIn.iconTagValueSelected = account->icon;
    signedIn.frameTagValueSelected = account->frame;
    signedIn.iconsValueListPayed = OrPlaceholder(store.OwnedItems(accountId, kShopIcon));
    signedIn.framesValueListPayed = OrPlaceholder(store.OwnedItems(accountId, kShopFrame));
    signedIn.adsPoints = account->adsPoints;
    signedIn.loginCount = loginCount;
    // The gift table goes along just on a sign-in that brought a gift; with a count of 0 the list
    // stays empty.
    if (loginCount != 0) {
        signedIn.gifts.assign(context_.Options().dailyGiftCoins.begin(),
                              context_.Options().dailyGiftCoins.end());
    }
    context_.Send(client, reply);
    return true;
}

void AccountService::LoginGuest(ClientId client, wire::MessageReader& reader) {
    const auto [version] = protocol::Decode<protocol::LoginGuestRequest>(reader);
    if (IsOutdated(version)) {
        context_.Send(client, protocol::LoginGuestReply{.status = GuestStatus::Outdated});
        return;
    }
    Session& session = context_.Sessions().Get(client);
    const ConnectionInfo connection = session.connection;
    // Starting from a blank session drops a pending registration or sign-in and the id of an
    // account signed in before. The connection is put back because later requests take the source
    // address from it.
    session = Session{};
    session.connection = connection;
    session.signedIn = true;
    session.isGuest = true;
    // Gives names from Guest_10000 to Guest_99999, five digits throughout. Registration refuses
    // reserved names, so no account is created under one of these.
    session.name = "Guest_" + std::to_string(kLowestCode + RandomBelow(90000));
    // A guest has no account record, so the time of the last advertisement is kept in the session,
    // a day back as for a new account.
    session.guestLastAdsShown = context_.Wall().NowSeconds() - 24 * 3600;
    context_.Send(client, protocol::LoginGuestReply{GuestStatus::SignedIn, session.name});
}

void AccountService::ResetPass1(ClientId client, wire::MessageReader& reader) {
    const auto [email, name] = protocol::Decode<protocol::ResetPass1Request>(reader);
    if (reader.HadMalformedText() || HasForbiddenCharacter(email) || HasForbiddenCharacter(name)) {
        context_.Send(client, protocol::ResetPass1Reply{.status = ResetStatus::ForbiddenCharacter});
        return;
    }
    AccountStore& store = *context_.Store();
    const std::optional<AccountRecord> account = FindAccountNamed(name);
    if (!account) {
        context_.Send(client, protocol::ResetPass1Reply{.status = ResetStatus::NotRegistered});
        return;
    }
    // The name must exist and its stored address must match the one typed. This is settled before
    // the mail allowance is touched, so a mismatch uses up none of it.
    if (!account::SameNameKey(account->email, email)) {
        context_.Send(client, protocol::ResetPass1Reply{.status = ResetStatus::Mismatch});
        return;
    }
    const std::string address = SourceAddress(context_.Sessions().Get(client).connection);
    if (!TakeMailAllowance(resetMails_, *account, address, "password reset codes")) {
        context_.Send(client, protocol::ResetPass1Reply{.status = ResetStatus::Unavailable});
        return;
    }
    // RandomBelow is given 65535 - 10000 + 1 = 55536, which makes the codes run from 10000 to
    // 65535 with both ends included.
    const std::uint32_t code = kLowestCode + RandomBelow(kHighestCode - kLowestCode + 1);
    ResetCodeRecord reset;
    // The store receives the key and the keyed hash; the code itself goes into the mail. The key
    // is fresh for each code, so two requests that draw the same number still have different
    // hashes, which FinishResetPass3 relies on to tell them apart.
    reset.codeKey = RandomBytes(kResetKeyBytes);
    reset.codeHash = KeyedCodeHash(code, reset.codeKey);
    // The new salt is fixed now and kept with the code, so that the second step hands out the same
    // salt the third step stores with the new password.
    reset.newSalt = RandomBytes(context_.Options().saltBytes);
    reset.expires = context_.Wall().NowSeconds() + context_.Options().resetCodeValidity.count();
    // Stored before it is mailed, so a code that reaches the player is one the server knows.
    if (!store.SetResetCode(account->id, reset)) {
        context_.Send(client, protocol::ResetPass1Reply{.status = ResetStatus::Unavailable});
        return;
    }
    // Whole minutes, rounded down: a validity of 90 seconds would be announced as 1 minute.
    const auto minutes =
        std::chrono::duration_cast<std::chrono::minutes>(context_.Options().resetCodeValidity).count();
    std::string error;
    if (!context_.Mail().Send(account->email, "Parcelora password reset",
                              "Hello " + account->name + ",\n\nyour password reset code is " +
                                  std::to_string(code) + ". It is valid for " + std::to_string(minutes) +
                                  " minutes.",
                              error)) {
        // A code nobody received must not stay usable.
        store.ClearResetCode(account->id);
        context_.Log().Error("AccountService: reset mail for " + account->name + " not sent: " + error);
        context_.Send(client, protocol::ResetPass1Reply{.status = ResetStatus::Unavailable});
        return;
    }
    context_.Log().Info("AccountService: reset code mailed for " + account->name);
    context_.Send(client, protocol::ResetPass1Reply{.status = ResetStatus::Accepted});
}

// Checks a code and keeps count of wrong ones. `reset` holds the record on return just when the
// result is Right. A right code is not used up, since the second and the third step both present
// it; FinishResetPass3 clears it.
AccountService::CodeCheck AccountService::CheckResetCode(const AccountRecord& account, std::uint16_t code,
                                                         std::optional<ResetCodeRecord>& reset) {
    AccountStore& store = *context_.Store();
    reset = store.FindResetCode(account.id);
    // With no code outstanding there is nothing to guess, so this attempt is not counted.
    if (!reset) {
        return CodeCheck::Wrong;
    }
    const std::int64_t now = context_.Wall().NowSeconds();
    const std::string accountKey = AccountKey(account);
    if (!wrongCodes_.HasRoom(accountKey, now, context_.Options().resetWrongGuessesPerAccount)) {
        // The budget spans codes: asking for new ones buys no further guesses.
        store.ClearResetCode(account.id);
        reset.reset();
        return CodeCheck::OutOfGuesses;
    }
    // A code expires at the very second stored in it. Expired and used-up codes are removed when
    // someone next tries them.
    if (reset->expires <= now || reset->wrongTries >= context_.Options().resetCodeMaxWrongTries) {
        store.ClearResetCode(account.id);
        reset.reset();
        return CodeCheck::Wrong;
    }
    if (!SameBytes(KeyedCodeHash(code, reset->codeKey), reset->codeHash)) {
        // A wrong guess counts twice: against the account for the whole window, and against this
        // code. With a limit of 3 for the code, a record holding 2 wrong tries reaches 3 here and
        // is dropped.
        wrongCodes_.Add(accountKey, now);
        reset->wrongTries += 1;
        if (reset->wrongTries >= context_.Options().resetCodeMaxWrongTries) {
            context_.Log().Warning("AccountService: reset code of " + account.name +
                                   " dropped after wrong tries");
            store.ClearResetCode(account.id);
        } else if (!wrongCodes_.HasRoom(accountKey, now, context_.Options().resetWrongGuessesPerAccount)) {
            context_.Log().Warning("AccountService: reset codes of " + account.name +
                                   " refused for a while after wrong tries");
            store.ClearResetCode(account.id);
        } else {
            // The code survives this guess, so its raised count must be saved; otherwise the next
            // attempt would read the old count again.
            store.SetResetCode(account.id, *reset);
        }
        reset.reset();
        return CodeCheck::Wrong;
    }
    return CodeCheck::Right;
}

// The second and third steps share their checks but have reply types of their own, and the tag
// picks the type. A tag other than MM_ResetPass2 gets the reply of the third step.
void AccountService::SendResetStatus(ClientId client, Tags::Message tag, ResetStatus status) {
    if (tag == Tags::Message::MM_ResetPass2) {
        context_.Send(client, protocol::ResetPass2Reply{.status = status});
    } else {
        context_.Send(client, protocol::ResetPass3Reply{.status = status});
    }
}

// The checks common to the second and third step. When it returns nothing, the refusal has already
// been sent and the caller just returns; sending again would answer one request twice.
std::optional<AccountService::ResetRequest> AccountService::CheckResetRequest(ClientId client,
                                                                              Tags::Message tag,
                                                                              std::string_view name,
                                                                              std::uint16_t code) {
    if (HasForbiddenCharacter(name)) {
        SendResetStatus(client, tag, ResetStatus::ForbiddenCharacter);
        return std::nullopt;
    }
    std::optional<AccountRecord> account = FindAccountNamed(name);
    if (!account) {
        SendResetStatus(client, tag, ResetStatus::NotRegistered);
        return std::nullopt;
    }
    std::optional<ResetCodeRecord> reset;
    // Both steps pass through here, so a wrong code costs a guess in either of them.
    const CodeCheck check = CheckResetCode(*account, code, reset);
    if (check != CodeCheck::Right) {
        SendResetStatus(client, tag,
                        check == CodeCheck::OutOfGuesses ? ResetStatus::Unavailable : ResetStatus::Mismatch);
        return std::nullopt;
    }
    // CheckResetCode leaves the record in place when it answers Right, so reading it here is
    // sound.
    return ResetRequest{std::move(*account), std::move(*reset)};
}

void AccountService::ResetPass2(ClientId client, wire::MessageReader& reader) {
    const auto [name, code] = protocol::Decode<protocol::ResetPass2Request>(reader);
    constexpr auto tag = Tags::Message::MM_ResetPass2;
    if (reader.HadMalformedText()) {
        context_.Send(client, protocol::ResetPass2Reply{.status = ResetStatus::ForbiddenCharacter});
        return;
    }
    const std::optional<ResetRequest> request = CheckResetRequest(client, tag, name, code);
    if (!request) {
        return;
    }
    // The code stays valid. The client derives the new hash from this salt and count and sends it
    // with the same code in the third step.
    context_.Send(client,
                  protocol::ResetPass2Reply{ResetStatus::Accepted,
                                            {request->reset.newSalt, context_.Options().saltIterations}});
}

void AccountService::ResetPass3(ClientId client, wire::MessageReader& reader) {
    const auto [name, hash, code] = protocol::Decode<protocol::ResetPass3Request>(reader);
    constexpr auto tag = Tags::Message::MM_ResetPass3;
    if (reader.HadMalformedText()) {
        context_.Send(client, protocol::ResetPass3Reply{.status = ResetStatus::ForbiddenCharacter});
        return;
    }
    // The code is checked again from the start, because the second step leaves no trace in the
    // session. The two steps may even come over different connections.
    const std::optional<ResetRequest> request = CheckResetRequest(client, tag, name, code);
    if (!request) {
        return;
    }
    const AccountRecord& account = request->account;
    // Refused without clearing the code, so the client can send a proper hash while the code is
    // still valid.
    if (!IsClientHash(hash, request->reset.newSalt.size())) {
        context_.Log().Warning("AccountService: password reset of " + account.name + " sent no usable hash");
        context_.Send(client, protocol::ResetPass3Reply{.status = ResetStatus::Unavailable});
        return;
    }
    auto verifier = std::make_shared<std::optional<std::string>>();
    const LogicOptions& options = context_.Options();
    // The copied reset record travels with the work, so that the completion can compare it with
    // what the store holds by then.
    const bool queued = context_.RunSlowCheck(
        client,
        [verifier, hash = std::string(hash), ops = options.verifierOpsLimit,
         memory = options.verifierMemLimit] { *verifier = MakeVerifier(hash, ops, memory); },
        [this, client, accountId = account.id, reset = request->reset, verifier] {
            FinishResetPass3(client, accountId, reset, *verifier);
        });
    if (!queued) {
        context_.Send(client, protocol::ResetPass3Reply{.status = ResetStatus::Unavailable});
    }
}

void AccountService::FinishResetPass3(ClientId client, std::int64_t accountId, const ResetCodeRecord& reset,
                                      const std::optional<std::string>& verifier) {
    AccountStore& store = *context_.Store();
    // Found again by id, because the copy read before the slow work may be out of date or the
    // account gone.
    const std::optional<AccountRecord> account = store.FindAccountById(accountId);
    if (!account || !verifier) {
        context_.Log().Error("AccountService: cannot compute a verifier for a password reset");
        context_.Send(client, protocol::ResetPass3Reply{.status = ResetStatus::Unavailable});
        return;
    }
    // The code may have been used or dropped while the verifier was made.
    const std::optional<ResetCodeRecord> current = store.FindResetCode(accountId);
    if (!current || !SameBytes(current->codeHash, reset.codeHash)) {
        context_.Send(client, protocol::ResetPass3Reply{.status = ResetStatus::Mismatch});
        return;
    }
    StoreTransaction transaction(store);
    // The new verifier, the removal of the code and the lifting of the sign-in blocks succeed
    // together or not at all. The commit comes last in the chain, so it is not reached after a
    // failed write. Clearing the wrong passwords and the failures per address lets a player who
    // was locked out sign in with the new password at once.
    const bool stored =
        transaction.Active() &&
        store.SetVerifier(account->id, reset.newSalt, context_.Options().saltIterations, *verifier) &&
        store.ClearResetCode(account->id) && store.SetWrongPasswords(account->id, 0, 0) &&
        store.ClearSignInFailures(account->id) && transaction.Commit();
    if (!stored) {
        context_.Send(client, protocol::ResetPass3Reply{.status = ResetStatus::Unavailable});
        return;
    }
    context_.Log().Info("AccountService: password changed for " + account->name);
    context_.Send(client, protocol::ResetPass3Reply{.status = ResetStatus::Accepted});
}

// Mails the user name to the address stored with the account. The allowance is a counter separate
// from that of the reset codes, so asking for one kind of mail does not use up the other.
void AccountService::ForgetUserName(ClientId client, wire::MessageReader& reader) {
    const auto [email] = protocol::Decode<protocol::ForgetUserNameRequest>(reader);
    if (reader.HadMalformedText() || HasForbiddenCharacter(email)) {
        context_.Send(client, protocol::ForgetUserNameReply{.status = ReminderStatus::ForbiddenCharacter});
        return;
    }
    // The store is searched just for an address that passes CheckEmail; a malformed one is
    // answered like an unknown one, with NotFound.
    const std::optional<AccountRecord> account =
        CheckEmail(email) == FieldCheck::Ok ? context_.Store()->FindAccountByEmail(email) : std::nullopt;
    if (!account) {
        context_.Send(client, protocol::ForgetUserNameReply{.status = ReminderStatus::NotFound});
        return;
    }
    const std::string address = SourceAddress(context_.Sessions().Get(client).connection);
    if (!TakeMailAllowance(reminderMails_, *account, address, "user-name reminders")) {
        context_.Send(client, protocol::ForgetUserNameReply{.status = ReminderStatus::Unavailable});
        return;
    }
    std::string error;
    if (!context_.Mail().Send(account->email, "Parcelora user name",
                              "Hello,\n\nthe user name of your account is " + account->name + ".", error)) {
        context_.Log().Error("AccountService: user-name reminder not sent: " + error);
        context_.Send(client, protocol::ForgetUserNameReply{.status = ReminderStatus::Unavailable});
        return;
    }
    context_.Send(client, protocol::ForgetUserNameReply{.status = ReminderStatus::Sent});
}

}  // namespace server
