/*
 * Paints a FaceDesign into a square image by filling signed distance shapes over one another, from
 * back to front. PaintFace chooses the head's radius and centre to suit the hat, then runs the
 * painter's passes in layer order, each covering what lies beneath it. Shapes are described
 * upright and mostly in head radii, and one shared transform tilts them, so the parts stay
 * together at any size or angle. A shape is a function that is negative inside, so subtracting a
 * number grows it and Intersect trims one shape by another.
 */
#include "Faces.h"

#include <cmath>

namespace assetgen {

namespace {

const Rgba kInk = Hex("#141414");
const Rgba kWhite = Hex("#FFFFFF");
const Rgba kMouth = Hex("#5A0F1E");
const Rgba kTongue = Hex("#FF6F91");
const Rgba kTear = Hex("#5BC0FF");

// Image y grows downwards, so "below" means a larger y. With y = 10, a point at 12 gives -2 and is
// inside.
float HalfPlaneBelow(V2 p, float y) { return y - p.y; } // inside where p.y > y
float HalfPlaneAbove(V2 p, float y) { return p.y - y; } // inside where p.y < y

// Refers to the image and the design without owning them, so both must outlive it. PaintFace fills
// the fields by position, which ties that call to their order.
struct Painter {
    Image& img;
    const FaceDesign& d;
    V2 c;      // head centre
    float r;   // head radius
    float line; // outline width

    // Evaluates shapes in the face's own (untilted) frame.
    Sdf T(Sdf f) const {
        // The closure copies what it needs, so it does not depend on the painter. It turns the
        // sample point back by the tilt rather than turning the shape, and that works for any
        // shape.
        const V2 centre = c;
        const float tilt = d.tilt;
        return [f, centre, tilt](V2 p) { return f(Rotate(p - centre, -tilt) + centre); };
    }
    void Fill(Sdf f, Rgba colour) const { img.Fill(T(std::move(f)), colour); }
    void Outlined(Sdf f, Rgba colour, float w) const { img.FillOutlined(T(std::move(f)), colour, kInk, w); }
    // Converts face units to pixels: (0, 0) is the head's centre and y = -1 the top of a round
    // head. With a centre y of 133 and a radius of 82, At(0, 0.4) lies at about 166.
    V2 At(float x, float y) const { return {c.x + x * r, c.y + y * r}; }

    // Height of the head's top in radii, from which hats, ears and horns are placed. It must agree
    // with HeadShape: Tall is -1.08 because its ellipse has that vertical radius, and Sock is
    // -1.25 from a box centred at -0.2 with a half-height of 1.05.
    float HeadTop() const {
        switch (d.head) {
        case Head::Tall: return -1.08f;
        case Head::Wide: return -0.82f;
        case Head::Sock: return -1.25f;
        case Head::Pear: return -0.95f;
        case Head::Pumpkin: return -0.86f;
        case Head::Triangle: return -1.05f;
        default: return -1.0f;
        }
    }

    Sdf HeadShape() const {
        // Local copies let the returned closures capture plain values and not the painter itself.
        const V2 cc = c;
        const float R = r;
        switch (d.head) {
        case Head::Round:
        case Head::Moon: return [=](V2 p) { return Circle(p, cc, R); };
        case Head::Tall: return [=](V2 p) { return Ellipse(p, cc, 0.8f * R, 1.08f * R); };
        case Head::Wide: return [=](V2 p) { return Ellipse(p, cc, 1.12f * R, 0.82f * R); };
        case Head::Square: return [=](V2 p) { return Box(p, cc, {0.92f * R, 0.92f * R}, 0.28f * R); };
        case Head::Blob:
            return [=](V2 p) {
                const V2 q = p - cc;
                const float a = std::atan2(q.y, q.x);
                // The radius varies with the angle, between 0.84 and 1.06 of R. The factors 5 and
                // 3 are whole numbers, so the outline closes without a step where atan2 jumps from
                // pi to -pi.
                return Len(q) - R * (0.95f + 0.07f * std::sin(5 * a + 0.7f) + 0.04f * std::sin(3 * a - 1.3f));
            };
        case Head::Pumpkin:
            return [=](V2 p) {
                // Three overlapping ellipses blended at the seams. The outer two reach 1.08 R to
                // each side, making the pumpkin wider than it is tall.
                float s = Ellipse(p, cc, 0.55f * R, 0.86f * R);
                s = SmoothUnion(s, Ellipse(p, {cc.x - 0.48f * R, cc.y + 0.04f * R}, 0.6f * R, 0.8f * R), 0.08f * R);
                s = SmoothUnion(s, Ellipse(p, {cc.x + 0.48f * R, cc.y + 0.04f * R}, 0.6f * R, 0.8f * R), 0.08f * R);
                return s;
            };
        case Head::Sock:
            return [=](V2 p) {
                const float leg = Box(p, {cc.x, cc.y - 0.2f * R}, {0.66f * R, 1.05f * R}, 0.3f * R);
                const float toe = Ellipse(p, {cc.x + 0.28f * R, cc.y + 0.72f * R}, 0.92f * R, 0.34f * R);
                return SmoothUnion(leg, toe, 0.2f * R);
            };
        case Head::Pear:
            return [=](V2 p) {
                return SmoothUnion(Circle(p, {cc.x, cc.y - 0.3f * R}, 0.66f * R),
                                   Ellipse(p, {cc.x, cc.y + 0.3f * R}, 0.98f * R, 0.7f * R), 0.3f * R);
            };
        case Head::Triangle:
            return [=](V2 p) {
                // Taking 0.2 R off the distance grows the triangle and rounds its corners. The tip
                // moves from -0.85 to -1.05, the value in HeadTop.
                return Polygon(p, {{cc.x, cc.y - 0.85f * R}, {cc.x + 0.95f * R, cc.y + 0.8f * R},
                                   {cc.x - 0.95f * R, cc.y + 0.8f * R}}) -
                       0.2f * R;
            };
        }
        // Used for a head value that has no case above.
        return [=](V2 p) { return Circle(p, cc, R); };
    }

