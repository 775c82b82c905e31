#pragma once
// The login scene's message manager: builds the account requests (register, log in, play as a
// guest, reset the password, recover the user name) and reads the server's replies, which start
// with a status byte and end in one of LoginPageMng's result methods.
//
// A reply shorter than its fields stops at the first missing one: the fields read before it stay
// stored and the reader's wire::EndOfDataError leaves the handler, so the network manager logs the
// message and holds it for another try. The same happens when no LoginPageMng is registered.
// Registers itself with engine::Registry when created, so the network manager routes to it.
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/net/wire/Message.h"
#include "core/net/wire/MessageWriter.h"
#include "core/net/wire/Tags.h"
#include "core/protocol/AccountMessages.h"
#include "engine/Component.h"

class LoginPageMng;

class MessageMngMain : public engine::Component {
public:
    // Sends one request: the writer, its tag and the send mode (1 reliable). DRNetwokManager's
    // SendMessage unless replaced (tests record what would go out).
    using RequestSender =
        std::function<void(wire::MessageWriter& writer, std::uint16_t tag, std::uint8_t mode)>;
    static constexpr std::uint8_t kReliable = 1;

    MessageMngMain();

    RequestSender sender;

    // ---- Requests ----
    void sRegisterMsg1(std::string_view email, std::string_view name);
    void sRegisterMsg2(std::string_view name, std::string_view password);
    void sLoginMsg1(std::string_view name, int majorVersion, int minorVersino, int buildVersion);
    void sLoginMsg2(std::string_view name, std::string_view password);
    void sLoginMsg_Guest(int majorVersion, int minorVersino, int buildVersion);
    void sResetPass1(std::string_view email, std::string_view name);
    void sResetPass2(std::string_view name, std::uint16_t code);
    void sResetPass3(std::string_view name, std::string_view password, std::uint16_t code);
    void sForgetUserName(std::string_view email);

    // ---- Replies ----
    void rRegisterMsg1(const wire::Message& message);
    void rRegisterMsg2(const wire::Message& message);
    void rLoginMsg1(const wire::Message& message);
    void rLoginMsg2(const wire::Message& message);
    void rLoginMsg_Guest(const wire::Message& message);
    void rResetPass1(const wire::Message& message);
    void rResetPass2(const wire::Message& message);
    void rResetPass3(const wire::Message& message);
    void rForgetUserName(const wire::Message& message);

    // The day gifts of a signed-in reply cover days 1 to 7 (element 0 is not shown).
    static constexpr std::size_t kGiftDays = 8;

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    template <typename Request>
    void Send(const Request& request);
    // The registered LoginPageMng; throws when there is none, so the reply is held and tried again.
    LoginPageMng& Login();
    // The signed-in player's account as User holds it now (no dates).
    static protocol::SignedInAccount CurrentAccount();
    static void StoreAccount(const protocol::SignedInAccount& account);
    void SignedIn(const protocol::SignedInAccount& account);
};
