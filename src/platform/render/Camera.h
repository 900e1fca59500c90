#pragma once
// A point of view the RenderSystem draws from. Cameras draw in order of
// Depth (lowest first) into the same target; a later camera that clears only
// depth draws over the earlier picture (the first-person arms).
#include <cstdint>

#include "platform/base/Math.h"
#include "platform/render/RenderList.h"

namespace arena {

enum class CameraClear : std::uint8_t {
    Color,     // colour and depth
    DepthOnly, // keeps the picture of earlier cameras
    Nothing,
};

class Camera : public RenderComponent {
public:
    // Vertical field of view, degrees, 1 to 179.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    // Clip planes, metres: 0 < near < far.
    float Near() const { return _near; }
    float Far() const { return _far; }
    void SetClipPlanes(float nearPlane, float farPlane);
    // Colour the target is cleared to (the sky).
    const Color& ClearColor() const { return _clearColor; }
    void SetClearColor(const Color& c) { _clearColor = c; }
    CameraClear Clear() const { return _clear; }
    void SetClear(CameraClear c) { _clear = c; }
    // Draw order among cameras; lower first.
    int Depth() const { return _depth; }
    void SetDepth(int depth) { _depth = depth; }
    // Bit i set: objects on layer i are drawn. All layers by default.
    std::uint32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(std::uint32_t mask) { _cullingMask = mask; }

    // The first enabled camera tagged "MainCamera" of the current engine's
    // scene, in the order cameras were enabled; nullptr when there is none.
    static Camera* Main();

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    // A world point in viewport space: x and y from 0 (left, bottom) to 1
    // (right, top), z the distance in front of the camera (negative behind).
    Vec3 WorldToViewportPoint(const Vec3& world, float aspect) const;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    float _fieldOfView = 60;
    float _near = 0.1f;
    float _far = 500;
    Color _clearColor{0.55f, 0.7f, 0.9f, 1};
    CameraClear _clear = CameraClear::Color;
    int _depth = 0;
    std::uint32_t _cullingMask = 0xFFFFFFFFu;
};

} // namespace arena
