#pragma once
// A small RGBA canvas with anti-aliased shape filling from signed distance
// functions (distance in pixels, negative inside).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct V2 {
    float x = 0, y = 0;
};
inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 operator*(V2 a, float s) { return {a.x * s, a.y * s}; }
inline float Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
inline float Len(V2 a) { return std::sqrt(Dot(a, a)); }
inline V2 Rotate(V2 p, float degrees) {
    const float r = degrees * 3.14159265f / 180.0f, c = std::cos(r), s = std::sin(r);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// Straight (not premultiplied) colour, 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};
// "#RRGGBB" or "#RRGGBBAA".
Rgba Hex(const char* hex);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba Shade(Rgba c, float factor); // < 1 darker, > 1 lighter
Rgba WithAlpha(Rgba c, float a);

using Sdf = std::function<float(V2)>;

class Image {
public:
    Image(int width, int height);
    int Width() const { return _w; }
    int Height() const { return _h; }

    // Paints `colour` over the canvas where `shape` < 0, with a one-pixel soft edge.
    void Fill(const Sdf& shape, Rgba colour);
    // The shape grown by `outline` pixels in `outlineColour`, then the shape itself.
    void FillOutlined(const Sdf& shape, Rgba colour, Rgba outlineColour, float outline);
    // Per-pixel colour from a function of the pixel centre, inside `shape`.
    void Paint(const Sdf& shape, const std::function<Rgba(V2)>& colourAt);
    // Over the whole canvas.
    void PaintAll(const std::function<Rgba(V2)>& colourAt);

    Rgba At(int x, int y) const; // straight colour
    // 8-bit RGBA, straight alpha.
    std::vector<std::uint8_t> Bytes() const;
    // Throws std::runtime_error when the file cannot be written.
    void SavePng(const std::filesystem::path& file) const;

private:
    void Blend(int x, int y, Rgba c, float coverage);
    int _w, _h;
    std::vector<float> _px; // premultiplied RGBA
};

// ---- Shapes (coordinates in pixels, y down) ----
float Circle(V2 p, V2 c, float r);
// Approximate distance to an ellipse; good for edges and outlines.
float Ellipse(V2 p, V2 c, float rx, float ry);
// Box of half size `h`, corner radius `radius`, turned by `degrees` about its centre.
float Box(V2 p, V2 c, V2 h, float radius = 0, float degrees = 0);
// Capsule between a and b of radius r.
float Segment(V2 p, V2 a, V2 b, float r);
// Any simple polygon.
float Polygon(V2 p, const std::vector<V2>& v);
// Thick arc of radius `ra` and half thickness `rb` about `c`, covering
// `halfAngle` degrees either side of the direction `facing` (degrees; 0 = down,
// so facing 0 is a smile and 180 a frown), with round ends.
float Arc(V2 p, V2 c, float ra, float rb, float halfAngle, float facing = 0);
// A spiral of `turns` about c out to radius r, stroke half width w.
float Spiral(V2 p, V2 c, float r, float turns, float w);

inline float Union(float a, float b) { return std::min(a, b); }
inline float Intersect(float a, float b) { return std::max(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }
// Smooth union with blend radius k.
float SmoothUnion(float a, float b, float k);

} // namespace assetgen
