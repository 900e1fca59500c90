/*
 * Draws a side view of a weapon, muzzle to the right, by stacking simple shapes on one canvas.
 * PaintWeapon picks a branch by the kind string, and each branch calls Part for outlined pieces
 * and Detail for flat marks. Paint order is depth: a later shape covers the earlier ones, so
 * moving a line changes which piece lies in front. Neighbouring shapes overlap by a few pixels to
 * leave no gaps between them.
 */
#include "Pictures.h"

namespace assetgen {

namespace {
const Rgba kInk = Hex("#141414");
const Rgba kBody = Hex("#4A4F57");
const Rgba kDark = Hex("#2B2E33");
const Rgba kLight = Hex("#8A919C");
const Rgba kWood = Hex("#8B5A2B");

struct Gun {
    Image img{256, 128};
    // Every part gets its own ink outline, so two parts that touch show a dark line between them.
    // Shapes that should read as one piece have to be joined with Union first.
    void Part(const Sdf& s, Rgba c) { img.FillOutlined(s, c, kInk, 3.5f); }
    void Detail(const Sdf& s, Rgba c) { img.Fill(s, c); }
};
} // namespace

Image PaintWeapon(const std::string& kind) {
    Gun g;
    if (kind == "Rifle") {
        // Subtracting 2 from the distance grows the polygon by 2 pixels and rounds its corners.
        g.Part([](V2 p) { return Polygon(p, {{14, 58}, {58, 52}, {62, 72}, {22, 86}, {12, 84}}) - 2; }, kWood);      // stock
        g.Part([](V2 p) { return Polygon(p, {{104, 72}, {128, 72}, {122, 112}, {102, 108}}) - 2; }, kDark);        // magazine
        g.Part([](V2 p) { return Box(p, {88, 78}, {8, 14}, 3, 12); }, kDark);                                      // grip
        // Box takes a centre and half sizes, so this one spans x 58 to 162 and y 45 to 71. Coming
        // after the stock, magazine and grip, it hides their inner ends.
        g.Part([](V2 p) { return Box(p, {110, 58}, {52, 13}, 3); }, kBody);                                        // receiver
        g.Part([](V2 p) { return Box(p, {182, 58}, {26, 9}, 3); }, kWood);                                         // handguard
        g.Part([](V2 p) { return Box(p, {226, 56}, {22, 3.5f}, 1.5f); }, kDark);                                   // barrel
        g.Part([](V2 p) { return Box(p, {112, 40}, {18, 5}, 2); }, kDark);                                         // sight rail
        g.Detail([](V2 p) { return Box(p, {110, 54}, {44, 2}, 1); }, kLight);
    } else if (kind == "SniperRifle") {
        g.Part([](V2 p) { return Polygon(p, {{6, 60}, {70, 58}, {78, 70}, {40, 78}, {16, 90}, {6, 88}}) - 2; }, Hex("#556B2F"));
        g.Part([](V2 p) { return Box(p, {82, 80}, {7, 13}, 3, 14); }, kDark);                                      // grip
        g.Part([](V2 p) { return Box(p, {112, 62}, {40, 9}, 3); }, kBody);                                         // receiver
        // Unlike the rifle's, this magazine is painted after the receiver and lies over its lower
        // edge.
        g.Part([](V2 p) { return Box(p, {104, 74}, {8, 10}, 2); }, kDark);                                         // magazine
        g.Part([](V2 p) { return Box(p, {196, 60}, {54, 3.5f}, 1.5f); }, kDark);                                  // long barrel
        g.Part([](V2 p) { return Box(p, {246, 60}, {6, 5}, 2); }, kBody);                                          // muzzle brake
        // The tube and its two end pieces are merged before outlining, so no ink line cuts across
        // the joins.
        g.Part([](V2 p) { return Union(Box(p, {110, 38}, {34, 8}, 7), Union(Box(p, {76, 38}, {6, 11}, 3), Box(p, {146, 38}, {6, 11}, 3))); }, kDark); // scope
        g.Detail([](V2 p) { return Circle(p, {150, 38}, 5); }, Hex("#4CC9F0"));
        g.Part([](V2 p) { return Union(Segment(p, {176, 66}, {164, 100}, 2.5f), Segment(p, {176, 66}, {190, 100}, 2.5f)); }, kDark); // bipod
    } else if (kind == "RocketLauncher") {
        g.Part([](V2 p) { return Box(p, {120, 60}, {100, 15}, 6); }, Hex("#556B2F"));                           // tube
        // Reaches 4 pixels past the tube above and below, and covers the tube's left end at x 20.
        g.Part([](V2 p) { return Box(p, {22, 60}, {8, 19}, 3); }, kDark);                                        // rear flare
        g.Part([](V2 p) { return Polygon(p, {{218, 48}, {238, 50}, {252, 60}, {238, 70}, {218, 72}}) - 1; }, Hex("#E85D04")); // warhead
        g.Part([](V2 p) { return Box(p, {104, 86}, {7, 14}, 3, 10); }, kDark);                                     // grip
        g.Part([](V2 p) { return Box(p, {150, 84}, {6, 11}, 3, -6); }, kDark);                                     // front grip
        g.Part([](V2 p) { return Box(p, {130, 38}, {12, 7}, 2); }, kDark);                                         // sight
        // The half height of 15 matches the tube's, so both bands run across its full height.
        for (float x : {60.0f, 180.0f}) g.Detail([x](V2 p) { return Box(p, {x, 60}, {4, 15}); }, Hex("#3E4F22"));
    } else { // GrenadeLauncher and anything else
        g.Part([](V2 p) { return Polygon(p, {{10, 56}, {62, 54}, {66, 70}, {20, 84}, {10, 82}}) - 2; }, kBody);   // stock
        g.Part([](V2 p) { return Box(p, {82, 80}, {8, 14}, 3, 12); }, kDark);                                      // grip
        g.Part([](V2 p) { return Box(p, {200, 58}, {44, 15}, 5); }, kDark);                                        // fat barrel
        g.Part([](V2 p) { return Box(p, {240, 58}, {6, 18}, 3); }, kBody);                                         // muzzle
        // Spans x 92 to 160 and is painted after the barrel, whose left end at x 156 disappears
        // under it.
        g.Part([](V2 p) { return Ellipse(p, {126, 62}, 34, 26); }, Hex("#4F772D"));                               // drum
        // The dots sit 14 pixels apart around the drum's centre at y 62.
        for (float y : {48.0f, 62.0f, 76.0f}) g.Detail([y](V2 p) { return Circle(p, {126, y}, 5); }, Hex("#31572C"));
        g.Part([](V2 p) { return Box(p, {200, 36}, {10, 5}, 2); }, kBody);                                         // sight
    }
    return g.img;
}

} // namespace assetgen
