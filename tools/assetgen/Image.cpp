/*
 * Rasterises distance functions into a float RGBA canvas and writes it out as a PNG. The fills all
 * end in Paint, which turns distance into edge coverage and hands each touched pixel to Blend. The
 * canvas holds colour premultiplied by alpha; At divides it out again, and Bytes relies on that
 * for its 8-bit output. The shape functions below return roughly pixel distances, negative inside,
 * so they can be combined by taking a minimum.
 */
#include "Image.h"

#include <stb_image_write.h>

#include <stdexcept>

namespace assetgen {

// Reads up to four digit pairs. Missing pairs keep their defaults, so six digits give an opaque
// colour; std::stoul throws if a pair doesn't start with a number.
Rgba Hex(const char* hex) {
    if (*hex == '#') ++hex;
    unsigned v[4] = {0, 0, 0, 255};
    for (int i = 0; i < 4 && hex[0] && hex[1]; ++i, hex += 2) v[i] = unsigned(std::stoul(std::string(hex, 2), nullptr, 16));
    return {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
}
Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Up to 1 this darkens; above 1 it moves towards white by the excess, so 1.2 goes a fifth of the
// way and 2 or more is white.
Rgba Shade(Rgba c, float f) {
    if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
    const float t = std::min(1.0f, f - 1);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}
Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

Image::Image(int width, int height) : _w(width), _h(height), _px(std::size_t(width) * height * 4, 0.0f) {}

// Source-over on premultiplied values: half-covered white on an empty pixel stores 0.5 in all four
// channels, which At reads back as white with alpha 0.5. Callers must keep x and y inside the
// canvas.
void Image::Blend(int x, int y, Rgba c, float coverage) {
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    float* p = &_px[(std::size_t(y) * _w + x) * 4];
    p[0] = c.r * a + p[0] * (1 - a);
    p[1] = c.g * a + p[1] * (1 - a);
    p[2] = c.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
}

void Image::Paint(const Sdf& shape, const std::function<Rgba(V2)>& colourAt) {
    // Tiles whose centre is far outside the shape are skipped. The shapes'
    // distances are near enough to true distances for a margin of half a tile.
    constexpr int kTile = 8;
    // Half a tile's diagonal is about 5.66, so the limit is about 9.5 pixels. A shape function
    // that overstates distance by more than this slack would lose whole tiles.
    const float skip = kTile * 0.7072f * 1.5f + 1.0f;
    for (int ty = 0; ty < _h; ty += kTile)
        for (int tx = 0; tx < _w; tx += kTile) {
            if (shape({tx + kTile * 0.5f, ty + kTile * 0.5f}) > skip) continue;
            for (int y = ty; y < std::min(_h, ty + kTile); ++y)
                for (int x = tx; x < std::min(_w, tx + kTile); ++x) {
                    const V2 p{x + 0.5f, y + 0.5f};
                    // A one-pixel ramp smooths the edge: distance -0.5 gives full coverage, 0
                    // gives half and 0.5 none.
                    const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
                    if (coverage > 0) Blend(x, y, colourAt(p), coverage);
                }
        }
}

void Image::PaintAll(const std::function<Rgba(V2)>& colourAt) {
    Paint([](V2) { return -1.0f; }, colourAt);
}

void Image::Fill(const Sdf& shape, Rgba colour) {
    Paint(shape, [&](V2) { return colour; });
}

// The grown shape goes down first and the fill covers its middle, so a translucent fill would let
// the outline colour show through.
void Image::FillOutlined(const Sdf& shape, Rgba colour, Rgba outlineColour, float outline) {
    if (outline > 0) Fill([&](V2 p) { return shape(p) - outline; }, outlineColour);
    Fill(shape, colour);
}

Rgba Image::At(int x, int y) const {
    const float* p = &_px[(std::size_t(y) * _w + x) * 4];
    if (p[3] <= 0) return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

std::vector<std::uint8_t> Image::Bytes() const {
    std::vector<std::uint8_t> out(std::size_t(_w) * _h * 4);
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x) {
            const Rgba c = At(x, y);
            std::uint8_t* o = &out[(std::size_t(y) * _w + x) * 4];
            const float v[4] = {c.r, c.g, c.b, c.a};
            for (int i = 0; i < 4; ++i) o[i] = std::uint8_t(std::lround(std::clamp(v[i], 0.0f, 1.0f) * 255.0f));
            if (o[3] == 0) o[0] = o[1] = o[2] = 0; // keeps transparent areas compressible
        }
    return out;
}

void Image::SavePng(const std::filesystem::path& file) const {
    const auto bytes = Bytes();
    stbi_write_png_compression_level = 9;
    if (!stbi_write_png(file.string().c_str(), _w, _h, 4, bytes.data(), _w * 4))
        throw std::runtime_error("cannot write " + file.string());
}

// ---- Shapes ----

float Circle(V2 p, V2 c, float r) { return Len(p - c) - r; }

// An approximation, exact on the axes: with radii 20 and 10, a point 40 to the right gives 2 * 1 /
// 0.1 = 20. At the centre k1 is zero, hence the early return.
float Ellipse(V2 p, V2 c, float rx, float ry) {
    const V2 q = p - c;
    const float k0 = Len({q.x / rx, q.y / ry});
    const float k1 = Len({q.x / (rx * rx), q.y / (ry * ry)});
    if (k1 < 1e-6f) return -std::min(rx, ry);
    return k0 * (k0 - 1.0f) / k1;
}

// Turns the point instead of the box. The half size h includes the rounded corners, so a radius
// doesn't enlarge it.
float Box(V2 p, V2 c, V2 h, float radius, float degrees) {
    V2 q = Rotate(p - c, -degrees);
    q = {std::abs(q.x) - h.x + radius, std::abs(q.y) - h.y + radius};
    const V2 m{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Len(m) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(V2 p, V2 a, V2 b, float r) {
    const V2 pa = p - a, ba = b - a;
    const float h = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return Len(pa - ba * h) - r;
}

// Keeps the smallest squared edge distance and flips the sign at each edge crossed, so either
// winding works. Needs at least one point; the last joins the first by itself.
float Polygon(V2 p, const std::vector<V2>& v) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, i++) {
        const V2 e = v[j] - v[i], w = p - v[i];
        const float h = std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-6f), 0.0f, 1.0f);
        const V2 b = w - e * h;
        d = std::min(d, Dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float Arc(V2 p, V2 c, float ra, float rb, float halfAngle, float facing) {
    // In the arc's own frame the opening faces +y (down on the canvas).
    V2 q = Rotate(p - c, -facing);
    q.x = std::abs(q.x);
    const float a = halfAngle * 3.14159265f / 180.0f;
    const V2 sc{std::sin(a), std::cos(a)};
    // Past halfAngle from the +y axis the nearest point is the stroke's end, which gives round
    // caps; within it, the ring. Mirroring x lets one end serve for both.
    if (sc.y * q.x > sc.x * q.y) return Len(q - sc * ra) - rb;
    return std::abs(Len(q) - ra) - rb;
}

float Spiral(V2 p, V2 c, float r, float turns, float w) {
    const V2 q = p - c;
    const float rho = Len(q);
    if (rho > r + w) return rho - r;
    const float pitch = r / turns; // radius gained per turn
    float theta = std::atan2(q.y, q.x);
    if (theta < 0) theta += 6.2831853f;
    const float base = pitch * theta / 6.2831853f;
    const float k = std::round((rho - base) / pitch);
    float best = 1e9f;
    // Checks the nearest winding and its neighbours, leaving out those beyond r. With r 30 and 3
    // turns, a point 17 straight below the centre has windings at 2.5, 12.5 and 22.5, so the
    // distance is 4.5 before w.
    for (float kk = std::max(0.0f, k - 1); kk <= k + 1; kk += 1) {
        const float rr = base + kk * pitch;
        if (rr > r) continue;
        best = std::min(best, std::abs(rho - rr));
    }
    return best - w;
}

// Equals the plain minimum once a and b differ by k or more. Where they are equal it is k / 4
// lower, which fills the crease; k must be above zero.
float SmoothUnion(float a, float b, float k) {
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1 - h);
}

} // namespace assetgen
