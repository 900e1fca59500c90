// Placeholder map pictures: a flat, stylised scene in each map's palette.
#include <cmath>

#include "Pictures.h"
#include "Rng.h"

namespace assetgen {

namespace {

// Works in fractions of the canvas, so a scene keeps its layout at different sizes: u runs from 0
// at the left to 1 at the right, v from 0 at the top to 1 at the bottom. Later calls cover earlier
// ones, so scenes are painted from back to front. The image is held by reference and must outlive
// the Scene.
struct Scene {
    Image& img;
    float w, h;
    V2 P(float u, float v) const { return {u * w, v * h}; }
    // Lengths scale with the height alone, so circles stay round on wide pictures.
    float S(float s) const { return s * h; }
    // Gradients come in flat bands: the look is poster-like and the files stay small.
    static float Band(float t) { return std::floor(std::clamp(t, 0.0f, 1.0f) * 7.999f) / 7.0f; }
    // Covers the whole canvas, so it has to come first. Past the horizon the clamp in Band holds
    // the ramp at `bottom`. With horizon 0.5, a pixel a quarter of the way down gives t = 0.5, and
    // floor(3.9995) / 7 makes the mix 3/7. A horizon of 0 would divide by zero.
    void Sky(Rgba top, Rgba bottom, float horizon) {
        img.PaintAll([=, this](V2 p) { return Mix(top, bottom, Band(p.y / (horizon * h))); });
    }
    // The shape is the half-plane under the horizon, where horizon * h - p.y turns negative. The
    // ramp goes from `far` at the horizon to `near` at the bottom edge; horizon must stay below 1
    // or the divisor becomes zero.
    void Ground(Rgba near, Rgba far, float horizon) {
        img.Paint([=, this](V2 p) { return horizon * h - p.y; },
                  [=, this](V2 p) { return Mix(far, near, Band((p.y - horizon * h) / ((1 - horizon) * h))); });
    }
    // Corners go in order round the outline. The list is taken by value because it is converted to
    // pixels in place, and the lambda then keeps that converted copy.
    void Poly(std::vector<V2> uv, Rgba c) {
        for (V2& q : uv) q = P(q.x, q.y);
        img.Fill([uv](V2 p) { return Polygon(p, uv); }, c);
    }
    void Rect(float u0, float v0, float u1, float v1, Rgba c) { Poly({{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}, c); }
    void Sun(float u, float v, float r, Rgba c) {
        const V2 at = P(u, v);
        const float rr = S(r);
        img.Fill([=](V2 p) { return Circle(p, at, rr); }, c);
    }
};

void Labyrinth(Scene& s) {
    s.Sky(Hex("#4EA8DE"), Hex("#CAF0F8"), 0.5f);
    s.Ground(Hex("#6B8F3A"), Hex("#A7C957"), 0.5f);
    // A corridor of hedges running to a vanishing point.
    const Rgba hedge = Hex("#2D6A4F"), hedgeDark = Hex("#1B4332");
    s.Poly({{0, 0.1f}, {0.38f, 0.38f}, {0.38f, 0.55f}, {0, 0.95f}}, hedge);
    s.Poly({{1, 0.1f}, {0.62f, 0.38f}, {0.62f, 0.55f}, {1, 0.95f}}, hedge);
    s.Rect(0.38f, 0.38f, 0.62f, 0.55f, hedgeDark);
    // Darker panels whose slanted edges follow the hedge's own perspective; they lie on top of the
    // hedges, so they must be painted after them.
    s.Poly({{0.2f, 0.25f}, {0.3f, 0.32f}, {0.3f, 0.62f}, {0.2f, 0.72f}}, hedgeDark);
    s.Poly({{0.8f, 0.25f}, {0.7f, 0.32f}, {0.7f, 0.62f}, {0.8f, 0.72f}}, hedgeDark);
    s.Poly({{0.38f, 0.55f}, {0.62f, 0.55f}, {0.9f, 1}, {0.1f, 1}}, Hex("#D4A373"));
}

void BigCity(Scene& s) {
    s.Sky(Hex("#3A0CA3"), Hex("#F77F00"), 0.7f);
    s.Sun(0.72f, 0.58f, 0.14f, Hex("#FFD166"));
    // A fixed seed gives the same skyline on each run. Widths, heights and window lights share
    // this one stream, so an extra draw anywhere changes the buildings after it.
    Rng r(7);
    for (int layer = 0; layer < 2; ++layer) {
        const Rgba c = layer == 0 ? Hex("#5A189A") : Hex("#240046");
        // Starts left of the canvas so that the first building is cut by the edge.
        float u = -0.02f;
        while (u < 1) {
            const float bw = r.Range(0.06f, 0.13f);
            const float top = layer == 0 ? r.Range(0.25f, 0.5f) : r.Range(0.4f, 0.65f);
            s.Rect(u, top, u + bw - 0.008f, 1, c);
            if (layer == 1)
                for (float wy = top + 0.04f; wy < 0.95f; wy += 0.06f)
                    for (float wx = u + 0.015f; wx < u + bw - 0.025f; wx += 0.03f)
                        if (r.Unit() < 0.55) s.Rect(wx, wy, wx + 0.012f, wy + 0.025f, Hex("#FFD166"));
            // Steps by the full width while the wall is drawn 0.008 narrower, which leaves a slit
            // of sky between neighbours.
            u += bw;
        }
    }
    // Street strip, painted last to hide the window rows that run down as far as 0.95.
    s.Rect(0, 0.9f, 1, 1, Hex("#10002B"));
}

void DeDust2(Scene& s) {
    s.Sky(Hex("#48CAE4"), Hex("#ADE8F4"), 0.55f);
    s.Ground(Hex("#C9A66B"), Hex("#E9D8A6"), 0.6f);
    const Rgba wall = Hex("#D9B77E"), shade = Hex("#B08B52");
    s.Rect(0, 0.3f, 0.35f, 0.8f, wall);
    // Straddles the wall's right edge at 0.35, so the darker strip reads as the side of the
    // corner.
    s.Rect(0.33f, 0.3f, 0.37f, 0.8f, shade);
    s.Rect(0.55f, 0.22f, 1, 0.78f, wall);
    // An arch through the right wall.
    const V2 c = s.P(0.78f, 0.55f);
    const float rr = s.S(0.16f);
    // A circle makes the round top and a box the straight sides. The box centre sits 0.7 rr below
    // the circle's, with half height 0.7 rr, so it spans c.y to c.y + 1.4 rr. Filling the union in
    // one go avoids a soft seam between the two.
    s.img.Fill([=](V2 p) { return Union(Circle(p, c, rr), Box(p, {c.x, c.y + rr * 0.7f}, {rr, rr * 0.7f})); }, Hex("#7F5539"));
    s.Rect(0.1f, 0.62f, 0.22f, 0.8f, Hex("#9C6644")); // crates
    s.Rect(0.12f, 0.52f, 0.2f, 0.62f, Hex("#B07D4F"));
    s.Sun(0.2f, 0.15f, 0.07f, Hex("#FFF3B0"));
}

void Lloydminster(Scene& s) {
    s.Sky(Hex("#90E0EF"), Hex("#F1FAEE"), 0.62f);
    s.Ground(Hex("#E9ECEF"), Hex("#FFFFFF"), 0.62f);
    // A grain elevator, a water tower and low houses on a snowy prairie.
    s.Rect(0.12f, 0.22f, 0.26f, 0.66f, Hex("#C1121F"));
    s.Poly({{0.11f, 0.22f}, {0.19f, 0.12f}, {0.27f, 0.22f}}, Hex("#780000"));
    s.Rect(0.14f, 0.3f, 0.24f, 0.33f, Hex("#FDF0D5"));
    s.Rect(0.7f, 0.42f, 0.72f, 0.66f, Hex("#495057"));
    s.Rect(0.8f, 0.42f, 0.82f, 0.66f, Hex("#495057"));
    // The tank comes after the legs and overlaps their tops by 0.01, so no gap shows.
    s.Rect(0.67f, 0.3f, 0.85f, 0.43f, Hex("#ADB5BD"));
    for (int i = 0; i < 4; ++i) {
        // Houses are 0.07 wide at a pitch of 0.085. Roofs overhang by 0.01 on both sides, making
        // them 0.09 wide, so neighbouring roofs overlap by 0.005.
        const float u = 0.32f + i * 0.085f;
        s.Rect(u, 0.56f, u + 0.07f, 0.66f, i % 2 ? Hex("#457B9D") : Hex("#E9C46A"));
        s.Poly({{u - 0.01f, 0.56f}, {u + 0.035f, 0.5f}, {u + 0.08f, 0.56f}}, Hex("#F8F9FA"));
    }
    s.Poly({{0.45f, 0.66f}, {0.55f, 0.66f}, {0.8f, 1}, {0.2f, 1}}, Hex("#CED4DA"));
}

void Backrooms(Scene& s) {
    // A horizon of 1 spreads the ramp over the full canvas. The faces painted next cover it, but
    // it still shows through their soft edges where they meet.
    s.Sky(Hex("#D8C37A"), Hex("#CDB662"), 1.0f);
    // A room in one-point perspective: ceiling, walls, carpet, fluorescent panels.
    s.Poly({{0, 0}, {1, 0}, {0.68f, 0.3f}, {0.32f, 0.3f}}, Hex("#E9E3C9"));
    s.Poly({{0, 1}, {1, 1}, {0.68f, 0.62f}, {0.32f, 0.62f}}, Hex("#A8965A"));
    s.Poly({{0, 0}, {0.32f, 0.3f}, {0.32f, 0.62f}, {0, 1}}, Hex("#C9B458"));
    s.Poly({{1, 0}, {0.68f, 0.3f}, {0.68f, 0.62f}, {1, 1}}, Hex("#C9B458"));
    // The back wall. Its corners are also the inner corners of the ceiling, carpet and side walls,
    // so all five shapes must change together.
    s.Rect(0.32f, 0.3f, 0.68f, 0.62f, Hex("#D6C26E"));
    s.Rect(0.45f, 0.38f, 0.55f, 0.62f, Hex("#8F7D3B")); // a doorway into more of it
    for (float t : {0.25f, 0.6f}) {
        // Larger t brings a panel nearer the viewer, wider and higher up: t = 0.25 spans u 0.365
        // to 0.635 at v 0.2, t = 0.6 spans 0.288 to 0.712 at v 0.116.
        const float u0 = 0.42f - t * 0.22f, u1 = 0.58f + t * 0.22f, v = 0.26f - t * 0.24f;
        s.Rect(u0, v, u1, v + 0.03f + t * 0.02f, Hex("#FFFFF0"));
    }
}

void Generic(Scene& s, const std::string& name) {
    Rng r(HashName(name));
    // Braces evaluate left to right, so the three draws go to red, green and blue in a fixed order
    // and a name keeps its colour.
    const Rgba a{r.Range(0.2f, 0.8f), r.Range(0.2f, 0.8f), r.Range(0.2f, 0.8f), 1};
    s.Sky(Shade(a, 1.4f), a, 0.6f);
    s.Ground(Shade(a, 0.5f), Shade(a, 0.7f), 0.6f);
}

} // namespace

// Names are matched exactly, including case; any other name gets a plain sky and ground tinted
// from its hash.
Image PaintMapPicture(const std::string& mapType, int width, int height) {
    Image img(width, height);
    Scene s{img, float(width), float(height)};
    if (mapType == "Labyrinth") Labyrinth(s);
    else if (mapType == "BigCity") BigCity(s);
    else if (mapType == "DeDust2") DeDust2(s);
    else if (mapType == "Lloydminster") Lloydminster(s);
    else if (mapType == "Backrooms") Backrooms(s);
    else Generic(s, mapType);
    return img;
}

} // namespace assetgen
