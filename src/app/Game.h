#pragma once
#include "app/CommandLine.h"

// Starts the game with the parsed flags and runs it to the end; returns the
// process exit code.
int RunGame(const CommandLine& options);