    void PaintHead() const {
        const Sdf head = HeadShape();
        // The outline is the head grown by the line width and filled with ink; the head painted
        // next leaves only the rim visible.
        Fill([&](V2 p) { return head(p) - line; }, kInk);
        const Rgba light = Shade(d.skin, 1.18f), dark = Shade(d.skin, 0.78f);
        const V2 cc = c;
        const float R = r;
        const bool sock = d.head == Head::Sock;
        img.Paint(T(head), [=, this](V2 p) {
            // Only the shape goes through T. The colour function gets untilted image points, so it
            // has to undo the tilt itself for the shading and stripes to turn with the head.
            const V2 q = Rotate(p - cc, -d.tilt);
            // Stripes 0.12 R high repeat at 0.24 R in the part above -0.75 R. Adding 2 R keeps the
            // fmod argument positive, as the sock's top is at -1.25 R.
            if (sock && q.y < -0.75f * R && std::fmod(q.y + 2.0f * R, 0.24f * R) < 0.12f * R) return Hex("#E63946");
            // Shading runs diagonally from the upper left to the lower right. The centre gives t =
            // 0.5, the plain skin colour, and a point at (-0.55, -0.83) R gives nearly 0, the
            // lightest shade.
            const float t = std::clamp(0.5f + 0.5f * (0.55f * q.x + 0.83f * q.y) / R, 0.0f, 1.0f);
            return t < 0.5f ? Mix(light, d.skin, t * 2) : Mix(d.skin, dark, (t - 0.5f) * 2);
        });
        if (d.head == Head::Moon) {
            const Rgba crater = Shade(d.skin, 0.85f);
            // Position and radius of each crater, in head radii.
            for (auto [x, y, s] : {std::tuple{-0.55f, 0.45f, 0.16f}, {0.6f, 0.5f, 0.12f}, {0.45f, -0.62f, 0.1f},
                                   {-0.62f, -0.2f, 0.08f}, {0.15f, 0.72f, 0.07f}}) {
                const V2 at = At(x, y);
                Fill([=, this](V2 p) { return Circle(p, at, s * R); }, crater);
            }
        }
        if (d.head == Head::Pear) { // the second chin
            const V2 at = At(0, 0.48f);
            Fill([=, this](V2 p) { return Arc(p, at, 0.4f * R, 0.025f * R, 50); }, Shade(d.skin, 0.6f));
        }
        if (d.head == Head::Pumpkin) {
            const Rgba rib = Shade(d.skin, 0.72f);
            for (float x : {-0.28f, 0.28f}) {
                // The ribs spread slightly towards the bottom, from 0.28 to about 0.34 radii off
                // the middle.
                const V2 a = At(x, -0.6f), b = At(x * 1.2f, 0.6f);
                Fill([=, this](V2 p) { return Segment(p, a, b, 0.025f * R); }, rib);
            }
        }
    }

    // Parts behind the head: ears, horns, bows.
    void PaintBehind() const {
        // Heights below are multiples of the head's top, so ears and horns move up with a taller
        // head. The value is negative, so a factor above 1 lies over the head.
        const float top = HeadTop();
        switch (d.hat) {
        case Hat::CatEars:
            // Here and in the passes below, s mirrors one description to the left and right sides.
            for (float s : {-1.0f, 1.0f}) {
                const std::vector<V2> ear = {At(s * 0.25f, top * 0.75f), At(s * 0.95f, top * 1.22f), At(s * 0.85f, top * 0.35f)};
                const std::vector<V2> inner = {At(s * 0.4f, top * 0.72f), At(s * 0.86f, top * 1.05f), At(s * 0.78f, top * 0.5f)};
                Outlined([=, this](V2 p) { return Polygon(p, ear) - 0.05f * r; }, d.hatColour, line);
                Fill([=, this](V2 p) { return Polygon(p, inner); }, Hex("#FF9EBB"));
            }
            break;
        case Hat::Horns:
            for (float s : {-1.0f, 1.0f}) {
                const std::vector<V2> horn = {At(s * 0.3f, top * 0.8f), At(s * 0.62f, top * 1.38f), At(s * 0.78f, top * 1.3f),
                                              At(s * 0.72f, top * 0.62f)};
                Outlined([=, this](V2 p) { return Polygon(p, horn) - 0.04f * r; }, d.hatColour, line);
            }
            break;
        default: break;
        }
        if (d.head == Head::Pumpkin) {
            // The stem starts inside the head, whose top is at -0.86. The head is painted later
            // and hides the lower end.
            const V2 a = At(0, -0.7f), b = At(0.12f, -1.12f);
            Outlined([=, this](V2 p) { return Segment(p, a, b, 0.1f * r); }, Hex("#5C7A29"), line);
        }
    }

