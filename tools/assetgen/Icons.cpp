/*
 * Composes badges, rank icons, coins and touch stick parts by painting shapes back to front, so
 * the order of the calls decides what covers what. The app icon, coin and stick parts derive their
 * lengths from the requested size, while the side, rank and pile pictures use fixed pixel
 * coordinates and would not follow a change of canvas size. The app icon and the Nextbot badge
 * start from the same face design and override its skin and size, so both show the same character.
 * The coin pile reuses the single coin.
 */
#include <cmath>

#include "Faces.h"
#include "Pictures.h"
#include "Rng.h"

namespace assetgen {

namespace {
const Rgba kInk = Hex("#141414");

// Radii are fractions of the half size. At 256 the ring ends at radius 110 and its outline adds 9,
// which still fits inside 128. The inner disc then covers the ring up to radius 95, leaving a band
// of about 15 pixels.
Image Badge(int size, Rgba inner, Rgba ring) {
    Image img(size, size);
    const float h = size * 0.5f;
    img.FillOutlined([=](V2 p) { return Circle(p, {h, h}, h * 0.86f); }, ring, kInk, size * 0.035f);
    img.Paint([=](V2 p) { return Circle(p, {h, h}, h * 0.74f); }, [=](V2 p) { return Mix(Shade(inner, 1.2f), Shade(inner, 0.8f), p.y / float(size)); });
    return img;
}

struct Metal {
    Rgba base, light;
};
// Tiers count from 0, and any value outside 0..2 gets the last metal.
Metal TierMetal(int tier) {
    switch (tier) {
    case 0: return {Hex("#A0522D"), Hex("#E0A070")}; // bronze
    case 1: return {Hex("#8D99AE"), Hex("#EDF2F4")}; // silver
    case 2: return {Hex("#D4A017"), Hex("#FFE66D")}; // gold
    default: return {Hex("#4CC9F0"), Hex("#E0FBFC")}; // crystal
    }
}
} // namespace

Image PaintAppIcon(int size) {
    // Full bleed, so that a home screen may cut it to any shape: the face
    // keeps inside the middle 80 %.
    Image img(size, size);
    const float s = float(size);
    // The glow is centred a little above the middle. Distance is divided by the size, so the
    // gradient looks the same at any size, and even the far corners reach only about 0.77 of the
    // way to the dark red.
    img.PaintAll([=](V2 p) { return Mix(Hex("#E85D04"), Hex("#6A040F"), Len(p - V2{s * 0.5f, s * 0.42f}) / s); });
    FaceDesign d = DesignFor("Grinface");
    d.skin = Hex("#FFD23F");
    d.size = 0.9f;
    const Image face = PaintFace(d, size);
    // A constant -1 lies inside everywhere, so the whole canvas is painted. The face has the same
    // size as the icon, so truncating a pixel centre, 10.5 to 10, copies it pixel for pixel.
    img.Paint([](V2) { return -1.0f; }, [&](V2 p) { return face.At(int(p.x), int(p.y)); });
    return img;
}

Image PaintSideIcon(const std::string& side) {
    if (side == "Nextbot") {
        Image img = Badge(256, Hex("#6A040F"), Hex("#E85D04"));
        FaceDesign d = DesignFor("Grinface");
        d.skin = Hex("#FFD23F");
        d.size = 0.7f;
        Image face = PaintFace(d, 256);
        img.Paint([](V2) { return -1.0f; }, [&](V2 p) { return face.At(int(p.x), int(p.y)); });
        return img;
    }
    if (side == "Human") {
        Image img = Badge(256, Hex("#023E8A"), Hex("#48CAE4"));
        const Rgba body = Hex("#F1FAEE");
        const float w = 6;
        // A runner: head, torso, limbs as capsules, holding a rifle.
        img.FillOutlined([](V2 p) { return Circle(p, {140, 62}, 17); }, body, kInk, w);
        // Neighbouring capsules share an end point, which closes the joints at hip, knee and
        // elbow. They form one distance so that no ink line crosses the body where limbs meet.
        auto limbs = [](V2 p) {
            float s = Segment(p, {132, 84}, {118, 140}, 15);                         // torso
            s = Union(s, Segment(p, {118, 140}, {92, 170}, 10));                     // back thigh
            s = Union(s, Segment(p, {92, 170}, {78, 200}, 9));                       // back shin
            s = Union(s, Segment(p, {118, 140}, {148, 168}, 10));                    // front thigh
            s = Union(s, Segment(p, {148, 168}, {146, 204}, 9));                     // front shin
            s = Union(s, Segment(p, {130, 92}, {162, 112}, 8));                      // arm
            s = Union(s, Segment(p, {162, 112}, {186, 100}, 7));                     // forearm
            return s;
        };
        img.FillOutlined(limbs, body, kInk, w);
        // Painted last so that the rifle lies over the hand. Both boxes turn by the same angle to
        // keep the grip square to the barrel.
        img.FillOutlined([](V2 p) { return Union(Box(p, {178, 96}, {36, 6}, 2, -18), Box(p, {170, 108}, {5, 10}, 2, -18)); }, Hex("#343A40"), kInk, 4);
        return img;
    }
    return Badge(256, Hex("#495057"), Hex("#ADB5BD"));
}

Image PaintRankIcon(const std::string& side, int step, int steps) {
    Image img(128, 128);
    const int tiers = 4;
    // Spreads the ranks evenly over the four metals, rounding down. With 12 steps, step 4 gives 4
    // * 4 / 12 = 1, silver. No steps at all gives bronze instead of a division by zero.
    const int tier = std::min(tiers - 1, steps > 0 ? step * tiers / std::max(1, steps) : 0);
    const Metal m = TierMetal(tier);
    const bool human = side == "Human";
    Sdf shape;
    if (human) { // a shield
        shape = [](V2 p) {
            return Polygon(p, {{64, 8}, {114, 24}, {108, 78}, {64, 120}, {20, 78}, {14, 24}}) - 4;
        };
    } else { // a spiky hexagon
        shape = [](V2 p) {
            std::vector<V2> v;
            for (int i = 0; i < 12; ++i) {
                // Starts a quarter turn back so that the first point faces up. Even points lie at
                // radius 58 and odd ones at 44, which makes six spikes.
                const float a = 3.14159f * 2 * i / 12 - 3.14159f / 2;
                const float r = (i & 1) ? 44.0f : 58.0f;
                v.push_back({64 + std::cos(a) * r, 66 + std::sin(a) * r});
            }
            return Polygon(p, v) - 2;
        };
    }
    img.FillOutlined(shape, m.base, kInk, 5);
    // Adding 7 to the distance shrinks the shape by 7 pixels, so a rim of plain base metal stays
    // visible around the gradient.
    img.Paint([&](V2 p) { return shape(p) + 7; }, [&](V2 p) { return Mix(m.light, m.base, std::clamp((p.y - 10) / 110.0f, 0.0f, 1.0f)); });
    // Chevrons count up within a tier; the top rank also gets a star.
    const int chevrons = 1 + step % 3;
    const Rgba mark = human ? Hex("#1D3557") : Hex("#3C096C");
    for (int i = 0; i < chevrons; ++i) {
        const float y = 86 - i * 17.0f;
        img.Fill([=](V2 p) { return Union(Segment(p, {40, y - 12}, {64, y}, 5), Segment(p, {64, y}, {88, y - 12}, 5)); }, mark);
    }
    // The whole crystal tier carries the star. The first test matters when there are fewer than
    // four steps: with 3 steps the last rank is only gold, as 2 * 4 / 3 = 2.
    if (step == steps - 1 || tier == tiers - 1) {
        std::vector<V2> star;
        for (int i = 0; i < 10; ++i) {
            const float a = 3.14159f * 2 * i / 10 - 3.14159f / 2;
            const float r = (i & 1) ? 6.0f : 14.0f;
            star.push_back({64 + std::cos(a) * r, 30 + std::sin(a) * r});
        }
        img.FillOutlined([=](V2 p) { return Polygon(p, star); }, Hex("#FFF3B0"), kInk, 2);
    }
    return img;
}

Image PaintCoin(int size) {
    Image img(size, size);
    const float h = size * 0.5f, r = size * 0.44f;
    img.FillOutlined([=](V2 p) { return Circle(p, {h, h}, r); }, Hex("#E9A800"), kInk, size * 0.04f);
    img.Fill([=](V2 p) { return Circle(p, {h, h}, r * 0.78f); }, Hex("#FFD23F"));
    img.Fill([=](V2 p) { return std::abs(Circle(p, {h, h}, r * 0.78f)) - size * 0.012f; }, Hex("#B07800"));
    // A star stamped on the face.
    std::vector<V2> star;
    for (int i = 0; i < 10; ++i) {
        const float a = 3.14159f * 2 * i / 10 - 3.14159f / 2;
        const float rr = (i & 1) ? r * 0.22f : r * 0.5f;
        star.push_back({h + std::cos(a) * rr, h + std::sin(a) * rr});
    }
    img.Fill([=](V2 p) { return Polygon(p, star); }, Hex("#E9A800"));
    img.Fill([=](V2 p) { return Segment(p, {h - r * 0.45f, h - r * 0.2f}, {h - r * 0.2f, h - r * 0.55f}, size * 0.025f); }, Hex("#FFF6CC"));
    return img;
}

Image PaintCoinPile() {
    Image img(128, 128);
    const Rgba edge = Hex("#B07800"), top = Hex("#FFD23F");
    auto coinAt = [&](float x, float y, float rx) {
        const float ry = rx * 0.45f;
        // The box bridges the 6 pixels between the top face and the lowered ellipse, giving the
        // coin straight sides.
        img.FillOutlined([=](V2 p) { return Union(Ellipse(p, {x, y + 6}, rx, ry), Box(p, {x, y + 3}, {rx, 3})); }, edge, kInk, 3);
        img.Fill([=](V2 p) { return Ellipse(p, {x, y}, rx, ry); }, top);
        img.Fill([=](V2 p) { return std::abs(Ellipse(p, {x, y}, rx * 0.7f, ry * 0.7f)) - 1.2f; }, edge);
    };
    // Each stack is painted from the bottom up, so a higher coin hides all but the edge of the one
    // below. The short stack comes last and stands in front.
    for (int i = 0; i < 4; ++i) coinAt(40, 104 - i * 9.0f, 26);
    for (int i = 0; i < 6; ++i) coinAt(86, 106 - i * 9.0f, 26);
    for (int i = 0; i < 2; ++i) coinAt(62, 112 - i * 9.0f, 24);
    Image single = PaintCoin(56);
    // The box spans x 64 to 120 and y 2 to 58, exactly the 56 pixel coin, so taking off 64 and 2
    // gives the coin's own pixel.
    img.Paint([](V2 p) { return Box(p, {92, 30}, {28, 28}); }, [&](V2 p) { return single.At(int(p.x) - 64, int(p.y) - 2); });
    return img;
}

Image PaintStickBase(int size) {
    Image img(size, size);
    const float h = size * 0.5f, r = size * 0.47f;
    img.Fill([=](V2 p) { return Circle(p, {h, h}, r); }, Hex("#FFFFFF40"));
    img.Fill([=](V2 p) { return std::abs(Circle(p, {h, h}, r - size * 0.02f)) - size * 0.018f; }, Hex("#FFFFFFE0"));
    return img;
}

Image PaintStickKnob(int size) {
    Image img(size, size);
    const float h = size * 0.5f, r = size * 0.45f;
    // The outline is translucent and reaches 0.49 of the size, just inside the canvas, so the knob
    // gets a soft halo that is not cut off.
    img.FillOutlined([=](V2 p) { return Circle(p, {h, h}, r); }, Hex("#FFFFFFFF"), Hex("#FFFFFF60"), size * 0.04f);
    img.Fill([=](V2 p) { return Circle(p, {h, h}, r * 0.55f); }, Hex("#E6E6E6FF"));
    return img;
}

} // namespace assetgen
