/*
 * Draws real widgets into an off-screen framebuffer and gives tests the pixels to check. The GL
 * context is made once and shared, while SetUp builds a new engine, camera and canvas for each
 * test. A test adds widgets, calls Draw to run a frame and copy the framebuffer into `pixels`,
 * then looks at them with At or Count. WritePicture creates texture files in a temporary assets
 * folder, which TearDown removes again.
 */
#include "DrawFixture.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>
#include <unistd.h>

#include "platform/core/Resources.h"

namespace arena::test {

namespace {
// Frees the suite's context after the last test.
class GlEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        delete DrawTest::s_gl;
        DrawTest::s_gl = nullptr;
    }
};
// The variable exists for its initialiser, which registers the environment before the tests run.
// GoogleTest takes ownership of it and deletes it.
[[maybe_unused]] ::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new GlEnvironment);
} // namespace

void DrawTest::SetUpTestSuite() {
    // CI has no display: SDL's off-screen driver gives an EGL context.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Runs once for each suite built on this fixture, so a context that already exists is kept.
    if (s_gl) return;
    try {
        s_gl = new HeadlessGl(kWidth, kHeight, ContextOptions{true, false, true}, true);
    } catch (const std::exception& e) {
        // Kept instead of thrown, so that SetUp can fail each test with the reason.
        s_error = e.what();
    }
}

void DrawTest::SetUp() {
    // A fatal failure here skips the test body, but TearDown still runs and has to cope with a
    // null engine.
    ASSERT_NE(s_gl, nullptr) << "no GL context could be made: " << s_error;
    s_gl->MakeCurrent();
    Canvas::SetScreenSize(Vec2(kWidth, kHeight));
    engine = std::make_unique<Engine>();
    // Added before the UiRenderer, so the scene clears the target first and the interface is drawn
    // over it.
    render = &engine->AddSystem<RenderSystem>(&engine->GetScene());
    render->SetTarget(s_gl->Target());
    ui = &engine->AddSystem<UiRenderer>(*s_gl->Gui(), *render);
    Camera* camera = engine->GetScene().CreateObject("Camera")->AddComponent<Camera>();
    camera->SetClearColor(kBackground);
    canvas = Ui::CreateCanvas(engine->GetScene(), "Canvas");
    canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    root = canvas->GetRect();
}

void DrawTest::TearDown() {
    // The engine goes first, while the context and the temporary assets still exist.
    engine.reset();
    if (!_assets.empty()) {
        Resources::SetAssetsDirectory(_previousAssets);
        std::error_code ec;
        // The error_code overload doesn't throw, so a folder that can't be removed won't fail the
        // test.
        std::filesystem::remove_all(_assets, ec);
    }
}

RectTransform* DrawTest::Box(const std::string& name, RectTransform& parent, Vec2 min, Vec2 size) {
    RectTransform* rt = Ui::CreateElement(name, parent);
    rt->Place(Vec2(0, 0), min, size, Vec2(0, 0));
    return rt;
}

Image* DrawTest::Panel(const std::string& name, RectTransform& parent, Vec2 min, Vec2 size, const Color& color) {
    Image* image = Box(name, parent, min, size)->Owner()->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Text* DrawTest::Label(const std::string& text, RectTransform& parent, Vec2 min, Vec2 size, float fontSize, Alignment alignment,
                      const Color& color) {
    Text* t = Box("label", parent, min, size)->Owner()->AddComponent<Text>(text);
    t->SetFontSize(fontSize);
    t->SetAlignment(alignment);
    t->SetColor(color);
    return t;
}

void DrawTest::Draw() {
    engine->Frame(1.0f / 60);
    // At and Count read this copy, so they need a Draw first and another one after a change.
    pixels = s_gl->ReadPixels();
}

Rgb DrawTest::At(int x, int y) const {
    // y counts from the bottom, so y 0 is row 239 and y 239 is row 0. Each pixel takes four bytes,
    // and the alpha is left out of the result.
    const std::size_t row = static_cast<std::size_t>(kHeight - 1 - y); // read back top row first
    const std::size_t i = (row * kWidth + static_cast<std::size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

int DrawTest::Count(Vec2 min, Vec2 max, const std::function<bool(Rgb)>& pred, Rect* box) const {
    int n = 0;
    // Starts inside out, so the first match sets both corners. With no match the box stays that
    // way, and callers should look at the count first.
    Rect b{Vec2(1e9f), Vec2(-1e9f)};
    for (int y = std::max(0, int(min.y)); y < std::min(kHeight, int(max.y)); ++y)
        for (int x = std::max(0, int(min.x)); x < std::min(kWidth, int(max.x)); ++x)
            if (pred(At(x, y))) {
                ++n;
                b.min = glm::min(b.min, Vec2(x, y));
                // The upper corner is exclusive: a single match at (3, 4) gives a box from (3, 4)
                // to (4, 5).
                b.max = glm::max(b.max, Vec2(x + 1, y + 1));
            }
    if (box) *box = b;
    return n;
}

void DrawTest::WritePicture(const std::string& name, Rgb top, Rgb bottom, int size) {
    // The first picture of a test sets up the folder; later ones add to it, and the previous
    // directory is remembered just once.
    if (_assets.empty()) {
        _previousAssets = Resources::AssetsDirectory();
        // The process id keeps test processes running at the same time out of each other's folder.
        _assets = std::filesystem::temp_directory_path() / ("arena_uidraw_tests_" + std::to_string(getpid()));
        std::filesystem::create_directories(_assets);
        Resources::SetAssetsDirectory(_assets);
    }
    const std::filesystem::path file = _assets / (name + ".png");
    // The name may contain folders, so they are created before the file is written.
    std::filesystem::create_directories(file.parent_path());
    std::vector<unsigned char> px(static_cast<std::size_t>(size * size * 4));
    for (int y = 0; y < size; ++y) // PNG rows go top first
        for (int x = 0; x < size; ++x) {
            // For a size of 16, rows 0 to 7 take `top`. With an odd size the extra row goes to
            // `bottom`.
            const Rgb c = y < size / 2 ? top : bottom;
            unsigned char* p = px.data() + (y * size + x) * 4;
            p[0] = static_cast<unsigned char>(c.r);
            p[1] = static_cast<unsigned char>(c.g);
            p[2] = static_cast<unsigned char>(c.b);
            p[3] = 255;
        }
    ASSERT_TRUE(stbi_write_png(file.string().c_str(), size, size, 4, px.data(), size * 4));
}

} // namespace arena::test
