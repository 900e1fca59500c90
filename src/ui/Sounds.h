#pragma once
// The scene-wide sound-effect player: plays a random clip of a sound type.
#include <map>
#include <string>
#include <vector>

#include "match/Singleton.h"

namespace arena {
class AudioClip;
class AudioSource;
} // namespace arena

namespace Orvik {

class Sounds : public Singleton<Sounds> {
public:
    enum class SoundType : int { PlayerDead = 0, HumanDead = 1 };

    struct SoundPreseet {
        SoundType Type = SoundType::PlayerDead;
        std::vector<std::string> Clips; // clip resource names ("Sounds/Players/PlayerDead")
    };

    // Scene data: the clips of each type.
    void Configure(std::vector<SoundPreseet> sounds) { _sounds = std::move(sounds); }

    // Plays on the service's own source.
    void PlaySound(SoundType type, float volume);
    // Plays once on `source`, on top of whatever it already plays.
    void PlaySound(SoundType type, float volume, arena::AudioSource* source);

    // Clips that `type` plays from (0 when it has none).
    std::size_t ClipCount(SoundType type) const {
        const auto it = _soundsList.find(type);
        return it == _soundsList.end() ? 0 : it->second.size();
    }

    void OnCreated() override;

private:
    std::vector<SoundPreseet> _sounds;
    std::map<SoundType, std::vector<arena::AudioClip*>> _soundsList;
    arena::Ref<arena::AudioSource> _mainSource;
};

} // namespace Orvik
