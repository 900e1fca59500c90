/*
 * Finds its Nextbot once at creation and passes each contact on; without one, contacts are
 * ignored.
 */
#include "ai/NextbotDetection.h"

#include "ai/Nextbot.h"
#include "platform/core/GameObject.h"

void NextbotDetection::OnCreated() { _nextbot = Owner()->GetComponentInParent<Nextbot>(); }

void NextbotDetection::OnTriggerContact(arena::Collider& other) {
    if (_nextbot) _nextbot->OnDetectionContact(other);
}
