#include "server/logic/LogicContext.h"

namespace server {

LogicContext::LogicContext(const LogicOptions& options, ClientSender& sender, const ServerClock& clock,
                           std::unique_ptr<AccountStore> store)
    : options_(options),
      log_(options.log),
      sender_(sender),
      clock_(clock),
      wall_(clock, options.wallClockStart),
      store_(std::move(store)),
      outbox_(options.outboxFolder) {}

std::optional<PlayerSnapshot> LogicContext::Player(ClientId client) {
    const Session* session = sessions_.Find(client);
    if (session == nullptr || !session->signedIn) {
        return std::nullopt;
    }
    PlayerSnapshot player;
    player.client = client;
    player.isGuest = session->isGuest;
    player.name = session->name;
    if (session->isGuest) {
        player.icon = session->guestIcon;
        player.frame = session->guestFrame;
        player.colors = session->guestColors;
        return player;
    }
    const std::optional<AccountRecord> account =
        store_ ? store_->FindAccountById(session->accountId) : std::nullopt;
    if (!account) {
        return std::nullopt;
    }
    player.accountId = account->id;
    player.name = account->name;
    player.xp = account->xp;
    player.coins = account->coins;
    player.adsPoints = account->adsPoints;
    player.icon = account->icon;
    player.frame = account->frame;
    player.colors = account->colors;
    return player;
}

}  // namespace server
