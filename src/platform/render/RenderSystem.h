#pragma once
// The renderer: an engine system whose Render stage draws the scene's render
// components into a target (the window or an off-screen framebuffer).
//
// Each frame, for every enabled camera in order of Depth: clear as the camera
// says; draw the static batches (static mesh renderers merged per material
// and layer into one world-space buffer, rebuilt only when one is added,
// removed, changed or moved); the dynamic mesh renderers, culled by a
// bounding sphere against the view frustum and far plane, the small opaque
// ones merged per texture (MeshBatch.h), the others one call each; pictures
// (alpha cut-out); outlines (stencil); transparent meshes back to front;
// labels and particles (blended, one call per texture). Then the screen
// tints over the whole frame. Lighting: the first enabled DirectionalLight
// (Lambert), RenderSettings' ambient colour and linear distance fog.
//
// Shadows: before the cameras, the sun's shadow map is drawn over the view of
// the first camera that clears colour (the main camera), in two cascades
// (ShadowCascades.h); opaque static batches, dynamic meshes and pictures (cut
// out by their alpha, facing that camera) on its culling mask cast, the last
// two only when within a few metres of its view. Only that
// camera's meshes receive them: a later camera drawing over it (the arms)
// stays unshadowed.
//
// GL objects are made at the first Render with the context current then,
// and freed by Shutdown (the engine calls it when it is destroyed), so the
// context must outlive the engine.
//
// Limitations: one shadowing light, no point or spot lights, no post-processing but
// the multiplying tint, no level of detail; static batches are not split in
// space but into chunks of the ground, culled each; blended sprites are not
// sorted; a static renderer's layer change is seen only at the next rebuild;
// outlines follow only mesh renderers (not pictures); custom meshes must not
// change after they are given to a renderer.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Billboard.h"
#include "platform/render/Frustum.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/LabelFont.h"
#include "platform/render/MeshBatch.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/ShadowCascades.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/StaticBatcher.h"
#include "platform/render/TextureCache.h"

namespace arena {

class Camera;
class MeshRenderer;
struct RenderRegistry;

class RenderSystem : public EngineSystem {
public:
    static constexpr int kShadowSize = 768; // texels per cascade, square
    // Draws the components of `scene` (nullptr: of every scene).
    explicit RenderSystem(Scene* scene = nullptr);
    ~RenderSystem() override;

    void SetTarget(const RenderTarget& target) { _target = target; }
    const RenderTarget& Target() const { return _target; }

    void Render() override;
    void Shutdown() override;

    const RenderStats& Stats() const { return _stats; }
    // Reads the target back and writes a PNG.
    bool Screenshot(const std::string& path) const;

    TextureCache& Textures() { return _textures; }
    // GPU memory of the sun's shadow map (both cascades, 32 bits a texel).
    static constexpr std::size_t ShadowMapBytes() { return std::size_t(2) * kShadowSize * kShadowSize * 4; }
    LabelFont& LabelGlyphs() { return _labelFont; }

private:
    // Which of a list of chunks to draw: all (depth < 0), or those that reach
    // nearer than `depth` metres along the view from `eye` (or only those
    // wholly beyond it).
    struct ChunkDepth {
        Vec3 eye{0}, forward{0};
        float depth = -1;
        bool beyond = false;
        bool Takes(const StaticChunk& c) const;
    };
    struct View {
        Mat4 viewProj;
        Frustum frustum;
        Vec3 position, right, up, forward;
        float farPlane;
        float pixelsPerRadian; // screen pixels a metre spans at a metre's distance
        std::uint32_t mask;
    };
    struct GpuBatch {
        GpuMesh mesh;
        Material material;
        int layer = 0;
        Vec3 boundsMin{0}, boundsMax{0};
        int triangles = 0;
        std::vector<StaticChunk> chunks, shadeChunks;
        int textureSlot = -1;
        std::uint32_t textureCacheId = 0;
    };
    struct CustomMesh {
        std::shared_ptr<const MeshData> keep;
        GpuMesh mesh;
    };
    struct Transparent {
        const MeshRenderer* renderer;
        const GpuMesh* mesh;
        const Material* material;
        Mat4 world;
        float distance;
    };


    void EnsureGl();
    View MakeView(const Camera& camera) const;
    void DrawShadowMap(const Camera& camera, const RenderRegistry& reg);
    bool InScene(const Component& c) const { return !_scene || &c.GetScene() == _scene; }
    unsigned TextureFor(const std::string& name, int& slot, std::uint32_t& cacheId) { return PictureFor(name, slot, cacheId).id; }
    // The texture with the picture's uv rectangle in it (a cell of the atlas, or all).
    const TextureInfo& PictureFor(const std::string& name, int& slot, std::uint32_t& cacheId);
    const GpuMesh* GpuFor(const MeshRenderer& r);
    bool Visible(const MeshRenderer& r, const Mat4& world, const View& v, float grow) const;
    // A round primitive whose radius covers few pixels of the view.
    bool SmallOnScreen(const MeshRenderer& r, const Mat4& world, const View& v) const;

