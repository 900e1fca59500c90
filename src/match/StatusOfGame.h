/*
 * Names the three states of the game, stored as 32-bit integers.
 */
#pragma once
#include <cstdint>

enum class StatusOfGame : std::int32_t { Menu = 0, Game = 1, RoundEnd = 2 };
