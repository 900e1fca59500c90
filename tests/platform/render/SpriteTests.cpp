// Pictures, labels and particles: camera-facing quads.
#include "RenderFixture.h"

#include <stb_image_write.h>

#include "platform/render/TextureCache.h"

#include "platform/render/ParticleSystem.h"
#include "platform/render/PictureRenderer.h"
#include "platform/render/TextLabel3D.h"

namespace arena::test {
namespace {

using SpriteRender = RenderTest;

// The bounds leave room for slightly changed shades, while keeping red and blue low rejects yellow
// and white, which are just as high in green.
bool IsGreen(const Rgb& p) { return p.g > 150 && p.r < 80 && p.b < 80; }
bool IsMagenta(const Rgb& p) { return p.r > 200 && p.b > 200 && p.g < 50; }

struct FacingCase {
    const char* name;
    Billboard facing;
    Vec3 cameraPosition;
    Vec3 cameraEuler;
    bool visible;
};

TEST_F(SpriteRender, PictureTurnsToFaceTheCameraFromAnyAngle) {
    // Each camera stands 6 units from the picture's centre at (0, 1.5, 0) and is turned towards
    // it: at x = 6, for example, a yaw of -90 looks back along -x. The overhead camera is pitched
    // 89 degrees and moved 0.01 in z, so that it does not look exactly straight down. The last two
    // cases show the same fixed picture face on and edge on, so only the second must vanish.
    const FacingCase cases[] = {
        {"spherical, from the front", Billboard::Spherical, {0, 1.5f, -6}, {0, 0, 0}, true},
        {"spherical, from the side", Billboard::Spherical, {6, 1.5f, 0}, {0, -90, 0}, true},
        {"spherical, from above", Billboard::Spherical, {0, 7.5f, 0.01f}, {89, 0, 0}, true},
        {"upright, from the side", Billboard::Upright, {6, 1.5f, 0}, {0, -90, 0}, true},
        {"fixed, from the front", Billboard::None, {0, 1.5f, 6}, {0, 180, 0}, true},
        {"fixed, edge on from the side", Billboard::None, {6, 1.5f, 0}, {0, -90, 0}, false},
    };
    WritePicture("Textures/Nextbots/Green", {0, 1, 0, 1});
    for (const FacingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty scene; a camera or picture left from the case before would take
        // part in this one's frame.
        GetScene().Clear();
        AddCamera(c.cameraPosition, c.cameraEuler);
        GameObject* bot = GetScene().CreateObject("Nextbot");
        bot->GetTransform().SetPosition({0, 1.5f, 0});
        auto* picture = bot->AddComponent<PictureRenderer>("Textures/Nextbots/Green", Vec2(2, 2));
        picture->SetFacing(c.facing);
        Draw();
        // Comparing with the flag checks both outcomes: the edge-on picture must leave the centre
        // pixel not green, rather than merely going untested.
        EXPECT_EQ(IsGreen(Centre()), c.visible) << Centre();
        if (c.visible) {
            EXPECT_GT(CountPixels(IsGreen), 1000);
        }
    }
}

// Faces in the atlas: pictures of its folders share one texture, so that they
// draw (and cast) in one call, each from its own cell, the right way up; a
// picture larger than a cell is scaled down to fit, keeping its shape.
TEST_F(SpriteRender, PicturesOfTheAtlasFoldersShareOneTextureAndDrawInOneCall) {
    // The folder list belongs to the class and not to one cache, so it outlives this test's
    // renderer. It has to be set before the pictures are first loaded, as it decides which of them
    // go into the atlas.
    TextureCache::SetAtlasFolders({"Textures/Faces/"});
    struct Restore {
        // A destructor does the reset because the ASSERT below returns from the test early when it
        // fails, and later tests must not inherit the folders.
        ~Restore() { TextureCache::SetAtlasFolders({}); }
    } restore;
    WritePicture("Textures/Faces/Green", {0, 1, 0, 1});
    // 600 x 300, red over blue.
    const std::filesystem::path file = UseTestAssets() / "Textures/Faces/Wide.png";
    std::vector<unsigned char> px(600 * 300 * 4);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 600; ++x) {
            // Four bytes per pixel, rows stored from the top: y = 0 to 149 are red and y = 150 to
            // 299 blue, so an upside-down draw swaps the two colours checked below.
            unsigned char* p = px.data() + (y * 600 + x) * 4;
            p[0] = y < 150 ? 255 : 0;
            p[1] = 0;
            p[2] = y < 150 ? 0 : 255;
            p[3] = 255;
        }
    ASSERT_TRUE(stbi_write_png(file.string().c_str(), 600, 300, 4, px.data(), 600 * 4));
    WritePicture("Textures/Elsewhere", {1, 1, 0, 1});

