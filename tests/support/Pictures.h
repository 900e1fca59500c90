#pragma once
// Pictures from tests: an off-screen GL context (software rendering will do)
// and the player's view written into the build folder's screenshots/.
#include <cstdio>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "content/Viewer.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/HeadlessGl.h"

namespace testpictures {

// A context where one can be made, else none (the tests then take no
// pictures); it must outlive the world that draws into it.
inline std::unique_ptr<arena::HeadlessGl> PictureContext() {
    try {
        return std::make_unique<arena::HeadlessGl>(1280, 720, arena::ContextOptions{true, false, true}, true);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "no pictures: %s\n", e.what());
        return nullptr;
    }
}

// The player's view as `name` in the build folder; the engine draws only this one frame.
inline void WriteScreenshot(arena::Engine& engine, arena::HeadlessGl* gl, const char* name) {
    if (!gl) return;
    const auto folder = std::filesystem::path(ARENA_TEST_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(Viewer::Screenshot(engine, *gl, Viewer::CameraView::Player, (folder / name).string())) << name;
    engine.GetSystem<arena::RenderSystem>()->SetTarget({});
}

} // namespace testpictures
