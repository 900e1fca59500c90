#pragma once
// The sun: light travelling along its object's forward (+Z) axis. The
// RenderSystem uses the first enabled one of the scene.
#include "platform/base/Math.h"
#include "platform/render/RenderList.h"

namespace arena {

class DirectionalLight : public RenderComponent {
public:
    const Color& LightColor() const { return _color; }
    void SetLightColor(const Color& c) { _color = c; }
    // Multiplies the colour; 0 to 8.
    float Intensity() const { return _intensity; }
    void SetIntensity(float i) { _intensity = i < 0 ? 0 : (i > 8 ? 8 : i); }
    // Unit vector the light travels along (world space).
    Vec3 Direction() const;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    Color _color{1, 0.96f, 0.9f, 1};
    float _intensity = 1;
};

} // namespace arena
