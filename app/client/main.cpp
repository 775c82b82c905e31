// parcelora: the game client.
#include "app/client/ClientOptions.h"
#include "app/client/ClientProgram.h"

int main(int argc, char** argv) {
    const client::ClientCommandLine commandLine = client::ParseClientCommandLine(argc, argv);
    // No options means the parser has already settled the outcome, so its exit code ends the
    // process.
    if (!commandLine.options) return commandLine.exitCode;
    return client::RunClient(*commandLine.options);
}
