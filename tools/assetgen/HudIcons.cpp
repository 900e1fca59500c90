/*
 * Turns a kind name into one HUD picture, testing the name against the known kinds in turn and
 * returning at the match. The round thumb buttons start from a shared glass disc and lay their
 * glyph on it, while the other glyphs start from an empty picture. Parts joined into one distance
 * get a single ink outline round the whole silhouette, and parts filled by a later call lie over
 * the earlier ones. A name that matches nothing still yields a picture, a bare disc.
 */
#include <cmath>

#include "Pictures.h"

namespace assetgen {

namespace {
const Rgba kInk = Hex("#141414");
const Rgba kGlyph = Hex("#F8F9FA");

// A round thumb button: a dark glass disc with a light ring.
Image Disc(int size, Rgba ring) {
    Image img(size, size);
    const float h = size * 0.5f;
    img.Fill([=](V2 p) { return Circle(p, {h, h}, h * 0.96f); }, WithAlpha(kInk, 0.55f));
    // The absolute distance to a circle less a half width gives a ring. At size 256 it runs from
    // radius 107.5 to 122.9, so its outer edge meets the edge of the glass.
    img.Fill([=](V2 p) { return std::abs(Circle(p, {h, h}, h * 0.9f)) - size * 0.03f; }, ring);
    return img;
}
} // namespace

Image PaintHudIcon(const std::string& kind) {
    const int s = 256;
    const float h = s * 0.5f;
    if (kind == "Attack") { // crosshair over a bullet
        Image img = Disc(s, Hex("#FF6B6B"));
        img.FillOutlined([=](V2 p) {
            // The ring covers radii 55 to 69 and the ticks run from 58 to 110, so they overlap and
            // the outline finds no gap to run through.
            float d = std::abs(Circle(p, {h, h}, 62)) - 7;
            d = Union(d, Box(p, {h, h - 84}, {7, 26}, 3));
            d = Union(d, Box(p, {h, h + 84}, {7, 26}, 3));
            d = Union(d, Box(p, {h - 84, h}, {26, 7}, 3));
            d = Union(d, Box(p, {h + 84, h}, {26, 7}, 3));
            return d;
        }, kGlyph, kInk, 4);
        img.FillOutlined([=](V2 p) { return Circle(p, {h, h}, 14); }, Hex("#FF6B6B"), kInk, 4);
        return img;
    }
    if (kind == "Aim") { // a scope lens
        Image img = Disc(s, Hex("#4CC9F0"));
        img.FillOutlined([=](V2 p) { return Subtract(Circle(p, {h, h}, 70), Circle(p, {h, h}, 52)); }, kGlyph, kInk, 4);
        img.Fill([=](V2 p) { return Union(Box(p, {h, h}, {52, 3}), Box(p, {h, h}, {3, 52})); }, kGlyph);
        img.Fill([=](V2 p) { return Circle(p, {h, h}, 8); }, Hex("#FF6B6B"));
        return img;
    }
    if (kind == "Jump") { // a double chevron up
        Image img = Disc(s, Hex("#80ED99"));
        for (int i = 0; i < 2; ++i) {
            // The second chevron sits 52 pixels higher. A stroke of radius 14 at this slope is
            // about 37 pixels tall, so the two stay apart even with their outlines.
            const float y = 150 - i * 52.0f;
            img.FillOutlined([=](V2 p) { return Union(Segment(p, {h - 58, y + 40}, {h, y - 10}, 14), Segment(p, {h, y - 10}, {h + 58, y + 40}, 14)); },
                             kGlyph, kInk, 4);
        }
        return img;
    }
    if (kind == "ShortJump") { // a short hop arc with an arrow head
        Image img = Disc(s, Hex("#FFD166"));
        img.FillOutlined([=](V2 p) {
            // The box starts at y 169 and cuts off the lower half of the ring centred on y 170,
            // which leaves an arch. The arrow head at x 200 covers the arch's right end, and its
            // tip at y 190 touches the ground bar.
            float arc = Subtract(std::abs(Circle(p, {h, 170}, 70)) - 11, Box(p, {h, 215}, {95, 46}));
            arc = Union(arc, Polygon(p, {{h + 44, 150}, {h + 100, 150}, {h + 72, 190}}));
            return Union(arc, Box(p, {h, 196}, {84, 7}, 3));
        }, kGlyph, kInk, 4);
        return img;
    }
    if (kind == "Run") { // a lightning bolt
        Image img(128, 128);
        img.FillOutlined([](V2 p) { return Polygon(p, {{74, 8}, {30, 72}, {60, 72}, {48, 120}, {98, 50}, {66, 50}}); }, Hex("#FFD23F"), kInk, 5);
        return img;
    }
    if (kind == "Ammo") { // a cartridge
        Image img(128, 128);
        img.FillOutlined([](V2 p) { return Union(Box(p, {64, 82}, {18, 34}, 3), Ellipse(p, {64, 44}, 18, 30)); }, Hex("#D4A017"), kInk, 5);
        // The box removes the ellipse below y 50, so copper covers just the tip and the case keeps
        // its brass.
        img.Fill([](V2 p) { return Subtract(Ellipse(p, {64, 44}, 18, 30), Box(p, {64, 64}, {20, 14})); }, Hex("#B87333"));
        img.Fill([](V2 p) { return Box(p, {64, 114}, {21, 4}, 1); }, Hex("#8D6E1A"));
        return img;
    }
    if (kind == "Ring") { // a white ring, tinted and filled around by the HUD
        Image img(s, s);
        img.Fill([=](V2 p) { return std::abs(Circle(p, {h, h}, h * 0.85f)) - s * 0.07f; }, kGlyph);
        return img;
    }
    if (kind == "Lock") { // a padlock
        Image img(128, 128);
        // The lower end of the shackle is closed, from y 64 to 76. The body must be painted after
        // it, since it starts at y 52 and hides that end.
        img.FillOutlined([](V2 p) { return Subtract(Box(p, {64, 44}, {28, 32}, 28), Box(p, {64, 44}, {15, 20}, 15)); }, Hex("#CED4DA"), kInk, 5);
        img.FillOutlined([](V2 p) { return Box(p, {64, 84}, {40, 32}, 6); }, Hex("#FFC83D"), kInk, 5);
        img.Fill([](V2 p) { return Union(Circle(p, {64, 78}, 9), Box(p, {64, 94}, {4, 12})); }, kInk);
        return img;
    }
    if (kind == "Gear") { // the settings cog
        Image img(128, 128);
        img.FillOutlined([](V2 p) {
            float d = Circle(p, {64, 64}, 34);
            // Each bar passes through the centre and sticks out on both sides, so four bars give
            // eight teeth. The hole is cut last because the bars would fill it again.
            for (int i = 0; i < 4; ++i) d = Union(d, Box(p, {64, 64}, {11, 54}, 3, i * 45.0f)); // eight teeth
            return Subtract(d, Circle(p, {64, 64}, 15));
        }, Hex("#E9ECEF"), kInk, 5);
        return img;
    }
    if (kind == "Person") { // the profile: head and shoulders
        Image img(128, 128);
        // The box cuts the ellipse flat at y 118, and what is left below the box lies off the
        // picture.
        img.FillOutlined([](V2 p) { return Union(Circle(p, {64, 42}, 24), Subtract(Ellipse(p, {64, 118}, 46, 46), Box(p, {64, 126}, {60, 8}))); },
                         Hex("#E9ECEF"), kInk, 5);
        return img;
    }
    if (kind == "Hand") { // a pointing hand, fingertip at the top left
        Image img(128, 128);
        img.FillOutlined([](V2 p) {
            float d = Box(p, {38, 40}, {10, 30}, 10);           // the pointing finger
            d = Union(d, Box(p, {66, 88}, {34, 30}, 14));      // the palm
            d = Union(d, Box(p, {58, 60}, {9, 14}, 9));
            d = Union(d, Box(p, {78, 62}, {9, 14}, 9));
            d = Union(d, Box(p, {96, 68}, {8, 12}, 8));
            return Union(d, Segment(p, {30, 92}, {44, 76}, 9)); // the thumb
        }, Hex("#FFE0BD"), kInk, 5);
        return img;
    }
    return Disc(s, kGlyph);
}

} // namespace assetgen
