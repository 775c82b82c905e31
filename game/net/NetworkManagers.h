#pragma once
// Puts the network subsystem's managers on the persistent managers object: the ping watchdog with
// its label, the retry queue and the message client, each on its own child (the children named by
// the shell's slots, made hidden when missing).
namespace engine {
class SceneObject;
}

void AddNetworkManagers(engine::SceneObject& persistentManagers);
