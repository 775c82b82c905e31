#pragma once
// The client program: the engine with the profile's stores, the packaged resources, a seeded random
// and a platform; the game's scenes from StartScene on; frames paced in real time until the game
// quits (or the automation script ends). Settings are saved on the way out.
#include "app/client/ClientOptions.h"

namespace client {

// Exit codes: 0 done, 1 an automation command failed (or the script is malformed), 2 the program
// could not start (an option, the assets, the log file or the script file).
int RunClient(const ClientOptions& options);

}  // namespace client
