#include <stb_perlin.h>

#include <cmath>

#include "Pictures.h"
#include "Rng.h"

namespace assetgen {

namespace {
const Rgba kInk = Hex("#141414");

// Fine cloth grain: a little brightness noise per pixel.
Rgba Grain(Rgba c, V2 p, std::uint64_t seed) {
    Rng r(seed ^ (std::uint64_t(int(p.x)) * 73856093u) ^ (std::uint64_t(int(p.y)) * 19349663u));
    return Shade(c, 1.0f + r.Signed() * 0.05f);
}

// Colour of a skin's pattern at p (64x64 texture space).
Rgba SkinAt(const std::string& name, V2 p) {
    const bool top = p.y < 36;
    const std::uint64_t seed = HashName(name);
    if (name == "Camo") {
        const float n = stb_perlin_noise3(p.x / 14.0f, p.y / 14.0f, 0.5f, 0, 0, 0) +
                        0.5f * stb_perlin_noise3(p.x / 6.0f, p.y / 6.0f, 2.5f, 0, 0, 0);
        const Rgba c = n < -0.25f ? Hex("#3B4A2A") : n < 0.05f ? Hex("#5E6B3A") : n < 0.3f ? Hex("#8A8454") : Hex("#2E2A22");
        return Grain(top ? c : Shade(c, 0.9f), p, seed);
    }
    if (name == "Hazmat") {
        const Rgba suit = Hex("#F5D000");
        if (std::abs(p.y - 36) < 2.5f) return Hex("#1F1F1F");           // belt tape
        if (top && std::abs(p.x - 32) < 1.5f) return Hex("#A08800");   // zip
        if (!top && std::fmod(p.y, 14.0f) < 2.0f) return Hex("#C9AB00"); // folds
        return Grain(suit, p, seed);
    }
    if (name == "Tracksuit") {
        const Rgba base = Hex("#1D4ED8");
        const float sx = std::fmod(p.x, 32.0f);
        if ((sx > 2 && sx < 5) || (sx > 7 && sx < 10)) return Hex("#F8FAFC"); // two stripes down each side
        if (top && p.y < 4) return Hex("#0F2A7A");                              // collar
        return Grain(base, p, seed);
    }
    if (name == "Hoodie") {
        if (top) {
            const Rgba hood = Hex("#B91C1C");
            if (p.y > 22 && p.y < 32 && std::abs(p.x - 32) < 12) return Shade(hood, 0.8f); // pocket
            if (p.y < 12 && (std::abs(p.x - 28) < 0.8f || std::abs(p.x - 36) < 0.8f)) return Hex("#F1F5F9"); // strings
            return Grain(hood, p, seed);
        }
        const Rgba jeans = Hex("#2B4C7E");
        return Grain(std::fmod(p.x + p.y, 3.0f) < 1.0f ? Shade(jeans, 1.1f) : jeans, p, seed); // denim twill
    }
    if (name == "Firefighter") {
        const Rgba coat = Hex("#B08D57");
        for (float band : {14.0f, 28.0f, 52.0f}) { // reflective bands, yellow edged with silver
            if (std::abs(p.y - band) < 1.5f) return Hex("#E6FF3A");
            if (std::abs(p.y - band) < 3.0f) return Hex("#C0C0C0");
        }
        return Grain(top ? coat : Shade(coat, 0.85f), p, seed);
    }
    // Any other name: a plain shirt and jeans in colours from the name.
    Rng r(seed);
    const Rgba shirt{r.Range(0.2f, 0.95f), r.Range(0.2f, 0.95f), r.Range(0.2f, 0.95f), 1};
    return Grain(top ? shirt : Hex("#2B4C7E"), p, seed);
}
} // namespace

Image PaintSkin(const std::string& name) {
    Image img(64, 64);
    img.PaintAll([&](V2 p) { return SkinAt(name, p); });
    return img;
}

Image PaintSkinReward(const std::string& name) {
    Image img(128, 128);
    const std::vector<V2> shirt = {{40, 14}, {52, 20}, {76, 20}, {88, 14}, {120, 36}, {108, 58}, {96, 52},
                                   {96, 116}, {32, 116}, {32, 52}, {20, 58}, {8, 36}};
    auto shape = [&](V2 p) { return Polygon(p, shirt) - 2; };
    img.Fill([&](V2 p) { return shape(p) - 5; }, kInk);
    // Sample the top of the texture, scaled up two times.
    img.Paint(shape, [&](V2 p) { return SkinAt(name, {std::fmod(p.x / 2.0f, 64.0f), std::fmod(p.y / 4.0f, 36.0f)}); });
    img.Fill([](V2 p) { return Arc(p, {64, 14}, 13, 3, 70); }, kInk);
    return img;
}

} // namespace assetgen
