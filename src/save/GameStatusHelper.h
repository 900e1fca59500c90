#pragma once
// The scene component that writes the saved state back when the application
// quits, pauses, loses focus, or when its object is destroyed. Saves makes its
// object once, on first use, and keeps it through scene changes.
#include "platform/core/Component.h"

namespace Orvik {

class GameStatusHelper : public arena::Component {
public:
    static constexpr const char* OBJECT_NAME = "[Orvik/Saves.Helper]";

    // Whether the helper object has been made (once per process).
    static bool Created() { return _created; }
    // Makes the helper object unless it exists already.
    static void Create();
    // Forgets that the object was made (tests that start a fresh engine).
    static void ResetForTests() { _created = false; }

    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroyed() override;

private:
    static inline bool _created = false;
};

} // namespace Orvik
