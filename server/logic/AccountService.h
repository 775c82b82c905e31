#pragma once
// Registration, sign-in (registered and guest), password reset and user-name reminders: tags 1 to 9.
// The client's password hash is as good as the password, so only an Argon2id verifier of it is kept;
// neither the hash nor a reset code ever reaches a log line.
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "core/protocol/AccountMessages.h"
#include "server/logic/LogicContext.h"
#include "server/logic/SignInThrottle.h"
#include "server/logic/WindowedCounter.h"

namespace server {

// The status bytes each reply starts with, as the client reads them.
using protocol::GuestStatus;
using protocol::LoginDoneStatus;
using protocol::LoginStatus;
using protocol::RegisterDoneStatus;
using protocol::RegisterStatus;
using protocol::ReminderStatus;
using protocol::ResetStatus;

using ClientVersion = protocol::ClientVersion;
// "2.0.3"; empty on any other text.
std::optional<ClientVersion> ParseClientVersion(std::string_view text);

class AccountService final : public LogicService {
public:
    explicit AccountService(LogicContext& context);

    bool Handle(ClientId client, Tags::Message tag, wire::MessageReader& reader) override;

private:
    void Register1(ClientId client, wire::MessageReader& reader);
    void Register2(ClientId client, wire::MessageReader& reader);
    void Login1(ClientId client, wire::MessageReader& reader);
    void Login2(ClientId client, wire::MessageReader& reader);
    void LoginGuest(ClientId client, wire::MessageReader& reader);
    void ResetPass1(ClientId client, wire::MessageReader& reader);
    void ResetPass2(ClientId client, wire::MessageReader& reader);
    void ResetPass3(ClientId client, wire::MessageReader& reader);
    void ForgetUserName(ClientId client, wire::MessageReader& reader);

    // The continuations once the verifier thread is done.
    void FinishRegister2(ClientId client, const PendingRegistration& pending,
                         const std::optional<std::string>& verifier);
    void FinishLogin2(ClientId client, std::int64_t accountId, const std::string& address, bool right);
    void FinishResetPass3(ClientId client, std::int64_t accountId, const ResetCodeRecord& reset,
                          const std::optional<std::string>& verifier);

    bool IsOutdated(const ClientVersion& version) const;
    // Room for one more mail of this kind to the account from the client's address; counts it when
    // there is. Otherwise logs (once per window) and returns false.
    bool TakeMailAllowance(WindowedCounter& counter, const AccountRecord& account, const std::string& address,
                           const char* what);
    // Records the sign-in (and the day's gift) in one transaction; the day given, 0 for none.
    std::optional<std::uint8_t> RecordSignIn(const AccountRecord& account);
    // False (after answering "try later") when the account cannot be read back.
    bool SendSignedIn(ClientId client, std::int64_t accountId, std::int64_t previousLogin,
                      std::uint8_t loginCount);
    // The account of a name that follows the name rules (no other name can have one).
    std::optional<AccountRecord> FindAccountNamed(std::string_view name) const;
    enum class CodeCheck : std::uint8_t { Right, Wrong, OutOfGuesses };
    // Checks a reset code, counting a wrong one against the code and the account's budget.
    CodeCheck CheckResetCode(const AccountRecord& account, std::uint16_t code,
                             std::optional<ResetCodeRecord>& reset);
    struct ResetRequest {
        AccountRecord account;
        ResetCodeRecord reset;
    };
    // The checks both steps after the mailed code make: the name, its account, the code. On a
    // failure the reply with its status is sent here and nothing is returned.
    // The status-only answer of tag 7 or 8.
    void SendResetStatus(ClientId client, Tags::Message tag, ResetStatus status);
    std::optional<ResetRequest> CheckResetRequest(ClientId client, Tags::Message tag, std::string_view name,
                                                  std::uint16_t code);

    LogicContext& context_;
    ClientVersion minVersion_;
    SignInThrottle throttle_;
    WindowedCounter resetMails_;
    WindowedCounter reminderMails_;
    WindowedCounter wrongCodes_;
    // Password checks running, by account and source address: one at a time each, so that parallel
    // connections from one address cannot slip guesses past the throttle before it counts them.
    std::set<std::pair<std::int64_t, std::string>> checking_;
};

}  // namespace server
