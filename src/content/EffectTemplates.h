#pragma once
namespace Content {
// "Prefabs/Effects/NextbotDeathEffect".
void RegisterEffectTemplates();
} // namespace Content
