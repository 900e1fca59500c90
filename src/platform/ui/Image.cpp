/*
 * Turns a fill setting into a polygon: BuildShape first chooses the points in 0..1 picture
 * coordinates, then maps them into the given rect in one final loop. Full and Simple images share
 * the plain quad, strips are cut-down quads, and the radial case builds a fan with BorderPoint and
 * StartAngle.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace arena {

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

namespace {

// Point where a ray from the picture's centre at `degrees` (counter-clockwise
// from +X) leaves the unit square, in picture coordinates.
Vec2 BorderPoint(float degrees) {
    const float r = glm::radians(degrees);
    const Vec2 d(std::cos(r), std::sin(r));
    // Distances along the ray to the vertical and horizontal sides; the nearer one wins. A
    // near-zero component gets a huge distance instead of a division by zero. At 45 degrees both
    // are about 0.707, giving the corner (1, 1).
    const float tx = std::abs(d.x) > 1e-6f ? 0.5f / std::abs(d.x) : 1e9f;
    const float ty = std::abs(d.y) > 1e-6f ? 0.5f / std::abs(d.y) : 1e9f;
    return Vec2(0.5f) + d * std::min(tx, ty);
}

float StartAngle(FillOrigin o) {
    switch (o) {
    case FillOrigin::Bottom: return -90;
    case FillOrigin::Right: return 0;
    case FillOrigin::Top: return 90;
    case FillOrigin::Left: return 180;
    }
    return -90;
}

void SetQuad(ImageShape& s, Vec2 uvMin, Vec2 uvMax) {
    s.count = 4;
    s.uvs[0] = uvMin;
    s.uvs[1] = Vec2(uvMax.x, uvMin.y);
    s.uvs[2] = uvMax;
    s.uvs[3] = Vec2(uvMin.x, uvMax.y);
}

} // namespace

ImageShape Image::BuildShape(const Rect& rect) const {
    ImageShape s;
    const float a = _fillAmount;
    if (_type == ImageType::Simple || a >= 1) {
        SetQuad(s, Vec2(0), Vec2(1));
    } else if (a <= 0) {
        s.count = 0;
    } else if (_fillMethod == FillMethod::Horizontal) {
        if (_fillOrigin == FillOrigin::Right) SetQuad(s, Vec2(1 - a, 0), Vec2(1));
        else SetQuad(s, Vec2(0), Vec2(a, 1));
    } else if (_fillMethod == FillMethod::Vertical) {
        if (_fillOrigin == FillOrigin::Top) SetQuad(s, Vec2(0, 1 - a), Vec2(1));
        else SetQuad(s, Vec2(0), Vec2(1, a));
    } else {
        // A fan from the centre: the start border point, the corners swept
        // over, the end border point.
        s.fan = true;
        const float start = StartAngle(_fillOrigin);
        const float dir = _clockwise ? -1.0f : 1.0f;
        const float sweep = a * 360.0f;
        struct Corner {
            float along;
            Vec2 uv;
        } corners[4] = {{45, Vec2(1, 1)}, {135, Vec2(0, 1)}, {225, Vec2(0, 0)}, {315, Vec2(1, 0)}};
        // Rewrites each corner's angle as the distance from the start in fill direction, 0 to 360.
        // From Bottom (-90) clockwise, the corner at 225 becomes -315, then 45, so it is passed
        // first.
        for (Corner& c : corners) {
            float rel = std::fmod((c.along - start) * dir, 360.0f);
            if (rel < 0) rel += 360.0f;
            c.along = rel;
        }
        std::sort(std::begin(corners), std::end(corners), [](const Corner& x, const Corner& y) { return x.along < y.along; });
        s.uvs[s.count++] = Vec2(0.5f);
        s.uvs[s.count++] = BorderPoint(start);
        // Strict bounds leave a corner lying exactly at the sweep's end to the closing
        // BorderPoint, avoiding a duplicate. A quarter fill clockwise from Bottom gives centre,
        // (0.5, 0), (0, 0), (0, 0.5). With all four corners the count reaches 7, which is
        // kMaxPoints.
        for (const Corner& c : corners)
            if (c.along > 0 && c.along < sweep) s.uvs[s.count++] = c.uv;
        s.uvs[s.count++] = BorderPoint(start + dir * sweep);
    }
    for (int i = 0; i < s.count; ++i) s.points[i] = rect.min + rect.Size() * s.uvs[i];
    return s;
}

} // namespace arena
