/*
 * Routes pointer and text events to widgets. A press takes a free slot, ray-casts once and stores
 * the up, drag and click handlers found from the hit object upwards; later moves and the release
 * use those stored handlers. Release ends each press, whether by a normal up, a lost up or
 * CancelAll. Text calls go to the one focused field.
 */
#include "platform/ui/UiEventSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiTree.h"

namespace arena {

namespace {

// First enabled component implementing I on `go` or its ancestors.
template <typename I>
I* FindHandler(GameObject* go, Component** owner) {
    // Climbs from the hit object to the root, so a press on a button's label reaches the button.
    // The nearest object wins, and on one object the first enabled component in its list.
    for (GameObject* g = go; g; g = g->GetTransform().Parent() ? g->GetTransform().Parent()->Owner() : nullptr) {
        for (const auto& c : g->Components()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (I* h = dynamic_cast<I*>(c.get())) {
                *owner = c.get();
                return h;
            }
        }
    }
    *owner = nullptr;
    return nullptr;
}

template <typename I>
void Remember(GameObject* go, Ref<Component>& component, void*& target) {
    Component* owner = nullptr;
    I* h = FindHandler<I>(go, &owner);
    component = owner;
    target = h;
}

// The remembered handler if its component still lives and is enabled.
template <typename I>
I* Live(const Ref<Component>& component, void* target) {
    Component* c = component.Get();
    if (!c || !c->IsActiveAndEnabled()) return nullptr;
    return static_cast<I*>(target);
}

} // namespace

UiEventSystem* UiEventSystem::Current() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetSystem<UiEventSystem>() : nullptr;
}

void UiEventSystem::SetClickSlop(float pixels) { _clickSlop = std::clamp(pixels, 0.0f, 1000.0f); }

UiEventSystem::Pointer* UiEventSystem::Find(int pointerId) {
    // The down test matters because a cleared slot has id 0 and would otherwise match a real
    // pointer 0.
    for (Pointer& p : _pointers)
        if (p.down && p.id == pointerId) return &p;
    return nullptr;
}
const UiEventSystem::Pointer* UiEventSystem::Find(int pointerId) const {
    for (const Pointer& p : _pointers)
        if (p.down && p.id == pointerId) return &p;
    return nullptr;
}

bool UiEventSystem::IsPointerDown(int pointerId) const { return Find(pointerId) != nullptr; }

bool UiEventSystem::AnyPointerDown() const {
    for (const Pointer& p : _pointers)
        if (p.down) return true;
    return false;
}

bool UiEventSystem::AnyPointerOverUi() const {
    for (const Pointer& p : _pointers)
        if (p.down && p.overUi) return true;
    return false;
}

GameObject* UiEventSystem::Raycast(Vec2 screen) const {
    Graphic* g = RaycastUi(screen);
    return g ? g->Owner() : nullptr;
}

PointerEventData UiEventSystem::MakeData(const Pointer& p, Vec2 screen) const {
    PointerEventData d;
    d.pointerId = p.id;
    d.position = screen;
    d.delta = screen - p.last;
    d.pressPosition = p.press;
    d.pressTarget = p.pressObject.Get();
    d.system = const_cast<UiEventSystem*>(this);
    return d;
}

void UiEventSystem::PointerDown(int pointerId, Vec2 screen) {
    _lastPosition = screen;
    if (Pointer* stale = Find(pointerId)) Release(*stale, stale->last, false); // its up was lost
    Pointer* slot = nullptr;
    for (Pointer& p : _pointers)
        if (!p.down) {
            slot = &p;
            break;
        }
    // With every slot taken the press is dropped, and its later moves and up find no slot and do
    // nothing.
    if (!slot) return;
    Pointer& p = *slot;
    p = Pointer{};
    p.down = true;
    p.id = pointerId;
    p.press = screen;
    p.last = screen;
    p.clickEligible = true;

    GameObject* hit = Raycast(screen);
    p.overUi = hit != nullptr;
    p.pressObject = hit;
    Component* downOwner = nullptr;
    IPointerDownHandler* down = nullptr;
    if (hit) {
        down = FindHandler<IPointerDownHandler>(hit, &downOwner);
        Remember<IPointerUpHandler>(hit, p.up.component, p.up.target);
        Remember<IDragHandler>(hit, p.drag.component, p.drag.target);
        Remember<IPointerClickHandler>(hit, p.click.component, p.click.target);
    }
    // A press outside the focused field ends its edit.
    if (InputField* f = _focused.Get(); f && p.click.component.Get() != f) f->EndEdit();
    // Called last, when the slot is complete and the old field's edit has ended, because the
    // handler may call back into this system.
    if (down) {
        const PointerEventData d = MakeData(p, screen);
        down->OnPointerDown(d);
    }
}

