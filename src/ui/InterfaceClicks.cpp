/*
 * Routes the static click handler of Selectable to the component created last, found through a
 * file-wide pointer because the handler receives no object.
 */
#include "ui/InterfaceClicks.h"

#include "match/SoundCategories.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Selectable.h"

namespace {
InterfaceClicks* g_current = nullptr;
} // namespace

void InterfaceClicks::OnCreated() {
    _clip = arena::AudioClip::Load(_clipName);
    arena::AudioSource* source = GetComponent<arena::AudioSource>();
    if (!source) source = Owner()->AddComponent<arena::AudioSource>();
    source->SetSpatialBlend(0);
    source->SetCategory(SoundCategories::Interface);
    _source = source;
    g_current = this;
    arena::Selectable::SetClickHandler(&InterfaceClicks::Clicked);
}

void InterfaceClicks::OnDestroyed() {
    // An older component may be destroyed after a newer one took over; the newer one's handler
    // must then stay.
    if (g_current != this) return;
    g_current = nullptr;
    arena::Selectable::SetClickHandler(nullptr);
}

void InterfaceClicks::Clicked() {
    InterfaceClicks* self = g_current;
    // A disabled component neither plays nor counts the click.
    if (!self || !self->IsActiveAndEnabled()) return;
    arena::AudioSource* source = self->_source.Get();
    if (!source || !self->_clip) return;
    ++self->_played;
    source->PlayOneShot(self->_clip.Get(), self->_volume);
}