    // `er` is the eye's radius in pixels and `right` means the right side of the image. Only the
    // angry and winking styles differ by side.
    void PaintEye(V2 at, float er, Eyes style, bool right) const {
        // Detail lines have a floor of 2 pixels so they stay visible on thinly outlined faces: a
        // line of 3 would otherwise give 1.8.
        const float w = std::max(2.0f, line * 0.6f);
        // At look = 1 the centre moves 0.4 er sideways and 0.15 er down, a distance of about 0.43
        // er. A pupil of half the eye's radius then reaches 0.93 er and stays within the white.
        const V2 pupilAt{at.x + d.look * er * 0.4f, at.y + er * 0.15f};
        auto sclera = [=](float scale = 1) { return [=](V2 p) { return Circle(p, at, er * scale); }; };
        auto pupil = [&](float scale) {
            // A nearly black iris counts as not set, and the pupil becomes one ink disc.
            if (d.iris.r + d.iris.g + d.iris.b > 0.2f) {
                Fill([=, this](V2 p) { return Circle(p, pupilAt, er * scale); }, d.iris);
                Fill([=, this](V2 p) { return Circle(p, pupilAt, er * scale * 0.5f); }, kInk);
            } else {
                Fill([=, this](V2 p) { return Circle(p, pupilAt, er * scale); }, kInk);
            }
            // The highlight sits up and to the left of the pupil's centre, matching the light on
            // the head, and is painted last so that it stays on top.
            const V2 glint{pupilAt.x - er * scale * 0.35f, pupilAt.y - er * scale * 0.35f};
            Fill([=, this](V2 p) { return Circle(p, glint, er * scale * 0.22f); }, kWhite);
        };
        switch (style) {
        case Eyes::Googly:
        case Eyes::Mismatched:
        case Eyes::Cyclops:
            Outlined(sclera(), kWhite, w);
            pupil(0.5f);
            break;
        case Eyes::Teary:
            Outlined(sclera(), kWhite, w);
            pupil(0.7f);
            break;
        case Eyes::Angry: {
            const float slant = right ? -1.0f : 1.0f; // lids slope down towards the nose
            const V2 cc = at;
            auto lid = [=, this](V2 p) {
                const V2 q = p - cc;
                // Keeps the part of the circle below a sloping line. In the left eye that line is
                // at -0.55 er on the outer side and at 0.35 er next to the nose, which gives the
                // scowl.
                return Intersect(Circle(p, cc, er), -(q.y - (-0.1f * er + slant * 0.45f * q.x)));
            };
            Outlined(lid, kWhite, w);
            // Cutting the pupil with the same lid keeps it from showing above the eyelid.
            Fill([=, this](V2 p) { return Intersect(Circle(p, pupilAt, er * 0.42f), lid(p)); }, d.iris.r > 0.1f ? d.iris : kInk);
            break;
        }
        case Eyes::Spiral:
            Outlined(sclera(), kWhite, w);
            Fill([=, this](V2 p) { return Spiral(p, at, er * 0.85f, 3.0f, er * 0.07f); }, kInk);
            break;
        case Eyes::Hollow:
            // On a pumpkin the hollow eye becomes a carved triangle with a small light inside.
            if (d.head == Head::Pumpkin) {
                const std::vector<V2> tri = {{at.x, at.y - er}, {at.x + er * 1.1f, at.y + er * 0.7f}, {at.x - er * 1.1f, at.y + er * 0.7f}};
                Fill([=, this](V2 p) { return Polygon(p, tri); }, kInk);
                Fill([=, this](V2 p) { return Circle(p, {at.x, at.y + er * 0.25f}, er * 0.2f); }, Hex("#FFD60A"));
                break;
            }
            Fill([=, this](V2 p) { return Ellipse(p, at, er * 0.8f, er * 1.15f); }, kInk);
            Fill([=, this](V2 p) { return Circle(p, {at.x, at.y + er * 0.2f}, er * 0.12f); }, Hex("#FF2D2D"));
            break;
        case Eyes::Dots: Fill([=, this](V2 p) { return Ellipse(p, at, er * 0.32f, er * 0.42f); }, kInk); break;
        case Eyes::Crossed: {
            const float k = er * 0.6f;
            Fill([=, this](V2 p) {
                return Union(Segment(p, {at.x - k, at.y - k}, {at.x + k, at.y + k}, er * 0.16f),
                             Segment(p, {at.x - k, at.y + k}, {at.x + k, at.y - k}, er * 0.16f));
            }, kInk);
            break;
        }
        case Eyes::Stare:
            Outlined(sclera(1.25f), kWhite, w);
            for (int i = 0; i < 4; ++i) { // bloodshot
                // Four veins about a quarter turn apart, each running from near the rim at 1.2 er
                // inwards to 0.7 er with a slight twist.
                const float a = 0.4f + i * 1.55f;
                const V2 a0{at.x + std::cos(a) * er * 1.2f, at.y + std::sin(a) * er * 1.2f};
                const V2 a1{at.x + std::cos(a + 0.2f) * er * 0.7f, at.y + std::sin(a + 0.2f) * er * 0.7f};
                Fill([=, this](V2 p) { return Segment(p, a0, a1, er * 0.035f); }, Hex("#E04040"));
            }
            // The pupil stays in the exact centre, so the design's look has no effect on this
            // style.
            Fill([=, this](V2 p) { return Circle(p, at, er * 0.16f); }, kInk);
            break;
        case Eyes::Sleepy: {
            Outlined(sclera(), kWhite, w);
            pupil(0.45f);
            const V2 cc = at;
            // The lid is painted over the finished eye. Its extra half pixel covers the edge of
            // the white, which might otherwise show through along the rim.
            Fill([=, this](V2 p) { return Intersect(Circle(p, cc, er + 0.5f), HalfPlaneAbove(p, cc.y + 0.05f * er)); },
                 Shade(d.skin, 0.85f));
            Fill([=, this](V2 p) { return Segment(p, {cc.x - er, cc.y + 0.05f * er}, {cc.x + er, cc.y + 0.05f * er}, w * 0.6f); },
                 kInk);
            break;
        }
        case Eyes::Wink:
            // Only the right eye closes, drawn as an arch; the left one is an ordinary open eye.
            if (right) {
                Fill([=, this](V2 p) { return Arc(p, {at.x, at.y + er * 0.4f}, er * 0.7f, er * 0.14f, 65, 180); }, kInk);
            } else {
                Outlined(sclera(), kWhite, w);
                pupil(0.5f);
            }
            break;
        }
    }

