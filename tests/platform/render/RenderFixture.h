#pragma once
// One off-screen GL context for the whole suite, a fresh engine and render
// system per test, and helpers to build small scenes and read pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/HeadlessGl.h"

namespace arena::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool RedDominant() const { return r > 90 && r > 2 * g && r > 2 * b; }
    bool Near(const Rgb& o, int tolerance) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
    double DistanceTo(const Rgb& o) const {
        return std::sqrt(double((r - o.r) * (r - o.r) + (g - o.g) * (g - o.g) + (b - o.b) * (b - o.b)));
    }
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }
inline Rgb ToRgb(const Color& c) { return {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))}; }

class RenderTest : public ::testing::Test {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;
    static inline const Color kSky{0.2f, 0.4f, 0.8f, 1};

    static void SetUpTestSuite() {
        // CI has no display: SDL's off-screen driver gives an EGL context.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (s_gl) return;
        try {
            s_gl = new HeadlessGl(kWidth, kHeight);
        } catch (const std::exception& e) {
            s_error = e.what();
        }
    }

protected:
    void SetUp() override {
        ASSERT_NE(s_gl, nullptr) << "no GL context could be made: " << s_error;
        s_gl->MakeCurrent();
        RenderSettings::Reset();
        // Neutral ambient: faces the sun misses keep half their colour.
        RenderSettings::Current().ambientColor = {0.5f, 0.5f, 0.5f, 1};
        _engine = std::make_unique<Engine>();
        _render = &_engine->AddSystem<RenderSystem>(&_engine->GetScene());
        _render->SetTarget(s_gl->Target());
    }
    void TearDown() override {
        _engine.reset();
        RenderSettings::Reset();
        if (!_assets.empty()) {
            Resources::SetAssetsDirectory(_previousAssets);
            std::error_code ec;
            std::filesystem::remove_all(_assets, ec);
        }
    }

    Scene& GetScene() { return _engine->GetScene(); }
    RenderSystem& Renderer() { return *_render; }
    HeadlessGl& Gl() { return *s_gl; }

    // A camera tagged "MainCamera" at `position` turned by Euler angles (degrees).
    Camera* AddCamera(const Vec3& position, const Vec3& euler = Vec3(0), const std::string& tag = "MainCamera") {
        GameObject* go = GetScene().CreateObject("Camera");
        go->SetTag(tag);
        go->GetTransform().SetPosition(position);
        go->GetTransform().SetEulerAngles(euler);
        Camera* c = go->AddComponent<Camera>();
        c->SetClearColor(kSky);
        return c;
    }
    DirectionalLight* AddLight(const Vec3& euler, float intensity = 1) {
        GameObject* go = GetScene().CreateObject("Sun");
        go->GetTransform().SetEulerAngles(euler);
        DirectionalLight* l = go->AddComponent<DirectionalLight>();
        l->SetLightColor({1, 1, 1, 1});
        l->SetIntensity(intensity);
        return l;
    }
    MeshRenderer* AddBox(const Vec3& position, const Vec3& scale, const Color& color, bool isStatic = false,
                         MeshKind kind = MeshKind::Box) {
        GameObject* go = GetScene().CreateObject("Box");
        go->GetTransform().SetPosition(position);
        go->GetTransform().SetLocalScale(scale);
        Material m;
        m.color = color;
        m.isStatic = isStatic;
        return go->AddComponent<MeshRenderer>(kind, m);
    }

    // Runs one engine frame (which renders) and reads the target back.
    void Draw() {
        _engine->Frame(1.0f / 60);
        _pixels = s_gl->ReadPixels();
    }
    Rgb At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        return {_pixels[i], _pixels[i + 1], _pixels[i + 2]};
    }
    Rgb Centre() const { return At(kWidth / 2, kHeight / 2); }
    // The pixel where the main camera sees a world point.
    Rgb AtWorld(const Vec3& p) const {
        const Vec3 vp = Camera::Main()->WorldToViewportPoint(p, float(kWidth) / kHeight);
        const int x = std::clamp(int(vp.x * kWidth), 0, kWidth - 1);
        const int y = std::clamp(int((1 - vp.y) * kHeight), 0, kHeight - 1);
        return At(x, y);
    }
    template <typename Pred> int CountPixels(Pred pred) const {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (pred(At(x, y))) ++n;
        return n;
    }

    // A folder of test pictures, made as the assets folder for the test.
    std::filesystem::path UseTestAssets();
    // Writes a solid-colour PNG under the test assets as <name>.png.
    void WritePicture(const std::string& name, const Color& color, int size = 16);

    std::unique_ptr<Engine> _engine;
    RenderSystem* _render = nullptr;
    std::vector<unsigned char> _pixels;
    std::filesystem::path _assets;
    std::filesystem::path _previousAssets;

public:
    static inline HeadlessGl* s_gl = nullptr; // lives for the process: the context outlives every engine
    static inline std::string s_error;
};

} // namespace arena::test
