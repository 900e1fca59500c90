/*
 * Builds a table from sound type to loaded clips on creation and plays random clips from it.
 * Configure has to come before OnCreated, since presets given later do not reach the table. Both
 * ways to play meet in the overload that takes a source.
 */
#include "ui/Sounds.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/core/GameObject.h"

namespace Orvik {

void Sounds::OnCreated() {
    _mainSource = GetComponent<arena::AudioSource>();
    _soundsList.clear();
    for (const SoundPreseet& preset : _sounds) {
        // A second entry of a type is a scene error: the first one stands.
        const auto [slot, added] = _soundsList.try_emplace(preset.Type);
        if (!added) {
            arena::Log::Warn("sounds: a second entry for sound type {} is ignored", static_cast<int>(preset.Type));
            continue;
        }
        auto& clips = slot->second;
        // A clip that does not load is left out, so a type can end up with an empty list.
        for (const std::string& name : preset.Clips)
            if (arena::AudioClip* clip = arena::AudioClip::Load(name)) clips.push_back(clip);
    }
    Singleton<Sounds>::OnCreated();
}

void Sounds::PlaySound(SoundType type, float volume) {
    if (!_mainSource) _mainSource = GetComponent<arena::AudioSource>();
    PlaySound(type, volume, _mainSource.Get());
}

void Sounds::PlaySound(SoundType type, float volume, arena::AudioSource* source) {
    auto it = _soundsList.find(type);
    if (it == _soundsList.end() || it->second.empty() || !source) return;
    // The result indexes the list, so the upper bound must be excluded: 3 clips give 0 to 2.
    const int index = arena::Random(arena::RandomStream::Presentation).Range(0, static_cast<int>(it->second.size()));
    source->PlayOneShot(it->second[static_cast<std::size_t>(index)], volume);
}

} // namespace Orvik
