/*
 * Keeps the light in the shared render registry while enabled and takes its direction from the
 * object's transform.
 */
#include "platform/render/DirectionalLight.h"

#include "platform/core/GameObject.h"

namespace arena {

Vec3 DirectionalLight::Direction() const { return glm::normalize(GetTransform().Forward()); }

void DirectionalLight::OnEnabled() { RenderRegistry::Get().lights.Add(this); }
void DirectionalLight::OnDisabled() { RenderRegistry::Get().lights.Remove(this); }

} // namespace arena