    void PaintEyes() const {
        // PaintBrows and PaintExtrasOver compute the same eye size and spacing for themselves.
        // Change these factors in all three places, or brows and glasses will drift off the eyes.
        const float er = 0.22f * r * d.eyeSize;
        const float dx = 0.38f * r * d.eyeSpread;
        const float y = -0.2f * r;
        // One larger eye in the middle. Returning here also skips the tears below, even if the
        // design asks for them as an extra.
        if (d.eyes == Eyes::Cyclops) {
            PaintEye({c.x, c.y + y}, er * 1.6f, d.eyes, false);
            return;
        }
        const float left = d.eyes == Eyes::Mismatched ? er * 1.35f : er;
        const float right = d.eyes == Eyes::Mismatched ? er * 0.7f : er;
        PaintEye({c.x - dx, c.y + y}, left, d.eyes, false);
        // The smaller of the mismatched eyes also sits a little lower.
        PaintEye({c.x + dx, c.y + y + (d.eyes == Eyes::Mismatched ? 0.08f * r : 0)}, right, d.eyes, true);
        // Tears come from the eye style or from the extra. Testing both at once paints them a
        // single time when a design has both.
        if (d.eyes == Eyes::Teary || d.extra == Extra::Tears) {
            for (float s : {-1.0f, 1.0f}) {
                const V2 a{c.x + s * dx + s * er * 0.3f, c.y + y + er * 0.9f};
                const V2 b{a.x + s * 0.05f * r, c.y + 0.45f * r};
                Fill([=, this](V2 p) { return Segment(p, a, b, 0.05f * r); }, WithAlpha(kTear, 0.9f));
                Fill([=, this](V2 p) { return Circle(p, b, 0.08f * r); }, kTear);
            }
        }
    }

    void PaintBrows() const {
        const float er = 0.22f * r * d.eyeSize;
        const float dx = 0.38f * r * d.eyeSpread;
        // The brows sit 0.14 r above the top of the eye and rise with its size: at eyeSize 1 they
        // are at -0.56 r.
        const float y = -0.2f * r - er - 0.14f * r;
        const float t = 0.06f * r;
        for (float s : {-1.0f, 1.0f}) {
            // `inner` is the end next to the nose on either side, so one description fits both
            // brows.
            const V2 inner{c.x + s * (dx - er * 0.9f), c.y + y};
            const V2 outer{c.x + s * (dx + er * 0.9f), c.y + y};
            switch (d.brows) {
            case Brows::Angry:
                // Larger y is lower, so the inner end drops and the outer one rises.
                Fill([=, this](V2 p) { return Segment(p, {inner.x, inner.y + 0.12f * r}, {outer.x, outer.y - 0.06f * r}, t); }, kInk);
                break;
            case Brows::Worried:
                Fill([=, this](V2 p) { return Segment(p, {inner.x, inner.y - 0.1f * r}, {outer.x, outer.y + 0.05f * r}, t * 0.8f); }, kInk);
                break;
            case Brows::Raised: {
                const V2 at{c.x + s * dx, c.y + y + 0.1f * r};
                Fill([=, this](V2 p) { return Arc(p, at, er * 1.1f, t * 0.7f, 50, 180); }, kInk);
                break;
            }
            case Brows::Bushy:
                // Five discs along a shallow arch. At eyeSize 1 they are about 0.1 r apart with a
                // radius of 0.1 r, so they merge into one brow.
                for (int i = 0; i < 5; ++i) {
                    const float f = float(i) / 4.0f;
                    const V2 at{inner.x + (outer.x - inner.x) * f, inner.y - 0.04f * r + std::sin(f * 3.14f) * -0.06f * r};
                    Fill([=, this](V2 p) { return Circle(p, at, 0.1f * r); }, Hex("#2B1B0E"));
                }
                break;
            default: break;
            }
        }
        // Painted once, outside the loop, because it spans both eyes.
        if (d.brows == Brows::Unibrow) {
            const V2 a{c.x - dx - er, c.y + y}, b{c.x + dx + er, c.y + y};
            Fill([=, this](V2 p) {
                const float wave = std::sin((p.x - a.x) / (b.x - a.x) * 6.283f * 1.5f) * 0.04f * r;
                // A wavy band of half-height t, cut off at the two ends.
                return Intersect(std::abs(p.y - (a.y + wave)) - t, std::abs(p.x - c.x) - (b.x - c.x));
            }, kInk);
        }
    }

