/*
 * Builds interface objects under a given parent, each helper resting on a simpler one. Panel
 * creates the object and sets its rectangle, ImageWidget and Label put a graphic on a panel, and
 * TextButton and Switch combine those into controls. Stretch and At only fill in the placement
 * that the others take.
 */
#include "content/UiBuild.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Content::Ui {

// With the anchors at opposite corners, size is added to the parent's own size, so {0, 0} matches
// it exactly.
Place Stretch() { return Place{{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}}; }

// Both anchors share one point, so size is the box's own and does not follow the parent.
Place At(arena::Vec2 anchor, arena::Vec2 position, arena::Vec2 size) { return Place{anchor, anchor, position, size, {0.5f, 0.5f}}; }

arena::GameObject* Panel(arena::GameObject* parent, const std::string& name, const Place& place, bool active) {
    arena::GameObject* go = parent->GetScene().CreateObject(name, &parent->GetTransform());
    auto* rect = go->AddComponent<arena::RectTransform>();
    rect->SetAnchors(place.anchorMin, place.anchorMax);
    rect->SetPivot(place.pivot);
    rect->SetAnchoredPosition(place.position);
    rect->SetSizeDelta(place.size);
    go->SetActive(active);
    return go;
}

arena::Image* ImageWidget(arena::GameObject* parent, const std::string& name, const Place& place, const arena::Color& color,
                          const std::string& picture) {
    arena::GameObject* go = Panel(parent, name, place);
    auto* image = go->AddComponent<arena::Image>(picture);
    image->SetColor(color);
    return image;
}

arena::Text* Label(arena::GameObject* parent, const std::string& name, const Place& place, const std::string& text,
                   float fontSize, const arena::Color& color) {
    arena::GameObject* go = Panel(parent, name, place);
    auto* label = go->AddComponent<arena::Text>(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(arena::Alignment::MiddleCenter);
    // The text takes no pointer hits, so a click on a caption reaches the graphic behind it.
    label->SetRaycastTarget(false);
    label->SetShrinkToFit(true); // a long name or a translation never spills out of its box
    return label;
}

arena::Button* TextButton(arena::GameObject* parent, const std::string& name, const Place& place, const std::string& text,
                          const arena::Color& color) {
    arena::Image* back = ImageWidget(parent, name, place, color);
    auto* button = back->Owner()->AddComponent<arena::Button>();
    button->SetTargetGraphic(back);
    // The label is stretched over the button, so -24 narrows it by 12 units on each side: a button
    // 300 wide leaves 276 for the text.
    Label(back->Owner(), "Label", Stretch(), text, 48, arena::Color{1, 1, 1, 1})->GetRect()->SetSizeDelta({-24, 0});
    return button;
}

arena::Toggle* Switch(arena::GameObject* parent, const std::string& name, const Place& place, const arena::Color& on,
                      const arena::Color& off, const arena::Color& dim) {
    arena::Image* track = ImageWidget(parent, name, place, off);
    // This part spans the left 55% of the track and the "OFF" text starts at 45%, so they overlap
    // by a tenth. On a track 200 wide that is 0 to 110 and 90 to 200.
    arena::Image* part = ImageWidget(track->Owner(), "On", Place{{0, 0}, {0.55f, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}}, on);
    part->SetRaycastTarget(false);
    Label(part->Owner(), "Text", Stretch(), "ON", 40, arena::Color{1, 1, 1, 1});
    Label(track->Owner(), "Off", Place{{0.45f, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}}, "OFF", 40, dim);
    auto* toggle = track->Owner()->AddComponent<arena::Toggle>();
    toggle->SetTargetGraphic(track);
    toggle->SetCheckmark(part);
    return toggle;
}

} // namespace Content::Ui
