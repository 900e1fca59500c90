#pragma once
// Base of the scene-wide services: one instance per type T, reached through
// T::Instance(). The instance registers itself when created; until then (or
// after it died) Instance() searches the scene for the first active T.
#include "platform/base/Ref.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

template <typename T>
class Singleton : public arena::Component {
public:
    static T* Instance() {
        if (T* live = _instance.Get()) return live;
        arena::Engine* engine = arena::Engine::TryCurrent();
        _instance = engine ? engine->GetScene().template FindFirstObjectOfType<T>() : nullptr;
        return _instance.Get();
    }

    // The creation step: a second object of the same type replaces the first
    // as the instance; nothing is destroyed.
    void OnCreated() override { _instance = static_cast<T*>(this); }

private:
    static inline arena::Ref<T> _instance;
};