    void PaintMouth() const {
        // Half the mouth's width; the mouth shapes below are scaled from it.
        const float mw = 0.45f * r * d.mouthSize;
        const V2 m = At(0, 0.4f);
        const float w = std::max(2.0f, line * 0.6f);
        const float stroke = 0.055f * r;
        switch (d.mouth) {
        case Mouth::Grin:
            // The circle's centre is above the mouth, so the visible arc is its lower part, with
            // its lowest point 0.45 mw below m.
            Fill([=, this](V2 p) { return Arc(p, {m.x, m.y - mw * 0.55f}, mw, stroke, 58); }, kInk);
            break;
        case Mouth::Smirk:
            // A shorter arc than the grin, moved right and turned, so that it is lopsided.
            Fill([=, this](V2 p) { return Arc(p, {m.x + 0.1f * r, m.y - mw * 0.5f}, mw * 0.8f, stroke, 45, -25); }, kInk);
            break;
        case Mouth::Frown:
            Fill([=, this](V2 p) { return Arc(p, {m.x, m.y + mw * 0.75f}, mw * 0.8f, stroke, 55, 180); }, kInk);
            break;
        case Mouth::Flat: Fill([=, this](V2 p) { return Segment(p, {m.x - mw * 0.8f, m.y}, {m.x + mw * 0.8f, m.y}, stroke); }, kInk); break;
        case Mouth::Wavy:
            Fill([=, this](V2 p) {
                const float x = (p.x - m.x) / mw;
                const float wave = m.y + std::sin(x * 9.0f) * 0.07f * r;
                const float slope = std::cos(x * 9.0f) * 0.07f * r * 9.0f / mw;
                // Dividing by the length of the slope turns the vertical distance into roughly the
                // distance across the curve. Without this the line would look thinner where the
                // wave is steep.
                return Intersect(std::abs(p.y - wave) / std::sqrt(1 + slope * slope) - stroke, std::abs(p.x - m.x) - mw);
            }, kInk);
            break;
        case Mouth::Oh:
            Outlined([=, this](V2 p) { return Ellipse(p, m, mw * 0.32f, mw * 0.42f); }, kMouth, w);
            break;
        case Mouth::BigGrin:
        case Mouth::GapTooth:
        case Mouth::Zigzag: {
            // These three mouths share one opening, the lower half of an ellipse cut flat at
            // `top`; only the teeth differ. What goes inside is intersected with the opening so
            // that it cannot spill onto the face.
            const float top = m.y - mw * 0.15f;
            auto shape = [=, this](V2 p) { return Intersect(Ellipse(p, {m.x, top}, mw * 1.05f, mw * 0.75f), HalfPlaneBelow(p, top)); };
            Outlined(shape, kMouth, w);
            Fill([=, this](V2 p) { return Intersect(shape(p), Circle(p, {m.x, top + mw * 0.95f}, mw * 0.55f)); }, kTongue);
            if (d.mouth == Mouth::BigGrin) {
                Fill([=, this](V2 p) { return Intersect(shape(p), HalfPlaneAbove(p, top + mw * 0.2f)); }, kWhite);
                // Three dividing lines split the white strip into four teeth.
                for (float x : {-0.5f, 0.0f, 0.5f})
                    Fill([=, this](V2 p) {
                        return Intersect(Segment(p, {m.x + x * mw, top}, {m.x + x * mw, top + mw * 0.2f}, 1.2f), shape(p));
                    }, kInk);
            } else if (d.mouth == Mouth::GapTooth) {
                // The teeth are centred 0.2 mw from the middle with a half-width of 0.14 mw, which
                // leaves a gap of 0.12 mw.
                for (float s : {-1.0f, 1.0f})
                    Outlined([=, this](V2 p) { return Box(p, {m.x + s * mw * 0.2f, top + mw * 0.14f}, {mw * 0.14f, mw * 0.15f}, 3); },
                             kWhite, w * 0.6f);
            } else {
                const int n = 7;
                std::vector<V2> upper = {{m.x - mw * 1.1f, top - 1}};
                for (int i = 0; i <= n; ++i) {
                    const float f = float(i) / n;
                    // Odd points hang down and even ones stay on the edge, making the zigzag. The
                    // end points lie one pixel above the edge, so trimming to the mouth leaves no
                    // dark sliver at the top.
                    upper.push_back({m.x - mw + 2 * mw * f, top + ((i & 1) ? mw * 0.26f : 0.0f)});
                }
                upper.push_back({m.x + mw * 1.1f, top - 1});
                Fill([=, this](V2 p) { return Intersect(Polygon(p, upper), shape(p)); }, kWhite);
                // Lower fangs stand on the curved edge.
                for (int i = 0; i < 4; ++i) {
                    const float x = (-0.6f + 0.4f * i) * mw;
                    // Solves the mouth's ellipse for its lower edge at this x. At x = 0.6 mw the
                    // edge is about 0.62 mw below `top`. The max keeps a negative number out of
                    // the square root.
                    const float bottom = top + mw * 0.75f * std::sqrt(std::max(0.0f, 1 - (x / (1.05f * mw)) * (x / (1.05f * mw))));
                    // The base goes 2 pixels past the edge, and the intersection trims it to the
                    // curve.
                    const std::vector<V2> fang = {{m.x + x - mw * 0.13f, bottom + 2}, {m.x + x + mw * 0.13f, bottom + 2},
                                                  {m.x + x, bottom - mw * 0.28f}};
                    Fill([=, this](V2 p) { return Intersect(Polygon(p, fang), shape(p)); }, kWhite);
                }
            }
            break;
        }
        case Mouth::Scream: {
            auto shape = [=, this](V2 p) { return Ellipse(p, {m.x, m.y + mw * 0.1f}, mw * 0.55f, mw * 0.85f); };
            Outlined(shape, kMouth, w);
            Fill([=, this](V2 p) { return Intersect(shape(p), Ellipse(p, {m.x, m.y + mw * 0.75f}, mw * 0.4f, mw * 0.3f)); }, kTongue);
            // The mouth's top is at -0.75 mw, so this leaves a strip of teeth 0.15 mw high.
            Fill([=, this](V2 p) { return Intersect(shape(p), HalfPlaneAbove(p, m.y - mw * 0.6f)); }, kWhite);
            break;
        }
        case Mouth::Tongue:
            Outlined([=, this](V2 p) { return Segment(p, {m.x + mw * 0.25f, m.y}, {m.x + mw * 0.35f, m.y + mw * 0.55f}, mw * 0.24f); },
                     kTongue, w);
            Fill([=, this](V2 p) { return Segment(p, {m.x + mw * 0.3f, m.y + mw * 0.05f}, {m.x + mw * 0.34f, m.y + mw * 0.4f}, 1.2f); },
                 Shade(kTongue, 0.7f));
            // Painted after the tongue, so the lip line crosses over its root.
            Fill([=, this](V2 p) { return Arc(p, {m.x, m.y - mw * 0.55f}, mw, stroke, 58); }, kInk);
            break;
        case Mouth::Buck:
            Fill([=, this](V2 p) { return Arc(p, {m.x, m.y - mw * 0.6f}, mw, stroke, 60); }, kInk);
            for (float s : {-1.0f, 1.0f})
                Outlined([=, this](V2 p) { return Box(p, {m.x + s * mw * 0.17f, m.y + mw * 0.62f}, {mw * 0.16f, mw * 0.24f}, 4); },
                         kWhite, w * 0.7f);
            break;
        }
    }

