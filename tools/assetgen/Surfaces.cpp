// The maps' surface textures: 256x256, seamless, mostly grey so that each
// map's material colour tints them (a brick wall keeps its map's red).
#include <array>
#include <cmath>

#include "Pictures.h"
#include "Rng.h"

namespace assetgen {

namespace {

// Side of the texture in pixels. The noise wraps over this length, and a pattern tiles only if a
// whole number of its repeats fits into it.
constexpr int kSize = 256;
constexpr float kPi = 3.14159265f;

// Value noise that repeats every `period` cells across the texture.
class TileNoise {
public:
    // Fills a square grid of period * period random values from the seed alone, so the same seed
    // and period always give the same noise. The period must be at least 1, because lookups take a
    // remainder by it.
    TileNoise(std::uint64_t seed, int period) : _period(period), _values(static_cast<std::size_t>(period * period)) {
        Rng rng(seed);
        for (float& v : _values) v = static_cast<float>(rng.Unit());
    }
    // p in texels of the 256 canvas.
    float At(V2 p) const {
        // Scales texels to grid cells. With period 16, x 40 becomes 2.5, halfway between columns 2
        // and 3.
        const float fx = p.x / kSize * static_cast<float>(_period), fy = p.y / kSize * static_cast<float>(_period);
        const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        const float tx = Smooth(fx - static_cast<float>(x0)), ty = Smooth(fy - static_cast<float>(y0));
        // In the last cell x0 + 1 equals the period and wraps to column 0, so the right edge
        // blends into the left one. The same holds from bottom to top.
        const float a = Value(x0, y0), b = Value(x0 + 1, y0), c = Value(x0, y0 + 1), d = Value(x0 + 1, y0 + 1);
        return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
    }

private:
    // Flattens the blend at both ends, 0.25 becoming about 0.16, so that no creases show along the
    // grid lines.
    static float Smooth(float t) { return t * t * (3 - 2 * t); }
    float Value(int x, int y) const {
        // The remainder of a negative number is negative in C++, so the period is added and the
        // remainder taken again. With period 4, -1 becomes 3.
        const int px = ((x % _period) + _period) % _period, py = ((y % _period) + _period) % _period;
        return _values[static_cast<std::size_t>(py * _period + px)];
    }
    int _period;
    std::vector<float> _values;
};

// Several octaves, 0..1.
float Fbm(const std::array<TileNoise, 4>& octaves, V2 p) {
    float sum = 0, weight = 0.5f, total = 0;
    for (const TileNoise& n : octaves) {
        sum += n.At(p) * weight;
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

// Each octave doubles the cell count, so all periods stay whole and every layer tiles. Base 4
// gives cells of 64, 32, 16 and 8 texels. The seeds differ so that the layers do not repeat one
// another.
std::array<TileNoise, 4> Octaves(const std::string& name, int base) {
    const std::uint64_t seed = HashName(name);
    return {TileNoise(seed, base), TileNoise(seed + 1, base * 2), TileNoise(seed + 2, base * 4), TileNoise(seed + 3, base * 8)};
}

Rgba Grey(float v) { return {v, v, v, 1}; }
Rgba Tinted(float v, float r, float g, float b) { return {v * r, v * g, v * b, 1}; }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Uses floor, not truncation, so the result is in 0..1 for negative input too: -0.25 gives 0.75.
float Fract(float v) { return v - std::floor(v); }

} // namespace

Image PaintSurface(const std::string& kind) {
    Image img(kSize, kSize);
    const auto noise = Octaves(kind, 4);
    // The changed name gives other seeds than the coarse noise. Base 16 makes cells from 16 texels
    // down to 2, so index 3 is the finest grain.
    const auto fine = Octaves(kind + "/fine", 16);
    if (kind == "Concrete") {
        // Taking 0.5 off the fine noise centres it on zero, so the grain both lightens and darkens
        // without shifting the average.
        img.PaintAll([&](V2 p) { return Grey(0.78f + 0.2f * Fbm(noise, p) + 0.06f * (fine[1].At(p) - 0.5f)); });
    } else if (kind == "Asphalt") {
        img.PaintAll([&](V2 p) {
            const float grain = fine[2].At(p), chip = fine[3].At(p) > 0.82f ? 0.12f : 0.0f;
            return Grey(0.72f + 0.14f * Fbm(noise, p) + 0.12f * grain + chip);
        });
    } else if (kind == "Sandstone") {
        img.PaintAll([&](V2 p) {
            // Six whole waves fit the height, so the bands meet at the top and bottom edges. The
            // noise bends them by up to 0.15 of a wave.
            const float strata = 0.5f + 0.5f * std::sin((p.y / kSize * 6 + 0.15f * noise[1].At(p)) * 2 * kPi);
            return Tinted(0.8f + 0.1f * strata + 0.12f * Fbm(noise, p) - 0.05f * fine[2].At(p), 1.0f, 0.98f, 0.94f);
        });
    } else if (kind == "Brick") {
        // Eight courses of four bricks, every other course shifted half a brick.
        img.PaintAll([&](V2 p) {
            const float rowH = kSize / 8.0f, brickW = kSize / 4.0f;
            const int row = static_cast<int>(p.y / rowH);
            const float x = p.x + (row % 2 ? brickW * 0.5f : 0.0f);
            // A shifted course runs past the fourth brick: x 250 becomes 282, which is column 4
            // and wraps to 0. The half bricks at both edges thus count as one brick and get the
            // same shade.
            const int col = static_cast<int>(x / brickW) % 4;
            const float inY = Fract(p.y / rowH) * rowH, inX = Fract(x / brickW) * brickW;
            const bool mortar = inY < 4 || inX < 4;
            if (mortar) return Grey(0.95f + 0.05f * fine[1].At(p));
            // The generator is seeded afresh at every pixel from the brick's row and column, so
            // all pixels of a brick agree on its shade. Factor 7 exceeds the four columns, so no
            // two bricks share a seed.
            Rng rng(HashName(kind) + static_cast<std::uint64_t>(row * 7 + col));
            const float shade = 0.7f + 0.2f * static_cast<float>(rng.Unit());
            // The 3 pixels next to the mortar on the top and left are darkened, which gives the
            // brick a bevel.
            return Grey(Clamp01(shade + 0.1f * (Fbm(fine, p) - 0.5f) - (inY < 7 || inX < 7 ? 0.06f : 0.0f)));
        });
    } else if (kind == "Grass") {
        img.PaintAll([&](V2 p) {
            const float blades = fine[3].At(V2{p.x, p.y * 0.35f});
            const float patch = Fbm(noise, p);
            return Tinted(0.7f + 0.2f * blades + 0.12f * patch, 0.95f + 0.1f * patch, 1.0f, 0.85f);
        });
    } else if (kind == "Hedge") {
        img.PaintAll([&](V2 p) {
            const float leaves = Fbm(fine, p);
            // A hard step, not a blend: noise just under 0.4 drops from about 0.81 to 0.45, which
            // reads as gaps between leaves.
            const float holes = leaves < 0.4f ? 0.55f : 1.0f;
            return Tinted(Clamp01((0.65f + 0.4f * leaves) * holes), 0.95f, 1.0f, 0.9f);
        });
    } else if (kind == "Wood") {
        // Four planks with grain along them and dark seams.
        img.PaintAll([&](V2 p) {
            const float plankW = kSize / 4.0f;
            const int plank = static_cast<int>(p.x / plankW);
            const float inX = Fract(p.x / plankW) * plankW;
            if (inX < 3) return Grey(0.45f);
            // Seeded by the plank number, so one offset holds for a whole plank. It sets both the
            // plank's brightness and the phase of its grain.
            Rng rng(HashName(kind) + static_cast<std::uint64_t>(plank));
            const float offset = static_cast<float>(rng.Unit());
            const float grain = 0.5f + 0.5f * std::sin((p.x / kSize * 40 + 3 * noise[1].At(V2{p.x, p.y * 0.2f}) + offset * 6) * 2 * kPi);
            return Grey(0.72f + 0.12f * grain + 0.12f * offset);
        });
    } else if (kind == "Metal") {
        // Brushed panels, two by two, with seams and rivets.
        img.PaintAll([&](V2 p) {
            const float half = kSize / 2.0f;
            const float inX = Fract(p.x / half) * half, inY = Fract(p.y / half) * half;
            if (inX < 2 || inY < 2) return Grey(0.5f);
            // Folding the panel onto its nearest corner lets one distance test draw four rivets,
            // each 10 pixels in from two edges.
            const float rx = std::min(inX, half - inX), ry = std::min(inY, half - inY);
            if (std::hypot(rx - 10, ry - 10) < 3.5f) return Grey(0.98f);
            const float brushed = fine[3].At(V2{p.x * 0.05f, p.y});
            return Grey(0.78f + 0.1f * brushed + 0.08f * Fbm(noise, p));
        });
    } else if (kind == "Water") {
        img.PaintAll([&](V2 p) {
            // Both angles make one full turn across the texture and are multiplied only by whole
            // numbers below, so the waves join at the edges.
            const float u = p.x / kSize * 2 * kPi, v = p.y / kSize * 2 * kPi;
            const float w = std::sin(3 * u + 2 * std::sin(2 * v)) + std::sin(4 * v + 2 * std::sin(3 * u)) + std::sin(2 * u - 5 * v);
            // The sum of three sines, -3..3, is mapped to 0..1. The sixth power keeps only the
            // crests bright: a sum of 3 gives 1, but 0 gives just 0.016.
            const float glint = std::pow(Clamp01(w / 3.0f * 0.5f + 0.5f), 6.0f);
            return Tinted(0.8f + 0.08f * Fbm(noise, p) + 0.35f * glint, 0.92f, 1.0f, 1.0f);
        });
    } else if (kind == "Wallpaper") {
        // Thin vertical stripes with a faint diamond between them, a little stained.
        img.PaintAll([&](V2 p) {
            const float stripe = Fract(p.x / 32.0f);
            const float line = stripe < 0.08f ? -0.08f : 0.0f;
            const V2 cell{Fract(p.x / 32.0f) - 0.5f, Fract(p.y / 48.0f) - 0.5f};
            const float diamond = std::abs(cell.x) * 1.5f + std::abs(cell.y) < 0.22f ? -0.05f : 0.0f;
            const float stain = Fbm(noise, p) > 0.68f ? -0.07f : 0.0f;
            return Grey(0.92f + line + diamond + stain + 0.04f * fine[2].At(p));
        });
    } else if (kind == "Carpet") {
        img.PaintAll([&](V2 p) {
            // The weights add up to 1, so the fibre stays in 0..1 and the brightest carpet reaches
            // exactly 1.
            const float fibre = fine[3].At(p) * 0.6f + fine[2].At(p) * 0.4f;
            return Grey(0.72f + 0.16f * fibre + 0.12f * Fbm(noise, p));
        });
    } else if (kind == "CeilingTiles") {
        // Two by two tiles in a dark grid, pitted.
        img.PaintAll([&](V2 p) {
            const float tile = kSize / 2.0f;
            const float inX = Fract(p.x / tile) * tile, inY = Fract(p.y / tile) * tile;
            if (inX < 4 || inY < 4) return Grey(0.55f);
            const float pit = fine[3].At(p) > 0.8f ? -0.12f : 0.0f;
            return Grey(0.9f + pit + 0.06f * Fbm(noise, p));
        });
    } else {
        // An unknown kind gives plain white, which leaves a tint multiplied onto it unchanged.
        img.PaintAll([](V2) { return Grey(1); });
    }
    return img;
}

} // namespace assetgen