    AddCamera({0, 1.5f, -8});
    const auto add = [&](const char* name, float x) {
        GameObject* go = GetScene().CreateObject(name);
        go->GetTransform().SetPosition({x, 1.5f, 0});
        return go->AddComponent<PictureRenderer>(name, Vec2(2.4f, 2.4f));
    };
    add("Textures/Faces/Green", -1.5f);
    add("Textures/Faces/Wide", 1.5f);
    Draw();
    // Two pictures with different names can share a call only if they are drawn from the same
    // texture.
    EXPECT_EQ(Renderer().Stats().drawCalls, 1);
    EXPECT_TRUE(IsGreen(AtWorld({-1.5f, 1.5f, 0}))) << AtWorld({-1.5f, 1.5f, 0});
    // The picture is centred at y = 1.5, where its colours meet, so 2.0 and 1.0 sample half a unit
    // to either side of the border.
    EXPECT_TRUE(AtWorld({1.5f, 2.0f, 0}).RedDominant()) << "the top half is red: " << AtWorld({1.5f, 2.0f, 0});
    const Rgb bottom = AtWorld({1.5f, 1.0f, 0});
    EXPECT_TRUE(bottom.b > 200 && bottom.r < 40) << "the bottom half is blue: " << bottom;

    TextureCache& cache = Renderer().Textures();
    const TextureInfo& green = cache.Get(cache.Acquire("Textures/Faces/Green"));
    const TextureInfo& wide = cache.Get(cache.Acquire("Textures/Faces/Wide"));
    EXPECT_EQ(green.id, wide.id);
    EXPECT_TRUE(green.inAtlas && wide.inAtlas);
    // 600 x 300 is scaled by its longer side: the width becomes a whole cell and the height half a
    // cell, which keeps the 2 to 1 shape.
    EXPECT_EQ(wide.width, TextureCache::kAtlasCell);
    EXPECT_EQ(wide.height, TextureCache::kAtlasCell / 2);
    // A small picture is not enlarged to fill its cell; it still reports 16 texels.
    EXPECT_EQ(green.width, 16);
    for (const TextureInfo* t : {&green, &wide}) {
        EXPECT_GE(t->uvMin.x, 0);
        EXPECT_GE(t->uvMin.y, 0);
        EXPECT_LE(t->uvMax.x, 1);
        EXPECT_LE(t->uvMax.y, 1);
    }
    // The two regions are apart if green ends before wide begins on at least one axis. The check
    // runs in this direction only, so it also relies on green, added to the scene first, having
    // the earlier cell.
    EXPECT_TRUE(green.uvMax.x <= wide.uvMin.x || green.uvMax.y <= wide.uvMin.y) << "two pictures in one cell";
    EXPECT_EQ(cache.AtlasPages(), 1u);