    void PaintNose() const {
        const V2 n = At(0, 0.08f);
        const float w = std::max(2.0f, line * 0.6f);
        switch (d.nose) {
        case Nose::Dot: Fill([=, this](V2 p) { return Ellipse(p, n, 0.06f * r, 0.045f * r); }, kInk); break;
        case Nose::Big: Outlined([=, this](V2 p) { return Ellipse(p, {n.x, n.y + 0.05f * r}, 0.24f * r, 0.2f * r); }, Shade(d.skin, 0.82f), w); break;
        case Nose::Triangle:
            Outlined([=, this](V2 p) { return Polygon(p, {{n.x, n.y - 0.12f * r}, {n.x + 0.09f * r, n.y + 0.08f * r}, {n.x - 0.09f * r, n.y + 0.08f * r}}); },
                     Shade(d.skin, 0.85f), w * 0.6f);
            break;
        case Nose::Pig:
            Outlined([=, this](V2 p) { return Ellipse(p, n, 0.17f * r, 0.12f * r); }, Hex("#FF9EBB"), w);
            for (float s : {-1.0f, 1.0f}) Fill([=, this](V2 p) { return Ellipse(p, {n.x + s * 0.06f * r, n.y}, 0.03f * r, 0.05f * r); }, kInk);
            break;
        case Nose::None: break;
        }
    }

    // Marks on the skin itself. They are painted before the mouth, nose and eyes, which cover them
    // wherever they overlap.
    void PaintExtrasUnder() const {
        if (d.extra == Extra::Blush)
            for (float s : {-1.0f, 1.0f})
                Fill([=, this](V2 p) { return Ellipse(p, At(s * 0.55f, 0.18f), 0.15f * r, 0.09f * r); }, Hex("#FF5C8A80"));
        if (d.extra == Extra::Freckles)
            for (auto [x, y] : {std::pair{-0.55f, 0.1f}, {-0.45f, 0.2f}, {-0.62f, 0.24f}, {0.55f, 0.1f}, {0.45f, 0.2f}, {0.62f, 0.24f}})
                Fill([=, this](V2 p) { return Circle(p, At(x, y), 0.025f * r); }, Hex("#A0522D"));
        if (d.extra == Extra::Scar) {
            const V2 a = At(0.25f, -0.62f), b = At(0.62f, 0.05f);
            Fill([=, this](V2 p) { return Segment(p, a, b, 0.02f * r); }, Hex("#7A2E2E"));
            for (int i = 1; i < 5; ++i) {
                // The stitches sit at one to four fifths of the scar, leaving both ends free.
                const V2 m = a + (b - a) * (float(i) / 5.0f);
                Fill([=, this](V2 p) { return Segment(p, {m.x - 0.05f * r, m.y + 0.02f * r}, {m.x + 0.05f * r, m.y - 0.02f * r}, 0.015f * r); },
                     Hex("#7A2E2E"));
            }
        }
    }

