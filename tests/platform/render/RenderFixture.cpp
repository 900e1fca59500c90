/*
 * Ends the shared GL context and supplies picture files for the render tests. The context is
 * deleted once, after all tests, when no fixture's engine is left to use it. The asset folder is
 * made on first use and replaces the current one until the fixture's TearDown restores it.
 */
#include "RenderFixture.h"

#include <stb_image_write.h>
#include <unistd.h>

namespace arena::test {

namespace {
// Frees the suite's context after the last test.
class GlEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        delete RenderTest::s_gl;
        RenderTest::s_gl = nullptr;
    }
};
// Googletest takes ownership of the environment, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new GlEnvironment);
} // namespace

std::filesystem::path RenderTest::UseTestAssets() {
    // Later calls in a test must not save the directory again, or the test folder would replace
    // the one to restore.
    if (_assets.empty()) {
        _previousAssets = Resources::AssetsDirectory();
        _assets = std::filesystem::temp_directory_path() / ("arena_render_tests_" + std::to_string(getpid()));
        std::filesystem::create_directories(_assets);
        Resources::SetAssetsDirectory(_assets);
    }
    return _assets;
}

void RenderTest::WritePicture(const std::string& name, const Color& color, int size) {
    const std::filesystem::path file = UseTestAssets() / (name + ".png");
    std::filesystem::create_directories(file.parent_path());
    std::vector<unsigned char> px(static_cast<std::size_t>(size * size * 4));
    const Rgb c = ToRgb(color);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<unsigned char>(c.r);
        px[i + 1] = static_cast<unsigned char>(c.g);
        px[i + 2] = static_cast<unsigned char>(c.b);
        px[i + 3] = static_cast<unsigned char>(std::lround(color.a * 255));
    }
    ASSERT_TRUE(stbi_write_png(file.string().c_str(), size, size, 4, px.data(), size * 4));
}

} // namespace arena::test