    void UpdateStaticBatches(const RenderRegistry& reg);
    void DrawCamera(const Camera& camera, const RenderRegistry& reg);
    void SetCameraUniforms(const View& v, const RenderRegistry& reg, bool shadowed);
    void DrawMesh(const GpuMesh& mesh, const Mat4& world, const Material& material, unsigned texture);
    // Draws the groups of _meshBatch gathered since its Begin.
    void DrawMeshBatch();
    void DrawStatic(const View& v, bool transparent);
    void DrawStaticChunks(const View& v, bool transparent, bool facingSun, const ChunkDepth& depth);
    void DrawDynamic(const View& v, const RenderRegistry& reg);
    void DrawTransparent(const View& v);
    void GatherSprites(const View& v, const RenderRegistry& reg);
    void GatherLabels(const View& v, const RenderRegistry& reg);
    void FacingAxes(Billboard facing, const Transform& t, const View& v, Vec3& right, Vec3& up) const;
    void DrawSprites(SpritePass pass);
    void DrawOutlines(const View& v, const RenderRegistry& reg);
    void DrawTints(const RenderRegistry& reg);

    Scene* _scene;
    RenderTarget _target;
    RenderStats _stats;
    bool _glReady = false;

    ShaderProgram _flatProgram, _spriteProgram, _screenProgram, _depthProgram, _depthCutoutProgram;
    struct MeshUniforms {
        int viewProj, model, normalMatrix, texture, color, toLight, lightColor, ambient, cameraPosition, fogColor, fog;
        int shadowViewProj, shadowOffset, cameraForward, shadowMap, shadow, unlit;
    };
    // The mesh shader without (0) and with (1) the sun's shadows; _mu is the
    // one in use.
    ShaderProgram _meshPrograms[2];
    MeshUniforms _meshUniforms[2]{};
    const MeshUniforms* _mu = &_meshUniforms[0];
    bool _cameraShadowed = false; // the camera being drawn receives the shadow map
    void UseMeshProgram(bool shadowed);
    struct { int viewProj, model; } _du{};
    struct { int viewProj, texture; } _dcu{};
    unsigned _shadowFbo = 0, _shadowTexture = 0;
    ShadowCascade _cascades[2];
    static constexpr float kFarCascadeMargin = 1.5f; // metres the view may move before the far cascade must follow
    bool _farShadowFresh = false;   // the far cascade holds a picture of this camera's surroundings
    bool _farShadowSkipped = false; // and it was left as it was last frame
    const Camera* _shadowCamera = nullptr; // the camera the shadow map was drawn for this frame
    SpriteBatch _shadowSprites[2]; // per cascade
    // The casters merged, so that each cascade takes a few calls: the static
    // ones per layer (rebuilt with the batches), the dynamic ones in world
    // space every frame.
    struct ShadowStatic {
        GpuMesh mesh;
        int layer = 0;
        std::vector<StaticChunk> chunks;
    };
    // Draws the chunks of `mesh` that `frustum` sees and `depth` takes,
    // neighbours in one call; returns the calls, adds the triangles to `triangles`.
    static int DrawChunks(const GpuMesh& mesh, const std::vector<StaticChunk>& chunks, const Frustum& frustum, int& triangles,
                          const ChunkDepth& depth);
    std::vector<ShadowStatic> _shadowStatic;
    // Positions only, rewritten in place while they fit.
    unsigned _shadowVao = 0, _shadowVbo = 0, _shadowIbo = 0;
    std::size_t _shadowVboBytes = 0, _shadowIboBytes = 0;
    std::vector<Vec3> _shadowVertices;
    std::vector<std::uint32_t> _shadowIndices, _shadowFarIndices;
    std::size_t _shadowNearIndices = 0; // the near cascade's share, at the front of _shadowIndices
    void UploadDynamicCasters();
    struct { int viewProj, model, centre, invHalf, extrude, pixels, color; } _fu{};
    struct { int viewProj, texture, alphaCutoff, additive, cameraPosition, fogColor, fog; } _su{};
    int _screenColor = -1;
    unsigned _emptyVao = 0;

    TextureCache _textures;
    LabelFont _labelFont;
    GpuMesh _primitives[5];
    std::unordered_map<const MeshData*, CustomMesh> _customMeshes;

    std::vector<StaticBatch> _staticCpu;
    std::vector<GpuBatch> _staticGpu;
    std::uint64_t _staticVersion = ~0ull;
    Vec3 _batchedToSun{0}; // the sun the batches' faces were sorted by
    int _staticRenderers = 0;
    float _staticBuildMs = 0;

    SpriteBatch _sprites;
    MeshBatch _meshBatch; // the small opaque moving meshes of a camera's pass
    std::vector<const Camera*> _cameras;
    std::vector<Transparent> _transparent;
    int _stencilRef = 0;
};

} // namespace arena
