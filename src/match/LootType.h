/*
 * Numbers the kinds of pick-up from 0 and gives each the name its template path ends in.
 */
#pragma once
#include <cstdint>
#include <string_view>

// The kinds of pick-up. Template paths are "Prefabs/Loot/Loot_{name}".
enum class LootType : std::int32_t { Jump = 0, Weapon_1 = 1, Weapon_2 = 2, Weapon_3 = 3, Weapon_4 = 4 };

// Must match the enumerators: random draws and the path table run from 0 to 4.
inline constexpr int kLootTypeCount = 5;

constexpr std::string_view ToString(LootType t) {
    switch (t) {
    case LootType::Jump: return "Jump";
    case LootType::Weapon_1: return "Weapon_1";
    case LootType::Weapon_2: return "Weapon_2";
    case LootType::Weapon_3: return "Weapon_3";
    case LootType::Weapon_4: return "Weapon_4";
    }
    return "";
}