    // A picture outside the folders keeps a texture of its own: one more call.
    add("Textures/Elsewhere", 0);
    Draw();
    EXPECT_EQ(Renderer().Stats().drawCalls, 2);
    EXPECT_FALSE(cache.Get(cache.Acquire("Textures/Elsewhere")).inAtlas);
}

TEST_F(SpriteRender, PreloadedPicturesTakeTheSlotsAndCellsThatLoadingThemOneByOneGives) {
    TextureCache::SetAtlasFolders({"Textures/Faces/"});
    struct Restore {
        ~Restore() { TextureCache::SetAtlasFolders({}); }
    } restore;
    WritePicture("Textures/Faces/Green", {0, 1, 0, 1});
    WritePicture("Textures/Faces/Red", {1, 0, 0, 1}, 300); // scaled into its cell
    WritePicture("Textures/Plain", {1, 1, 0, 1}, 64);
    // The list mixes both atlas pictures, one outside the atlas, one with no file and a repeated
    // name. Five names thus stand for four different pictures, and the order matters because slots
    // are compared by number.
    const std::vector<std::string> names = {"Textures/Faces/Green", "Textures/Plain", "Textures/Missing", "Textures/Faces/Red",
                                            "Textures/Faces/Green"};
    TextureCache& preloaded = Renderer().Textures();
    preloaded.Preload(names);
    EXPECT_EQ(preloaded.MissingCount(), 1);
    // A second cache that never preloads is the reference: it loads each name on its first
    // Acquire, in the order of the list.
    TextureCache oneByOne;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const int slot = preloaded.Acquire(name);
        EXPECT_EQ(slot, oneByOne.Acquire(name));
        // One slot number indexes both caches, which is meaningful only because the line above
        // expects them to agree.
        const TextureInfo &a = preloaded.Get(slot), &b = oneByOne.Get(slot);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        EXPECT_EQ(a.inAtlas, b.inAtlas);
        EXPECT_EQ(a.placeholder, b.placeholder);
        EXPECT_EQ(a.uvMin, b.uvMin);
        EXPECT_EQ(a.uvMax, b.uvMax);
    }
    EXPECT_EQ(preloaded.MissingCount(), 1) << "acquired after preloading, nothing loads twice";
    EXPECT_EQ(preloaded.Count(), oneByOne.Count());
    // Only the reference cache is released; the renderer's own is still needed for the drawing
    // below.
    oneByOne.Release();
    // And they draw in their own colours.
    AddCamera({0, 1.5f, -8});
    const auto add = [&](const char* name, float x) {
        GameObject* go = GetScene().CreateObject(name);
        go->GetTransform().SetPosition({x, 1.5f, 0});
        go->AddComponent<PictureRenderer>(name, Vec2(2.4f, 2.4f));
    };
    add("Textures/Faces/Green", -3);
    add("Textures/Faces/Red", 0);
    add("Textures/Plain", 3);
    Draw();
    EXPECT_TRUE(IsGreen(AtWorld({-3, 1.5f, 0}))) << AtWorld({-3, 1.5f, 0});
    EXPECT_TRUE(AtWorld({0, 1.5f, 0}).RedDominant()) << AtWorld({0, 1.5f, 0});
    const Rgb yellow = AtWorld({3, 1.5f, 0});
    EXPECT_TRUE(yellow.r > 200 && yellow.g > 200 && yellow.b < 60) << yellow;
}

TEST_F(SpriteRender, TransparentTexelsOfAPictureAreCutOut) {
    // The texels are pure green with zero alpha, so a draw that ignored alpha would turn the
    // centre green instead of leaving the sky.
    WritePicture("Textures/Clear", {0, 1, 0, 0});
    AddCamera({0, 1.5f, -6});
    GameObject* go = GetScene().CreateObject("Picture");
    go->GetTransform().SetPosition({0, 1.5f, 0});
    go->AddComponent<PictureRenderer>("Textures/Clear");
    Draw();
    EXPECT_TRUE(Centre().Near(ToRgb(kSky), 2)) << Centre();
}

TEST_F(SpriteRender, MissingPictureDrawsTheCheckerAndCountsOnce) {
    UseTestAssets();
    AddCamera({0, 1.5f, -6});
    // Two pictures ask for the same missing name and are drawn twice, so a count kept per object
    // or per frame would come to more than one.
    for (float x : {-1.5f, 1.5f}) {
        GameObject* go = GetScene().CreateObject("Picture");
        go->GetTransform().SetPosition({x, 1.5f, 0});
        go->AddComponent<PictureRenderer>("Textures/Nextbots/DoesNotExist", Vec2(2.5f, 2.5f));
    }
    Draw();
    Draw();
    EXPECT_GT(CountPixels(IsMagenta), 500);
    EXPECT_EQ(Renderer().Textures().MissingCount(), 1);
}

