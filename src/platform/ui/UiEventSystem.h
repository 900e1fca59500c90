#pragma once
// Turns pointer (finger, mouse) and text events into widget events. The
// input layer calls PointerDown / PointerMove / PointerUp with a pointer id
// and a screen position (pixels, origin bottom-left); tests call them
// directly. Each down ray-casts the canvases (RaycastUi) and remembers, from
// the hit widget upwards, the first enabled handler of each kind:
//   down   OnPointerDown at once;
//   move   OnDrag to the remembered drag handler, with the movement since
//          the pointer's previous event;
//   up     OnPointerUp to the remembered up handler wherever the pointer is,
//          then OnPointerClick if the widget under the pointer leads to the
//          same click handler and the pointer never went further than
//          ClickSlop from where it went down.
// Handlers are held through Ref: one destroyed meanwhile is skipped.
//
// Text input goes to the focused InputField (focused by a click on it; a
// press anywhere else ends its edit).
//
// Cost: nothing per frame. No allocation on the event path (fixed pointer
// slots; the handlers' own Event subscribers may allocate if their captures
// are large).
//
// Limitations: at most kMaxPointers pointers at once (others are ignored);
// no hover, scroll-wheel, keyboard navigation or drag threshold; one event
// system per engine.
#include <string_view>

#include "platform/base/Ref.h"
#include "platform/core/Engine.h"
#include "platform/ui/PointerEvents.h"

namespace arena {

class Component;
class Graphic;
class InputField;

class UiEventSystem final : public EngineSystem {
public:
    static constexpr int kMaxPointers = 10;

    // Screen pixels a press may wander and still click, 0 to 1000. Default 20.
    float ClickSlop() const { return _clickSlop; }
    void SetClickSlop(float pixels);

    void PointerDown(int pointerId, Vec2 screen);
    void PointerMove(int pointerId, Vec2 screen);
    void PointerUp(int pointerId, Vec2 screen);
    // Releases every pointer without clicks (focus loss, a window hiding).
    void CancelAll();
    bool IsPointerDown(int pointerId) const;
    // Any pointer down that hit a widget.
    bool AnyPointerOverUi() const;
    // Any pointer down at all.
    bool AnyPointerDown() const;
    // Where the last pointer event (a press, a drag, a hover, a release) was, screen pixels.
    Vec2 LastPointerPosition() const { return _lastPosition; }

    // The top-most widget under a screen point that takes pointers.
    GameObject* Raycast(Vec2 screen) const;
    bool IsOverUi(Vec2 screen) const { return Raycast(screen) != nullptr; }

    // Text editing of the focused field.
    InputField* Focused() const;
    void SetFocus(InputField* field);
    void ClearFocus();
    void TextInput(std::string_view utf8);
    void Backspace();
    void Submit();

    void Shutdown() override { CancelAll(); }

    // The engine's event system, or nullptr.
    static UiEventSystem* Current();

private:
    struct Handler {
        Ref<Component> component;
        void* target = nullptr; // the interface pointer, valid while component lives
    };
    struct Pointer {
        bool down = false;
        bool overUi = false;
        bool clickEligible = false;
        int id = 0;
        Vec2 press{0, 0};
        Vec2 last{0, 0};
        Ref<GameObject> pressObject;
        Handler up, drag, click;
    };

    Pointer* Find(int pointerId);
    const Pointer* Find(int pointerId) const;
    PointerEventData MakeData(const Pointer& p, Vec2 screen) const;
    void Release(Pointer& p, Vec2 screen, bool allowClick);

    Pointer _pointers[kMaxPointers];
    Ref<InputField> _focused;
    float _clickSlop = 20;
    Vec2 _lastPosition{0, 0};
};

} // namespace arena
