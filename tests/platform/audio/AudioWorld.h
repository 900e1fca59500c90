/*
 * Gives audio tests a small scene in which sounds can be placed and time stepped by hand. The
 * constructor adds the audio system to the engine, creates the ears and runs a first frame; a test
 * then makes a clip, hands it to a source, starts it and advances frame by frame. Volume, mute and
 * category levels are static and outlast one world, so the destructor puts them back for the next.
 */
#pragma once
// An engine with an audio system and a listener at the origin looking along +Z.
#include <memory>
#include <vector>

#include "AudioTestKit.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace audiotest {

inline arena::AudioOptions SilentOutput(int voices = 32) {
    arena::AudioOptions o;
    o.Output = arena::AudioOutput::Silent;
    o.Voices = voices;
    return o;
}

struct AudioWorld {
    static arena::AudioOptions Silent(int voices = 32) { return SilentOutput(voices); }

    explicit AudioWorld(arena::AudioOptions options = SilentOutput()) : audio(engine.AddSystem<arena::AudioSystem>(options)) {
        arena::AudioListener::SetVolume(1);
        arena::AudioListener::SetMuted(false);
        listener = engine.GetScene().CreateObject("Ears");
        listener->AddComponent<arena::AudioListener>();
        engine.Frame(0); // the audio clock starts here
    }
    ~AudioWorld() {
        for (int c = 0; c < arena::kAudioCategories; ++c) arena::AudioListener::SetCategoryVolume(c, 1);
        arena::AudioListener::SetVolume(1);
        arena::AudioListener::SetMuted(false);
    }

    // A 3D source at `position` with `clip`, not yet playing.
    arena::AudioSource* Source(const arena::Vec3& position, arena::AudioClip* clip, bool loop = true) {
        arena::GameObject* go = engine.GetScene().CreateObject("Speaker");
        go->GetTransform().SetPosition(position);
        auto* s = go->AddComponent<arena::AudioSource>();
        s->SetClip(clip);
        s->SetLoop(loop);
        s->SetMaxDistance(50);
        return s;
    }

    arena::AudioClip* Clip(float seconds, float hz = 440) {
        clips.push_back(Sine(seconds, hz));
        return clips.back().get();
    }

    void Frame(float seconds) { engine.Frame(seconds); }

    // Must stay declared before the engine, since members are destroyed in reverse order. Growing
    // the vector moves only the owning pointers, so clip addresses handed out earlier stay valid.
    std::vector<std::unique_ptr<arena::AudioClip>> clips; // outlive the engine's sources
    arena::Engine engine;
    arena::AudioSystem& audio;
    arena::GameObject* listener = nullptr;
};

} // namespace audiotest
