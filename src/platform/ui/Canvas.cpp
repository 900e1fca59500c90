/*
 * Keeps the enabled canvases sorted and computes widget rectangles for a whole canvas tree at
 * once. Layout belongs to the topmost canvas, and nested ones pass RebuildLayout and EnsureLayout
 * up to it. EnsureLayout rebuilds when the layout epoch differs from the one last built, and
 * otherwise compares the tree with the parent, index and active flag that the last pass left on
 * each widget. The screen size, the canvas list and the registration counter are shared by all
 * canvases.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroup.h"

namespace arena {

using ui::detail::TouchLayout;

// The top-down layout of a canvas tree, and the check that finds changes the
// widget layer was not told of.
struct LayoutPass {
    // Goes top down because a child's rect is computed from its parent's, which must be final by
    // then.
    static void LayoutChildren(RectTransform& parent) {
        if (parent._layoutGroup) parent._layoutGroup->Arrange(parent, parent._rect);
        int index = 0;
        for (Transform* ct : parent.GetTransform().Children()) {
            RectTransform* c = RectTransform::Of(ct->Owner());
            if (!c) continue; // not a widget: its subtree is not laid out
            c->_laidOutParent = &parent;
            c->_laidOutIndex = index++;
            c->_laidOutActive = ct->Owner()->ActiveInHierarchy();
            // Fit changes _sizeDelta, so it has to run before the child's rect is computed.
            if (c->_layoutGroup && c->_layoutGroup->FitContent()) Fit(*c, parent._rect);
            c->_rect = c->ComputeRect(parent._rect);
            c->_laidOut = true;
            LayoutChildren(*c);
        }
        parent._laidOutChildren = index;
    }

    // Resizes a FitContent group along its axis to hold its children.
    static void Fit(RectTransform& self, const Rect& parentRect) {
        const LayoutGroup& g = *self._layoutGroup;
        const int axis = g.Axis() == LayoutAxis::Vertical ? 1 : 0;
        const float preferred = g.PreferredMainSize(self, self.ComputeRect(parentRect));
        const float span = (self._anchorMax[axis] - self._anchorMin[axis]) * parentRect.Size()[axis];
        // The anchors already stretch the widget by span, so only the difference is stored: a
        // preferred size of 300 with anchors 0 to 1 in a parent of 400 gives -100, and with equal
        // anchors 300.
        self._sizeDelta[axis] = preferred - span;
    }

    static bool Changed(const RectTransform& parent) {
        int index = 0;
        for (const Transform* ct : parent.GetTransform().Children()) {
            const RectTransform* c = RectTransform::Of(ct->Owner());
            if (!c) continue;
            // Swapped siblings show here: the first one visited still carries index 1 where 0 is
            // expected.
            if (c->_laidOutParent != &parent || c->_laidOutIndex != index || c->_laidOutActive != ct->Owner()->ActiveInHierarchy())
                return true;
            ++index;
            if (Changed(*c)) return true;
        }
        // Catches a removed last child, which leaves the indices of the others intact.
        return index != parent._laidOutChildren;
    }

    static void LayoutRoot(RectTransform& root, Vec2 size) {
        root._rect = Rect{Vec2(0), size};
        root._laidOutParent = nullptr;
        root._laidOutIndex = 0;
        root._laidOutActive = root.Owner()->ActiveInHierarchy();
        root._laidOut = true;
        LayoutChildren(root);
    }
};

namespace {
Vec2 g_screenSize{1920, 1080};
std::vector<Canvas*> g_canvases;
std::uint64_t g_registrations = 0;

} // namespace

Vec2 Canvas::ScreenSize() { return g_screenSize; }
void Canvas::SetScreenSize(Vec2 pixels) {
    // At least 1 pixel, so ScaleFactor never takes the logarithm of 0.
    pixels = glm::max(pixels, Vec2(1));
    if (pixels == g_screenSize) return;
    g_screenSize = pixels;
    TouchLayout();
}

const std::vector<Canvas*>& Canvas::All() { return g_canvases; }

void Canvas::SetSortOrder(int order) {
    if (order == _sortOrder) return;
    _sortOrder = order;
    auto it = std::find(g_canvases.begin(), g_canvases.end(), this);
    // Not in the list, so only the order is stored, and OnEnabled uses it for placement.
    if (it == g_canvases.end()) return;
    g_canvases.erase(it);
    auto at = std::find_if(g_canvases.begin(), g_canvases.end(), [this](const Canvas* c) {
        // Among equal orders, the canvas enabled earlier comes first in the list.
        return c->_sortOrder > _sortOrder || (c->_sortOrder == _sortOrder && c->_registration > _registration);
    });
    g_canvases.insert(at, this);
}

void Canvas::SetScaleMode(CanvasScaleMode mode) {
    if (mode == _scaleMode) return;
    _scaleMode = mode;
    TouchLayout();
}
void Canvas::SetReferenceResolution(Vec2 units) {
    units = glm::clamp(units, Vec2(1), Vec2(100000));
    if (units == _reference) return;
    _reference = units;
    TouchLayout();
}
void Canvas::SetMatchWidthOrHeight(float match) {
    match = std::clamp(match, 0.0f, 1.0f);
    if (match == _match) return;
    _match = match;
    TouchLayout();
}
void Canvas::SetConstantScaleFactor(float factor) {
    factor = std::clamp(factor, 0.01f, 100.0f);
    if (factor == _constantScale) return;
    _constantScale = factor;
    TouchLayout();
}

float Canvas::ScaleFactor() const {
    if (_scaleMode == CanvasScaleMode::ConstantPixelSize) return _constantScale;
    const Vec2 screen = ScreenSize();
    const float logW = std::log2(screen.x / _reference.x);
    const float logH = std::log2(screen.y / _reference.y);
    // Blending logarithms lets opposite ratios cancel: with width doubled, height halved and a
    // match of 0.5 the factor is 1, where a plain average would give 1.25.
    return std::exp2(logW + (logH - logW) * _match);
}

bool Canvas::IsRoot() const {
    for (const Transform* p = GetTransform().Parent(); p; p = p->Parent())
        if (RectTransform* rt = RectTransform::Of(p->Owner()); rt && rt->OwnCanvas()) return false;
    return true;
}

namespace {
Canvas* RootOf(Canvas* c) {
    // Climbs to the top instead of stopping at the nearest canvas, since the outermost one holds
    // the layout state.
    Canvas* root = c;
    for (const Transform* p = c->GetTransform().Parent(); p; p = p->Parent())
        if (RectTransform* rt = RectTransform::Of(p->Owner()); rt && rt->OwnCanvas()) root = rt->OwnCanvas();
    return root;
}
std::uint64_t CurrentFrame() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetClock().frameCount : ~0ull;
}
} // namespace

void Canvas::RebuildLayout() {
    Canvas* root = RootOf(this);
    if (root != this) {
        root->RebuildLayout();
        return;
    }
    RectTransform* rt = GetRect();
    if (!rt) return;
    LayoutPass::LayoutRoot(*rt, Size());
    // Read after the pass, so changes signalled by the pass itself do not cause another rebuild.
    _builtEpoch = ui::detail::LayoutEpoch();
    _checkedFrame = CurrentFrame();
}

bool Canvas::StructureChanged() const {
    const RectTransform* rt = GetRect();
    return rt && LayoutPass::Changed(*rt);
}

void Canvas::EnsureLayout() {
    Canvas* root = RootOf(this);
    if (root != this) {
        root->EnsureLayout();
        return;
    }
    if (_builtEpoch != ui::detail::LayoutEpoch()) {
        RebuildLayout();
        return;
    }
    // Sibling order, re-parenting and the like are not signalled: look for
    // them once a frame (always when no engine runs).
    const std::uint64_t frame = CurrentFrame();
    // A reorder made after this frame's check is therefore seen in the next frame, unless the
    // epoch changes first.
    if (frame == _checkedFrame && frame != ~0ull) return;
    _checkedFrame = frame;
    if (StructureChanged()) RebuildLayout();
}

void Canvas::ForceUpdateCanvases() {
    for (std::size_t i = 0; i < g_canvases.size(); ++i) g_canvases[i]->EnsureLayout();
}

void Canvas::OnCreated() { ui::detail::RequireRect(*this); }

void Canvas::OnEnabled() {
    _registration = ++g_registrations;
    // The new registration is the highest, so going behind all equal orders needs no tie check.
    auto at = std::find_if(g_canvases.begin(), g_canvases.end(), [this](const Canvas* c) { return c->_sortOrder > _sortOrder; });
    g_canvases.insert(at, this);
    ui::detail::PartChanged(*this);
}

void Canvas::OnDisabled() {
    auto it = std::find(g_canvases.begin(), g_canvases.end(), this);
    if (it != g_canvases.end()) g_canvases.erase(it);
    ui::detail::PartChanged(*this);
}

} // namespace arena
