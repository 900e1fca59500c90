/*
 * Runs the game unless parsing yields an exit code, even 0.
 */
#include "app/CommandLine.h"
#include "app/Game.h"

int main(int argc, char** argv) {
    CommandLine options;
    if (auto exitCode = ParseCommandLine(argc, argv, options)) return *exitCode;
    return RunGame(options);
}
