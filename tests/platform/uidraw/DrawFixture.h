#pragma once
// One off-screen GL context with Dear ImGui for the whole suite (a 320 x 240
// framebuffer), and per test an engine with a render system clearing to a
// known colour, a UiRenderer after it and a canvas at scale 1 over the
// framebuffer. Pixels are read back with the origin at the bottom-left, as
// the widget layer counts them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <imgui.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Ui.h"
#include "platform/uidraw/UiRenderer.h"
#include "platform/window/HeadlessGl.h"
#include "platform/window/ImGuiLayer.h"

namespace arena::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool Near(const Rgb& o, int tolerance) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
    bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }
inline Rgb ToRgb(const Color& c) { return {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))}; }

class DrawTest : public ::testing::Test {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    static inline const Color kBackground{51 / 255.0f, 102 / 255.0f, 153 / 255.0f, 1}; // exact in 8 bits

    static void SetUpTestSuite();
    static inline HeadlessGl* s_gl = nullptr; // lives for the process: the context outlives every engine
    static inline std::string s_error;

protected:
    void SetUp() override;
    void TearDown() override;

    // A box at `min` (bottom-left, pixels) of `size`, under `parent`.
    RectTransform* Box(const std::string& name, RectTransform& parent, Vec2 min, Vec2 size);
    Image* Panel(const std::string& name, RectTransform& parent, Vec2 min, Vec2 size, const Color& color);
    Text* Label(const std::string& text, RectTransform& parent, Vec2 min, Vec2 size, float fontSize,
                Alignment alignment = Alignment::MiddleCenter, const Color& color = {1, 1, 1, 1});

    // Runs one engine frame (scene, then interface) and reads the pixels.
    void Draw();
    Rgb At(int x, int y) const;
    // Pixels inside [min, max) that satisfy `pred`; and their bounding box.
    int Count(Vec2 min, Vec2 max, const std::function<bool(Rgb)>& pred, Rect* box = nullptr) const;
    static bool Whitish(Rgb c) { return c.r > 180 && c.g > 180 && c.b > 180; }

    // A folder made the assets folder for the test; and a PNG in it whose
    // top half is `top` and bottom half `bottom`.
    void WritePicture(const std::string& name, Rgb top, Rgb bottom, int size = 16);

    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;
    UiRenderer* ui = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* root = nullptr;
    std::vector<unsigned char> pixels;

private:
    std::filesystem::path _assets, _previousAssets;
};

} // namespace arena::test
