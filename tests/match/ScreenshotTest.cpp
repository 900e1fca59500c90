// Every map rendered off-screen (Mesa in CI) must be a real picture of that
// map: not blank, not one colour, and showing the map's own main materials.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <iostream>
#include <map>

#include "config/ConfigurationNames.h"
#include "content/MapTemplates.h"
#include "content/Viewer.h"
#include "content/maps/MapLayout.h"
#include "MatchWorld.h"
#include "platform/window/HeadlessGl.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

Picture Load(const std::string& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (data) p.rgb.assign(data, data + p.width * p.height * 3);
    stbi_image_free(data);
    return p;
}

// Share of pixels with the colour direction of `c` (brightness may differ:
// light and fog change it).
double ShareLike(const Picture& p, const arena::Color& c) {
    const arena::Vec3 want = glm::normalize(arena::Vec3(c.r, c.g, c.b) + 0.02f);
    std::size_t n = 0;
    for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3) {
        const arena::Vec3 px = glm::normalize(arena::Vec3(p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]) / 255.0f + 0.02f);
        n += glm::dot(px, want) > 0.995f;
    }
    return static_cast<double>(n) / (p.rgb.size() / 3);
}

class MapScreenshot : public ::testing::TestWithParam<Configuration::MapType> {};

TEST_P(MapScreenshot, IsARealPictureOfTheMap) {
    arena::HeadlessGl gl(640, 360);
    MatchWorld world(5);
    world.Load(GetParam(), Configuration::PlayerType::Human);
    world.BeginRound();
    world.Run(6);
    const std::string name(ToString(GetParam()));
    // Kept in the build folder, to be looked at: the overview and the player's view.
    const auto folder = std::filesystem::path(ARENA_TEST_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    const auto path = folder / (name + ".png");
    ASSERT_TRUE(Viewer::Screenshot(*world.engine, gl, Viewer::CameraView::Player, (folder / (name + "_Player.png")).string()));
    ASSERT_TRUE(Viewer::Screenshot(*world.engine, gl, Viewer::CameraView::Overview, path.string()));
    const Picture shot = Load(path.string());
    std::cout << "screenshot: " << path.string() << "\n";
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 360);

    std::map<std::uint32_t, int> colours;
    for (std::size_t i = 0; i + 2 < shot.rgb.size(); i += 3)
        ++colours[(shot.rgb[i] >> 3) << 10 | (shot.rgb[i + 1] >> 3) << 5 | (shot.rgb[i + 2] >> 3)];
    int largest = 0;
    for (auto [c, count] : colours) largest = std::max(largest, count);
    EXPECT_GT(colours.size(), 60u) << "a picture, not a few flat colours";
    EXPECT_LT(largest, shot.width * shot.height * 0.6) << "no single colour fills the frame";

    // The map's own palette shows: several of its materials each cover a
    // visible share of the frame (matched by colour direction, so that light
    // and fog may change the brightness).
    const auto& layout = Content::Layout(name);
    int shown = 0;
    std::string report;
    for (const auto& m : layout.materials) {
        const double share = ShareLike(shot, m.color);
        report += m.name + "=" + std::to_string(share).substr(0, 5) + " ";
        shown += share > 0.01;
    }
    EXPECT_GE(shown, 2) << report;
}

INSTANTIATE_TEST_SUITE_P(Maps, MapScreenshot, ::testing::ValuesIn(AllMaps()));

} // namespace