TEST_F(SpriteRender, LabelDrawsItsTextInItsColourAroundItsPoint) {
    AddCamera({0, 1.5f, -6});
    GameObject* human = GetScene().CreateObject("Human");
    human->GetTransform().SetPosition({0, 1.5f, 0});
    auto* label = human->AddComponent<TextLabel3D>("ShadowFox", Color{1, 1, 0, 1});
    label->SetHeight(0.8f);
    Draw();
    auto yellow = [](const Rgb& p) { return p.r > 180 && p.g > 180 && p.b < 90; };
    const int lit = CountPixels(yellow);
    EXPECT_GT(lit, 200);
    // The extremes start at the opposite edges, so that the first yellow pixel replaces all four
    // and the box then only grows.
    int minX = kWidth, maxX = 0, minY = kHeight, maxY = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (yellow(At(x, y))) minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    // The middle of the ink's box must fall near the middle of the frame, as the camera looks
    // straight at the label's point. The tolerance covers letters that do not fill their line
    // evenly.
    EXPECT_NEAR((minX + maxX) / 2.0, kWidth / 2.0, 6);
    EXPECT_NEAR((minY + maxY) / 2.0, kHeight / 2.0, 8);
    EXPECT_GT(maxX - minX, 3 * (maxY - minY)) << "one line of nine letters is wide";

    // A new text with Chinese characters grows the atlas and draws too.
    label->SetText("你好");
    Draw();
    // 0x4F60 is the code point of the first of the two characters.
    EXPECT_TRUE(Renderer().LabelGlyphs().HasGlyph(0x4F60));
    EXPECT_GT(CountPixels(yellow), 100);
    EXPECT_LE(Renderer().LabelGlyphs().AtlasWidth(), 2048);
}

TEST_F(SpriteRender, LabelBehindAWallIsHiddenUnlessItIgnoresDepth) {
    AddCamera({0, 1.5f, -6});
    // The wall stands at z = -2, between the camera at -6 and the label at 0, and is large enough
    // to cover the whole text.
    AddBox({0, 1.5f, -2}, {8, 8, 0.2f}, {0.3f, 0.3f, 0.3f, 1});
    GameObject* human = GetScene().CreateObject("Human");
    human->GetTransform().SetPosition({0, 1.5f, 0});
    auto* label = human->AddComponent<TextLabel3D>("ShadowFox", Color{1, 1, 0, 1});
    label->SetHeight(0.8f);
    auto yellow = [](const Rgb& p) { return p.r > 180 && p.g > 180 && p.b < 90; };
    Draw();
    EXPECT_EQ(CountPixels(yellow), 0);
    // Nothing moves between the two draws, so the yellow pixels that appear can come only from
    // this switch.
    label->SetDepthTest(false);
    Draw();
    EXPECT_GT(CountPixels(yellow), 200);
}

TEST_F(SpriteRender, ParticlesDrawAsCameraFacingQuadsInTheirColour) {
    AddCamera({0, 1.5f, -6});
    GameObject* fx = GetScene().CreateObject("Impact");
    fx->GetTransform().SetPosition({0, 1.5f, 0});
    ParticleSettings s;
    // With no start on enable and a rate of zero, particles come from Emit alone. Equal minimum
    // and maximum values take out the randomness, zero speed keeps the quads at the centre, equal
    // colours prevent a fade, and a life of 5 seconds outlasts the frames drawn here.
    s.playOnEnable = false;
    s.emissionRate = 0;
    s.speedMin = s.speedMax = 0;
    s.startSizeMin = s.startSizeMax = 1.5f;
    s.startColor = s.endColor = {0, 1, 0, 1};
    s.lifetimeMin = s.lifetimeMax = 5;
    auto* ps = fx->AddComponent<ParticleSystem>(s);
    Draw();
    EXPECT_EQ(CountPixels(IsGreen), 0);
    ps->Emit(20);
    Draw();
    // All 20 quads lie on top of each other, so their number is read from the statistics; pixels
    // could not tell 20 from one.
    EXPECT_EQ(Renderer().Stats().sprites, 20);
    EXPECT_TRUE(IsGreen(Centre())) << Centre();
}

} // namespace
} // namespace arena::test
