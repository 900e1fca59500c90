#pragma once
// The nextbot's detection volume: a trigger collider on a child of the
// nextbot, whose contacts this component hands to the Nextbot on an ancestor.
// It has no per-frame hooks.
#include "platform/core/Component.h"

class Nextbot;

class NextbotDetection : public arena::Component {
public:
    void OnCreated() override;
    void OnTriggerContact(arena::Collider& other) override;

private:
    Nextbot* _nextbot = nullptr; // an ancestor: lives at least as long as this
};
