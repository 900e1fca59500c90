/*
 * Builds view and projection matrices from the object's transform and the lens settings, and
 * projects world points through both. Enabled cameras sit in the shared registry, which the main
 * camera lookup searches.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace arena {

void Camera::SetFieldOfView(float degrees) { _fieldOfView = std::clamp(degrees, 1.0f, 179.0f); }

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // Near is settled first because far is clamped against it: planes (0, 0) become 0.0001 and
    // 0.0001001, keeping the depth range above zero.
    _near = std::max(nearPlane, 1e-4f);
    _far = std::max(farPlane, _near * 1.001f);
}

Camera* Camera::Main() {
    Engine* engine = Engine::TryCurrent();
    const Scene* scene = engine ? &engine->GetScene() : nullptr;
    for (Camera* c : RenderRegistry::Get().cameras.Items())
        if ((!scene || &c->GetScene() == scene) && c->Owner()->CompareTag("MainCamera")) return c;
    return nullptr;
}

Mat4 Camera::ViewMatrix() const {
    // The world is +Z forward; GL looks down -Z: flip Z after the inverse.
    const Transform& t = GetTransform();
    // Scale is left out, so a scaled object does not distort the view.
    const Mat4 world = glm::translate(Mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(_fieldOfView), std::max(aspect, 1e-4f), _near, _far);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world, float aspect) const {
    const Vec4 view = ViewMatrix() * Vec4(world, 1);
    const Vec4 clip = ProjectionMatrix(aspect) * view;
    // Clip w is the distance ahead; behind the camera it is negative and mirrors x and y, so check
    // z's sign first.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    return Vec3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z);
}

void Camera::OnEnabled() { RenderRegistry::Get().cameras.Add(this); }
void Camera::OnDisabled() { RenderRegistry::Get().cameras.Remove(this); }

} // namespace arena