    void PaintExtrasOver() const {
        const float er = 0.22f * r * d.eyeSize;
        const float dx = 0.38f * r * d.eyeSpread;
        // Places the eyes from spread and size alone, without the extra changes that mismatched or
        // cyclops eyes get.
        const V2 le = At(0, -0.2f) - V2{dx, 0}, re = At(0, -0.2f) + V2{dx, 0};
        switch (d.extra) {
        case Extra::Glasses:
            // The absolute value turns the disc into a ring: points within 0.035 r of its edge, on
            // either side, count as inside.
            for (V2 e : {le, re}) Fill([=, this](V2 p) { return std::abs(Circle(p, e, er * 1.25f)) - 0.035f * r; }, kInk);
            // The bridge's radius is the distance from the middle to the inner side of a lens: at
            // normal eye size and spread, 0.38 - 0.275 = 0.105 r.
            Fill([=, this](V2 p) { return Arc(p, {c.x, le.y + 0.05f * r}, dx - er * 1.25f, 0.03f * r, 60, 180); }, kInk);
            break;
        case Extra::Sunglasses:
            for (V2 e : {le, re}) Outlined([=, this](V2 p) { return Box(p, e, {er * 1.3f, er * 0.85f}, er * 0.5f); }, Hex("#1B1B2F"), 2);
            Fill([=, this](V2 p) { return Segment(p, le, re, 0.04f * r); }, kInk);
            for (V2 e : {le, re}) Fill([=, this](V2 p) { return Segment(p, e - V2{er * 0.7f, er * 0.3f}, e - V2{er * 0.2f, er * 0.6f}, 0.03f * r); }, Hex("#FFFFFF90"));
            break;
        case Extra::Monocle:
            Fill([=, this](V2 p) { return std::abs(Circle(p, re, er * 1.3f)) - 0.03f * r; }, Hex("#D4A017"));
            // The cord hangs from the rim down to the right side of the face.
            Fill([=, this](V2 p) { return Segment(p, re + V2{er * 1.2f, er * 0.5f}, At(0.75f, 0.7f), 0.012f * r); }, Hex("#D4A017"));
            break;
        case Extra::Mustache:
            for (float s : {-1.0f, 1.0f})
                Outlined([=, this](V2 p) {
                    return SmoothUnion(Ellipse(p, At(s * 0.17f, 0.27f), 0.2f * r, 0.08f * r), Circle(p, At(s * 0.38f, 0.2f), 0.06f * r), 0.05f * r);
                }, Hex("#3B2314"), 2);
            break;
        case Extra::Sweat: {
            const V2 at = At(0.72f, -0.55f);
            // A disc blended with a triangle that points up makes the drop.
            Fill([=, this](V2 p) { return SmoothUnion(Circle(p, at, 0.08f * r), Polygon(p, {at - V2{0.07f * r, 0}, at + V2{0.07f * r, 0}, at - V2{0, 0.2f * r}}), 0.02f * r); },
                 kTear);
            break;
        }
        // Blush, freckles and scar were painted in PaintExtrasUnder, and tears in PaintEyes.
        default: break;
        }
    }

