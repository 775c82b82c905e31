/*
 * Ties the message client's life to the component: creation builds the client, hooks its event
 * dispatch and then publishes it, and destruction removes the hook, withdraws the client and frees
 * it, in that order.
 */
#include "game/net/DRClientComponent.h"

#include "game/net/DRNetwokManager.h"

void DRClientComponent::OnCreate() {
    client_ = std::make_unique<net::MessageClient>(options);
    dispatchHook_ = GetEngine().AddPhaseHook(engine::FramePhase::Network,
                                             [client = client_.get()] { client->DispatchEvents(); });
    DRNetwokManager::Instance().SetDRClient(client_.get());
}

void DRClientComponent::OnDestroyed() {
    // The hook captured a raw pointer to the client, so it has to go before the client does.
    GetEngine().RemovePhaseHook(dispatchHook_);
    // Another client may have been published since; only this component's own is withdrawn.
    if (DRNetwokManager::Instance().DRClient == client_.get())
        DRNetwokManager::Instance().SetDRClient(nullptr);
    // Ends a running connect attempt and the connection.
    client_.reset();
}
