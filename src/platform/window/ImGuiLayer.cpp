/*
 * Runs one ImGui context with its SDL and OpenGL backends. BeginFrame leaves that context current
 * for the widgets, while event handling, atlas builds and the queries switch to it and then put
 * the previous one back. _inFrame pairs BeginFrame with EndFrame, and _deviceReady records that
 * the backend has made its GL objects, which decides how an atlas rebuild treats the font texture.
 */
#include "platform/window/ImGuiLayer.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "platform/render/GameFonts.h"

namespace arena {

// Kept as a member because ImGui's font configuration stores a pointer to the range array instead
// of copying it.
struct ImGuiLayer::Ranges {
    ImVector<ImWchar> glyphs;
};

namespace {
// Makes `ctx` current for the scope and restores the previous one.
struct ContextScope {
    ImGuiContext* previous;
    explicit ContextScope(ImGuiContext* ctx) : previous(ImGui::GetCurrentContext()) { ImGui::SetCurrentContext(ctx); }
    ~ContextScope() { ImGui::SetCurrentContext(previous); }
};
} // namespace

ImGuiLayer::ImGuiLayer(SDL_Window* window, void* glContext, bool gles) : _ranges(std::make_unique<Ranges>()) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    _context = ImGui::CreateContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // no imgui.ini in the working folder
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    // The shader version has to suit the context: ES 3.0 takes "300 es", desktop GL 3.3 takes "330
    // core".
    ImGui_ImplOpenGL3_Init(gles ? "#version 300 es" : "#version 330 core");
    ImGui::SetCurrentContext(previous);
    BuildFontAtlas(std::string());
}

ImGuiLayer::~ImGuiLayer() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(_context);
    if (_inFrame) ImGui::EndFrame();
    // Both backends keep their data in the ImGui context, so they shut down before it is
    // destroyed.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(_context);
    // If this context was the current one, restoring it would leave ImGui pointing at freed
    // memory.
    ImGui::SetCurrentContext(previous == _context ? nullptr : previous);
}

void ImGuiLayer::ProcessEvent(const SDL_Event& e) {
    ContextScope scope(_context);
    ImGui_ImplSDL2_ProcessEvent(&e);
}

void ImGuiLayer::BeginFrame() {
    // Left current on purpose: widgets drawn this frame go to this context.
    ImGui::SetCurrentContext(_context);
    // A frame that never reached EndFrame is closed here and its drawing dropped, since ImGui does
    // not accept two NewFrame calls in a row.
    if (_inFrame) ImGui::EndFrame();
    ImGui_ImplOpenGL3_NewFrame(); // makes the GL objects (and font texture) once
    _deviceReady = true;
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    _inFrame = true;
}

void ImGuiLayer::EndFrame(const RenderTarget& target) {
    // Without an open frame there is nothing to render, and the target is left untouched.
    if (!_inFrame) return;
    ImGui::SetCurrentContext(_context);
    ImGui::Render();
    _inFrame = false;
    // The backend draws into whichever framebuffer is bound.
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiLayer::BuildFontAtlas(const std::string& utf8Text, float pixelSize) {
    ContextScope scope(_context);
    ImGuiIO& io = ImGui::GetIO();
    if (_deviceReady) ImGui_ImplOpenGL3_DestroyFontsTexture();
    // Clearing destroys the old fonts, so an ImFont pointer taken from Font() before a rebuild
    // must not be used after it.
    io.Fonts->Clear();
    GameFonts::BuildRanges(utf8Text, _ranges->glyphs);
    _font = GameFonts::AddFont(*io.Fonts, pixelSize, _ranges->glyphs.Data);
    io.Fonts->Build();
    // Before the first frame the backend makes the texture itself.
    if (_deviceReady) ImGui_ImplOpenGL3_CreateFontsTexture();
}

int ImGuiLayer::AtlasWidth() const {
    ContextScope scope(_context);
    return ImGui::GetIO().Fonts->TexWidth;
}

int ImGuiLayer::AtlasHeight() const {
    ContextScope scope(_context);
    return ImGui::GetIO().Fonts->TexHeight;
}

bool ImGuiLayer::WantsPointer() const {
    ContextScope scope(_context);
    return ImGui::GetIO().WantCaptureMouse;
}

bool ImGuiLayer::WantsKeyboard() const {
    ContextScope scope(_context);
    return ImGui::GetIO().WantCaptureKeyboard;
}

} // namespace arena
