#pragma once
// Small helpers that build interface widgets in code (the game's screens are
// built by code, not loaded from a scene file).
#include <string>

#include "platform/base/Math.h"

namespace arena {
class GameObject;
class Button;
class Image;
class Text;
class Toggle;
} // namespace arena

namespace Content::Ui {

// Placement of a widget inside its parent: anchors (0..1), pivot, anchored
// position and size in canvas units.
struct Place {
    arena::Vec2 anchorMin{0.5f, 0.5f};
    arena::Vec2 anchorMax{0.5f, 0.5f};
    arena::Vec2 position{0, 0};
    arena::Vec2 size{100, 100};
    arena::Vec2 pivot{0.5f, 0.5f};
};
// Fills the parent.
Place Stretch();
// A fixed-size box anchored at a point of the parent (0..1 each axis).
Place At(arena::Vec2 anchor, arena::Vec2 position, arena::Vec2 size);

arena::GameObject* Panel(arena::GameObject* parent, const std::string& name, const Place& place, bool active = true);
arena::Image* ImageWidget(arena::GameObject* parent, const std::string& name, const Place& place, const arena::Color& color,
                          const std::string& picture = {});
arena::Text* Label(arena::GameObject* parent, const std::string& name, const Place& place, const std::string& text,
                   float fontSize, const arena::Color& color);

// A labelled push button on a coloured back.
arena::Button* TextButton(arena::GameObject* parent, const std::string& name, const Place& place, const std::string& text,
                          const arena::Color& color);

// An on/off switch: a track (`off` colour) with an "ON" part (`on` colour)
// that shows the state, and "OFF" in the `dim` colour beside it.
arena::Toggle* Switch(arena::GameObject* parent, const std::string& name, const Place& place, const arena::Color& on,
                      const arena::Color& off, const arena::Color& dim);

} // namespace Content::Ui