    void PaintHat() const {
        const float top = HeadTop();
        const float w = line;
        // The middle of the head's top, which the hats below use as their anchor.
        const V2 t = At(0, top);
        switch (d.hat) {
        case Hat::TopHat: {
            // Raises the whole hat a little. Brim, tube and band are painted in that order, so the
            // tube covers the brim and the band lies over the tube.
            const float lift = 0.15f * r;
            Outlined([=, this](V2 p) { return Box(p, {t.x, t.y + 0.05f * r - lift}, {0.75f * r, 0.08f * r}, 0.05f * r); }, d.hatColour, w);
            Outlined([=, this](V2 p) { return Box(p, {t.x, t.y - 0.35f * r - lift}, {0.45f * r, 0.36f * r}, 0.04f * r); }, d.hatColour, w);
            Fill([=, this](V2 p) { return Box(p, {t.x, t.y - 0.1f * r - lift}, {0.45f * r, 0.07f * r}); }, Hex("#C1121F"));
            break;
        }
        case Hat::PartyHat: {
            const std::vector<V2> cone = {{t.x, t.y - 0.85f * r}, {t.x + 0.35f * r, t.y + 0.12f * r}, {t.x - 0.35f * r, t.y + 0.12f * r}};
            const Rgba stripe = Shade(d.hatColour, 1.5f);
            img.FillOutlined(T([=, this](V2 p) { return Polygon(p, cone); }), d.hatColour, kInk, w);
            // Diagonal stripes follow lines where x - y is constant, 0.1 r wide and 0.3 r apart.
            // Adding 1000 keeps fmod's argument positive for images up to that size, since a
            // negative one would break the pattern.
            Fill([=, this](V2 p) { return Intersect(Polygon(p, cone), std::abs(std::fmod(p.x - p.y + 1000.0f, 0.3f * r) - 0.15f * r) - 0.05f * r); }, stripe);
            Outlined([=, this](V2 p) { return Circle(p, {t.x, t.y - 0.88f * r}, 0.1f * r); }, Hex("#FFD60A"), w * 0.7f);
            break;
        }
        case Hat::Antenna: {
            const V2 tip = At(0.15f, top - 0.55f);
            // The stalk starts slightly inside the head so that no gap shows, and the ball painted
            // next covers its tip.
            Fill([=, this](V2 p) { return Segment(p, t + V2{0, 0.05f * r}, tip, 0.03f * r + w * 0.5f); }, kInk);
            Outlined([=, this](V2 p) { return Circle(p, tip, 0.11f * r); }, d.hatColour, w * 0.8f);
            break;
        }
        case Hat::Crown: {
            std::vector<V2> crown = {{t.x - 0.5f * r, t.y + 0.12f * r}, {t.x - 0.55f * r, t.y - 0.4f * r}, {t.x - 0.28f * r, t.y - 0.12f * r},
                                     {t.x, t.y - 0.5f * r},             {t.x + 0.28f * r, t.y - 0.12f * r}, {t.x + 0.55f * r, t.y - 0.4f * r},
                                     {t.x + 0.5f * r, t.y + 0.12f * r}};
            Outlined([=, this](V2 p) { return Polygon(p, crown); }, Hex("#FFC300"), w);
            for (float x : {-0.28f, 0.0f, 0.28f}) Fill([=, this](V2 p) { return Circle(p, {t.x + x * r, t.y - 0.02f * r}, 0.06f * r); }, Hex("#E63946"));
            break;
        }
        case Hat::Beanie: {
            // A dome cut flat 0.25 r below the top of the head; the band painted next hides the
            // cut.
            Outlined([=, this](V2 p) { return Intersect(Ellipse(p, {t.x, t.y + 0.3f * r}, 0.85f * r, 0.6f * r), HalfPlaneAbove(p, t.y + 0.25f * r)); },
                     d.hatColour, w);
            Outlined([=, this](V2 p) { return Box(p, {t.x, t.y + 0.25f * r}, {0.88f * r, 0.1f * r}, 0.06f * r); }, Shade(d.hatColour, 0.8f), w);
            Outlined([=, this](V2 p) { return Circle(p, {t.x, t.y - 0.35f * r}, 0.13f * r); }, Hex("#FFFFFF"), w * 0.7f);
            break;
        }
        case Hat::Bow: {
            // The knot is the shared corner of both loops and is painted last, to cover the place
            // where they meet.
            const V2 k = At(0.5f, top * 0.85f);
            for (float s : {-1.0f, 1.0f})
                Outlined([=, this](V2 p) { return Polygon(p, {k, {k.x + s * 0.35f * r, k.y - 0.22f * r}, {k.x + s * 0.35f * r, k.y + 0.22f * r}}) - 0.03f * r; },
                         d.hatColour, w);
            Outlined([=, this](V2 p) { return Circle(p, k, 0.09f * r); }, Shade(d.hatColour, 0.8f), w * 0.7f);
            break;
        }
        case Hat::Hair: {
            std::vector<V2> hair;
            const int spikes = 7;
            // Fifteen points sweep over the top of the head from left to right. Even ones lie at
            // 0.92 and odd ones at 1.25, which makes seven spikes.
            for (int i = 0; i <= spikes * 2; ++i) {
                const float f = float(i) / (spikes * 2);
                const float a = 3.14159f * (1.05f + 0.9f * f);
                const float rr = (i & 1) ? 1.25f : 0.92f;
                // Heights are squashed to 0.55 and measured from about halfway up the head. On a
                // round head the middle spike ends at about -1.24 r.
                hair.push_back({c.x + std::cos(a) * rr * r * (d.head == Head::Tall ? 0.8f : 1.0f), c.y + top * r * 0.55f + std::sin(a) * rr * r * 0.55f});
            }
            // Two points above the brows close the shape as a straight fringe.
            hair.push_back({c.x + 0.6f * r, c.y + top * r * 0.5f});
            hair.push_back({c.x - 0.6f * r, c.y + top * r * 0.5f});
            Outlined([=, this](V2 p) { return Polygon(p, hair); }, d.hatColour, w);
            break;
        }
        // Cat ears and horns belong behind the head and were painted in PaintBehind.
        default: break;
        }
    }
};

} // namespace

Image PaintFace(const FaceDesign& design, int size) {
    Image img(size, size);
    const float scale = float(size) / 256.0f;
    // Hats that stand up get room above the head.
    const bool tallHat = design.hat == Hat::TopHat || design.hat == Hat::PartyHat || design.hat == Hat::Antenna ||
                         design.hat == Hat::Crown || design.hat == Hat::Horns;
    const bool tallHead = design.head == Head::Tall || design.head == Head::Sock || design.head == Head::Triangle;
    // The design is tuned for 256 pixels and scaled from there. A top hat on a tall head of size 1
    // gives a radius of 65.6 and a centre at y = 153.6. The hat then reaches 1.94 radii up, to
    // about y = 26, and stays inside the picture.
    const float radius = 82.0f * scale * design.size * (tallHat ? (tallHead ? 0.8f : 0.88f) : 1.0f);
    const float centreY = size * (tallHat ? 0.6f : 0.52f);
    Painter p{img, design, {size * 0.5f, centreY}, radius, design.outline * scale};
    // The order of these calls is the layering. Ears go under the head, skin marks under the
    // features, glasses over the eyes, and the hat over all the rest.
    p.PaintBehind();
    p.PaintHead();
    p.PaintExtrasUnder();
    p.PaintMouth();
    p.PaintNose();
    p.PaintEyes();
    p.PaintBrows();
    p.PaintExtrasOver();
    p.PaintHat();
    return img;
}

} // namespace assetgen
