#pragma once
// The click of the interface: every button or toggle a finger or the mouse
// presses plays it once, on this object's own AudioSource (2D, the
// "Interface" mixer group). One per scene; the last made is heard.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Ref.h"
#include "platform/core/Component.h"

class InterfaceClicks : public arena::Component {
public:
    InterfaceClicks(std::string clip, float volume) : _clipName(std::move(clip)), _volume(volume) {}

    int ClicksPlayed() const { return _played; }

    void OnCreated() override;
    void OnDestroyed() override;

private:
    static void Clicked();

    std::string _clipName;
    float _volume;
    arena::Ref<arena::AudioClip> _clip;
    arena::Ref<arena::AudioSource> _source;
    int _played = 0;
};
