/*
 * Declares the two template registration calls that RegisterAll makes at start-up.
 */
#pragma once
namespace Content {
void RegisterCombatantTemplates();
void RegisterLootTemplates();
} // namespace Content
