// Fuzz target of the input file reader (--replay): any bytes are read or
// refused with one line, never a crash; a file that is read is fed through
// an input system and its event system, as a replayed run would.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputReplay.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiEventSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static arena::Engine* engine = [] {
        auto* e = new arena::Engine();
        e->AddSystem<arena::UiEventSystem>();
        e->AddSystem<arena::InputSystem>();
        return e;
    }();
    std::string error;
    std::optional<arena::InputReplay> replay =
        arena::InputReplay::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt", error);
    if (!replay) {
        if (error.empty() || error.find('\n') != std::string::npos || error.rfind("fuzz.txt: ", 0) != 0) __builtin_trap();
        return 0;
    }
    arena::InputSystem& input = *engine->GetSystem<arena::InputSystem>();
    engine->GetClock().frameCount = replay->FirstFrame();
    for (std::size_t frames = 0; !replay->Done() && frames < 64; ++frames) {
        const std::optional<float> dt = replay->Feed(engine->GetClock().frameCount, input, error);
        if (!dt) __builtin_trap(); // frames follow each other by construction
        ++engine->GetClock().frameCount;
        arena::Input::EndFrame();
    }
    input.ReleaseAll();
    input.SetMouseCaptured(false);
    arena::Input::Reset();
    return 0;
}