void UiEventSystem::PointerMove(int pointerId, Vec2 screen) {
    _lastPosition = screen;
    Pointer* p = Find(pointerId);
    if (!p || screen == p->last) return;
    // Once lost, the click stays lost: with a slop of 20, moving 25 pixels away and back again
    // gives no click.
    if (glm::length(screen - p->press) > _clickSlop) p->clickEligible = false;
    const PointerEventData d = MakeData(*p, screen);
    // Updated after MakeData, which needs the old position for the delta, and before the handler
    // runs, so a nested call already sees the new position.
    p->last = screen;
    if (IDragHandler* h = Live<IDragHandler>(p->drag.component, p->drag.target)) h->OnDrag(d);
}

void UiEventSystem::PointerUp(int pointerId, Vec2 screen) {
    _lastPosition = screen;
    Pointer* p = Find(pointerId);
    if (!p) return;
    // Delivers the final movement as a drag and tests it against the slop before the click is
    // decided. Release then reports a zero delta.
    if (screen != p->last) PointerMove(pointerId, screen);
    p = Find(pointerId); // a drag handler may have cancelled it
    if (p) Release(*p, screen, true);
}

void UiEventSystem::Release(Pointer& p, Vec2 screen, bool allowClick) {
    const PointerEventData d = MakeData(p, screen);
    const Handler up = p.up;
    const Handler click = p.click;
    const bool eligible = allowClick && p.clickEligible;
    // The slot is freed before any handler runs, with the needed parts copied out above. A handler
    // that calls CancelAll or starts a new press therefore cannot release this pointer twice.
    p = Pointer{};
    if (IPointerUpHandler* h = Live<IPointerUpHandler>(up.component, up.target)) h->OnPointerUp(d);
    if (!eligible || !click.component) return;
    // Cast again after OnPointerUp, so the click sees any change that handler made to the widgets.
    GameObject* hit = Raycast(screen);
    if (!hit) return;
    Component* now = nullptr;
    FindHandler<IPointerClickHandler>(hit, &now);
    // Compares the handling components, not the hit objects: pressing a button's icon and
    // releasing on its label still clicks.
    if (now == click.component.Get())
        if (IPointerClickHandler* h = Live<IPointerClickHandler>(click.component, click.target)) h->OnPointerClick(d);
}

void UiEventSystem::CancelAll() {
    for (Pointer& p : _pointers)
        if (p.down) Release(p, p.last, false);
}

InputField* UiEventSystem::Focused() const { return _focused.Get(); }

void UiEventSystem::SetFocus(InputField* field) {
    InputField* current = _focused.Get();
    if (current == field) return;
    // The old field ends its edit before the new one is stored, so whatever EndEdit does to the
    // focus is overwritten below.
    if (current) current->EndEdit();
    _focused = field;
    if (field) field->_focused = true;
}

void UiEventSystem::ClearFocus() { _focused.Reset(); }

void UiEventSystem::TextInput(std::string_view utf8) {
    if (InputField* f = _focused.Get()) f->InsertText(utf8);
}
void UiEventSystem::Backspace() {
    if (InputField* f = _focused.Get()) f->Backspace();
}
void UiEventSystem::Submit() {
    if (InputField* f = _focused.Get()) f->EndEdit();
}

} // namespace arena
