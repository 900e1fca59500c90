/*
 * Draws a scene's frame into the target. Render first refreshes the merged static geometry, then
 * draws the shadow map for one camera, then lets the cameras draw over each other by depth, and
 * lays the tints on last. Within a camera, opaque meshes come before sprites and blended ones;
 * DrawDynamic sets the see-through meshes aside in _transparent for DrawTransparent to sort. _mu
 * points at the uniforms of the mesh program in use, so UseMeshProgram must precede whatever sets
 * mesh uniforms. GL objects are made on the first Render and released by Shutdown, both of which
 * need the context current.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PictureRenderer.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Shaders.h"

namespace arena {

RenderSystem::RenderSystem(Scene* scene) : _scene(scene) {}

RenderSystem::~RenderSystem() = default; // GL objects go in Shutdown, while the context lives

// Creates the programs, the shadow target and the primitive meshes once. After a Shutdown the next
// Render runs it again in full.
void RenderSystem::EnsureGl() {
    if (_glReady) return;
    // The same mesh sources are built twice, the second time with SHADOWS defined in both stages.
    // Index 0 is the plain program and 1 the shadowed one, here and in UseMeshProgram.
    const std::string shadowed = "#define SHADOWS\n";
    _meshPrograms[0].Build("mesh", Shaders::kMeshVertex, Shaders::kMeshFragment);
    _meshPrograms[1].Build("mesh with shadows", (shadowed + Shaders::kMeshVertex).c_str(), (shadowed + Shaders::kMeshFragment).c_str());
    _flatProgram.Build("flat", Shaders::kFlatVertex, Shaders::kFlatFragment);
    _spriteProgram.Build("sprite", Shaders::kSpriteVertex, Shaders::kSpriteFragment);
    _screenProgram.Build("screen", Shaders::kScreenVertex, Shaders::kScreenFragment);
    _depthProgram.Build("depth", Shaders::kDepthVertex, Shaders::kDepthFragment);
    _depthCutoutProgram.Build("depth cut-out", Shaders::kDepthCutoutVertex, Shaders::kDepthCutoutFragment);
    for (int k = 0; k < 2; ++k) {
        const ShaderProgram& m = _meshPrograms[k];
        // The values are matched to the struct's fields by position, so a new uniform must be put
        // at the same place in both.
        _meshUniforms[k] = {m.Uniform("uViewProj"),       m.Uniform("uModel"),        m.Uniform("uNormalMatrix"),
                            m.Uniform("uTexture"),        m.Uniform("uColor"),        m.Uniform("uToLight"),       m.Uniform("uLightColor"),
                            m.Uniform("uAmbient"),        m.Uniform("uCameraPosition"), m.Uniform("uFogColor"),    m.Uniform("uFog"),
                            m.Uniform("uShadowViewProj"), m.Uniform("uShadowOffset"), m.Uniform("uCameraForward"), m.Uniform("uShadowMap"),
                            m.Uniform("uShadow"),         m.Uniform("uUnlit")};
    }
    _du = {_depthProgram.Uniform("uViewProj"), _depthProgram.Uniform("uModel")};
    _dcu = {_depthCutoutProgram.Uniform("uViewProj"), _depthCutoutProgram.Uniform("uTexture")};
    // The shadow atlas: the two cascades side by side, depth compared by the sampler.
    glGenTextures(1, &_shadowTexture);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 2 * kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // With depth comparison on, linear filtering typically blends the results of neighbouring
    // comparisons rather than the depths, which softens the shadows' edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // The sampler answers 1 (lit) where the receiver is no deeper than the stored caster, and 0
    // where it lies behind.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
    // The framebuffer has depth but no colour attachment, so drawing to and reading from colour
    // are switched off for it.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const ShaderProgram& f = _flatProgram;
    _fu = {f.Uniform("uViewProj"), f.Uniform("uModel"),   f.Uniform("uCentre"), f.Uniform("uInvHalf"),
           f.Uniform("uExtrude"),  f.Uniform("uPixels"), f.Uniform("uColor")};
    const ShaderProgram& s = _spriteProgram;
    _su = {s.Uniform("uViewProj"), s.Uniform("uTexture"), s.Uniform("uAlphaCutoff"), s.Uniform("uAdditive"),
           s.Uniform("uCameraPosition"), s.Uniform("uFogColor"), s.Uniform("uFog")};
    _screenColor = _screenProgram.Uniform("uColor");
    // GpuFor indexes _primitives by the value of the MeshKind, so this order must match the
    // enum's.
    const MeshKind kinds[5] = {MeshKind::Box, MeshKind::Wedge, MeshKind::Cylinder, MeshKind::Sphere, MeshKind::Capsule};
    for (int i = 0; i < 5; ++i) _primitives[i].Upload(PrimitiveMesh(kinds[i]));
    glGenVertexArrays(1, &_emptyVao);
    // A version that a list counting up from 0 does not reach, so the next UpdateStaticBatches
    // rebuilds. After a Shutdown this is what brings the static buffers back.
    _staticVersion = ~0ull;
    _glReady = true;
}

// Releases the GL objects and zeroes their handles, so that a second call does nothing and
// EnsureGl can start over. It must run while the context is still current.
void RenderSystem::Shutdown() {
    if (!_glReady) return;
    for (ShaderProgram& p : _meshPrograms) p.Release();
    _flatProgram.Release();
    _spriteProgram.Release();
    _screenProgram.Release();
    _depthProgram.Release();
    _depthCutoutProgram.Release();
    if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo);
    if (_shadowTexture) glDeleteTextures(1, &_shadowTexture);
    _shadowFbo = _shadowTexture = 0;
    for (SpriteBatch& b : _shadowSprites) b.Release();
    for (ShadowStatic& m : _shadowStatic) m.mesh.Release();
    _shadowStatic.clear();
    if (_shadowVao) {
        glDeleteVertexArrays(1, &_shadowVao);
        glDeleteBuffers(1, &_shadowVbo);
        glDeleteBuffers(1, &_shadowIbo);
    }
    _shadowVao = _shadowVbo = _shadowIbo = 0;
    // UploadDynamicCasters allocates storage and sets up the vertex layout when the data outgrows
    // these sizes. Left at the old values, they would make it write into new buffers that have no
    // storage.
    _shadowVboBytes = _shadowIboBytes = 0;
    for (GpuMesh& m : _primitives) m.Release();
    for (auto& [key, c] : _customMeshes) c.mesh.Release();
    _customMeshes.clear();
    for (GpuBatch& b : _staticGpu) b.mesh.Release();
    _staticGpu.clear();
    _sprites.Release();
    _meshBatch.Release();
    _textures.Release();
    _labelFont.Release();
    if (_emptyVao) glDeleteVertexArrays(1, &_emptyVao);
    _emptyVao = 0;
    _glReady = false;
}

bool RenderSystem::Screenshot(const std::string& path) const { return SaveScreenshot(_target, path); }

// Looks a texture up by name once and keeps its slot with the caller. The slot counts for one
// texture cache only, so it is fetched again when the cache's id differs, when it is still
// negative, or when it lies past the cache's end. A caller whose texture name changes must reset
// the slot itself.
const TextureInfo& RenderSystem::PictureFor(const std::string& name, int& slot, std::uint32_t& cacheId) {
    if (slot < 0 || cacheId != _textures.Id() || static_cast<std::size_t>(slot) >= _textures.Count()) {
        slot = _textures.Acquire(name);
        cacheId = _textures.Id();
    }
    return _textures.Get(slot);
}

// Gives the buffers of a renderer's mesh, or null for a custom kind with no mesh set. Custom
// meshes are keyed by address and uploaded when first met, so a changed shape needs a new
// MeshData. The entry shares ownership of the mesh, which keeps its address from being reused by
// another while the entry exists.
const GpuMesh* RenderSystem::GpuFor(const MeshRenderer& r) {
    if (r.Kind() != MeshKind::Custom) return &_primitives[static_cast<int>(r.Kind())];
    const MeshData* key = r._customMesh.get();
    if (!key) return nullptr;
    auto it = _customMeshes.find(key);
    if (it == _customMeshes.end()) {
        // Now and then, drop the buffers of meshes no renderer holds any more.
        if (_customMeshes.size() >= 64) {
            // A use count of 1 means the map is the last holder. The sweep runs when a new mesh is
            // met with 64 or more entries; 64 is no cap, as meshes still in use stay.
            for (auto i = _customMeshes.begin(); i != _customMeshes.end();) {
                if (i->second.keep.use_count() == 1) {
                    i->second.mesh.Release();
                    i = _customMeshes.erase(i);
                } else {
                    ++i;
                }
            }
        }
        it = _customMeshes.emplace(key, CustomMesh{r._customMesh, GpuMesh{}}).first;
        it->second.mesh.Upload(*key);
    }
    return &it->second.mesh;
}

// Tests a sphere around the mesh's bounds, scaled by the longest axis of the world matrix so that
// uneven scales stay covered. A unit box has radius 0.866; at scale (1, 3, 2) it is tested with
// 2.6. A positive grow widens the sphere by that many world units.
bool RenderSystem::Visible(const MeshRenderer& r, const Mat4& world, const View& v, float grow) const {
    const MeshData& mesh = r.Mesh();
    const Vec3 localCentre = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
    const float localRadius = glm::length(mesh.boundsMax - mesh.boundsMin) * 0.5f;
    const float scale = std::max({glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
    const Vec3 centre = Vec3(world * Vec4(localCentre, 1));
    return v.frustum.SphereVisible(centre, localRadius * scale + grow);
}

bool RenderSystem::SmallOnScreen(const MeshRenderer& r, const Mat4& world, const View& v) const {
    constexpr float kSmallPixels = 24; // radius on screen below which a round primitive is drawn lighter
    if (r.Kind() == MeshKind::Custom || r.Kind() == MeshKind::Box || r.Kind() == MeshKind::Wedge) return false;
    const float scale = std::max({glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
    const float distance = glm::distance(Vec3(world[3]), v.position);
    // Radius over distance times pixels per radian, compared with the limit but multiplied out, so
    // that distance 0 needs no division and counts as large. At scale 1 and 1000 pixels per
    // radian, 500 < 24 * distance holds from about 21 metres on.
    return scale * 0.5f * v.pixelsPerRadian < kSmallPixels * distance;
}

// ---- Frame -------------------------------------------------------------------

void RenderSystem::Render() {
    // MakeView divides by the target's height, so an empty target ends the frame here.
    if (_target.width <= 0 || _target.height <= 0) return;
    EnsureGl();
    // Cleared before the static batches are updated, since that step already writes statistics.
    _stats = {};
    const RenderRegistry& reg = RenderRegistry::Get();
    // Comes before the shadow map, which draws the static casters made here and must learn that
    // the far cascade is out of date.
    UpdateStaticBatches(reg);

    _cameras.clear();
    for (const Camera* c : reg.cameras.Items())
        if (InScene(*c)) _cameras.push_back(c);
    // By depth, keeping enable order among equals (insertion sort: a few
    // cameras, and std::stable_sort would allocate every frame).
    for (std::size_t i = 1; i < _cameras.size(); ++i)
        for (std::size_t k = i; k > 0 && _cameras[k - 1]->Depth() > _cameras[k]->Depth(); --k) std::swap(_cameras[k - 1], _cameras[k]);

    // DrawShadowMap sets this once it has drawn. If it returns early the pointer stays null, no
    // camera matches it and the frame is drawn without shadows.
    _shadowCamera = nullptr;
    // The first camera by depth that clears the colour gets the shadow map. Cameras that draw over
    // it use the plain mesh program.
    for (const Camera* c : _cameras)
        if (c->Clear() == CameraClear::Color) {
            DrawShadowMap(*c, reg);
            break;
        }

    // The shadow pass leaves its own framebuffer and a one-cascade viewport bound, so the target
    // is set after it.
    glBindFramebuffer(GL_FRAMEBUFFER, _target.framebuffer);
    glViewport(0, 0, _target.width, _target.height);
    glDisable(GL_SCISSOR_TEST);
    // Meshes drawn one by one have no tint per vertex: the mesh shader reads white.
    glVertexAttrib4f(4, 1, 1, 1, 1);
    // With no camera nothing else would clear the colour, and the last frame's image would remain.
    if (_cameras.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    for (const Camera* c : _cameras) DrawCamera(*c, reg);
    DrawTints(reg);

    // Leave a plain state for whoever draws next (the interface).
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
}

// Rebuilds the merged static meshes and their shadow casters when the list's version, a renderer's
// place or the sun's direction has changed; otherwise it costs just the checks. The batches are
// built on the CPU, uploaded, then merged again by layer for the shadow map.
void RenderSystem::UpdateStaticBatches(const RenderRegistry& reg) {
    const std::vector<MeshRenderer*>& items = reg.staticMeshes.Items();
    // The faces are sorted by the sun they turn to: a turned sun sorts them again.
    Vec3 toSun(0);
    for (const DirectionalLight* l : reg.lights.Items())
        if (InScene(*l)) {
            // A sun without intensity counts as no direction, so switching it on or off rebuilds
            // the batches, while dimming it above 0 does not.
            toSun = l->Intensity() > 0 ? -l->Direction() : Vec3(0);
            break;
        }
    // For unit directions, a distance of 1e-4 is a turn of about 0.006 degrees, which lets
    // rounding noise pass without a rebuild.
    if (reg.staticMeshes.Version() == _staticVersion && !StaticBatcher::AnyMoved(items, _scene) &&
        glm::distance(toSun, _batchedToSun) < 1e-4f) {
        // Render has just zeroed the statistics, so the figures of the last build are filled in
        // again.
        _stats.staticRenderers = _staticRenderers;
        _stats.staticBuildMs = _staticBuildMs;
        return;
    }
    const auto started = std::chrono::steady_clock::now();
    // A new level: its surfaces and the pictures already standing in it load
    // together, decoded on several threads, rather than one by one as met.
    std::vector<std::string> textures;
    for (const MeshRenderer* r : items)
        if (InScene(*r)) textures.push_back(r->GetMaterial().texture);
    for (const MeshRenderer* r : reg.dynamicMeshes.Items())
        if (InScene(*r)) textures.push_back(r->GetMaterial().texture);
    for (const PictureRenderer* p : reg.pictures.Items())
        if (InScene(*p)) textures.push_back(p->Picture());
    _textures.Preload(textures);
    StaticBatcher::Build(items, _scene, toSun, _staticCpu);
    _batchedToSun = toSun;
    // Going from five batches to three, entries 3 and 4 give up their GL buffers here, before
    // resize drops them.
    for (std::size_t i = _staticCpu.size(); i < _staticGpu.size(); ++i) _staticGpu[i].mesh.Release();
    _staticGpu.resize(_staticCpu.size());
    _staticRenderers = 0;
    for (std::size_t i = 0; i < _staticCpu.size(); ++i) {
        const StaticBatch& cpu = _staticCpu[i];
        GpuBatch& gpu = _staticGpu[i];
        gpu.mesh.Upload(cpu.vertices.data(), cpu.vertices.size(), cpu.indices.data(), cpu.indices.size());
        // After a rebuild the same index may hold another material, and the remembered slot
        // belongs to the old texture's name. The comparison must come before the material is
        // overwritten.
        if (gpu.material.texture != cpu.material.texture) gpu.textureSlot = -1;
        gpu.material = cpu.material;
        gpu.layer = cpu.layer;
        gpu.boundsMin = cpu.boundsMin;
        gpu.boundsMax = cpu.boundsMax;
        gpu.triangles = static_cast<int>(cpu.indices.size() / 3);
        gpu.chunks = cpu.chunks;
        gpu.shadeChunks = cpu.shadeChunks;
        _staticRenderers += cpu.renderers;
    }
    _staticVersion = reg.staticMeshes.Version();
    _farShadowFresh = false; // the far cascade shows the old level
    _stats.staticRenderers = _staticRenderers;

    // The casters are merged into one mesh per layer, whatever their texture or colour, since the
    // depth pass needs only positions. Layers stay apart so that the camera's mask can still leave
    // them out.
    for (ShadowStatic& m : _shadowStatic) m.mesh.Release();
    _shadowStatic.clear();
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // The undersides of the level's lowest faces (the ground's) could only
    // shade what lies under the level: left out, they spare the shadow map a
    // fill of every texel.
    float lowest = std::numeric_limits<float>::max();
    for (const StaticBatch& b : _staticCpu)
        for (const MeshVertex& v : b.plainVertices) lowest = std::min(lowest, v.position.y);
    // With the sun level or below, undersides can face it and are kept. Without a sun the vector
    // is zero, which keeps them too.
    const bool sunFromAbove = toSun.y > 0;
    // The first batch of a layer gathers all batches of that layer, and later ones find it done:
    // layers 0, 3, 0 give one mesh from batches 0 and 2 and one from batch 1.
    for (std::size_t first = 0; first < _staticCpu.size(); ++first) {
        const int layer = _staticCpu[first].layer;
        bool done = false;
        for (const ShadowStatic& m : _shadowStatic) done = done || m.layer == layer;
        if (done) continue;
        vertices.clear();
        indices.clear();
        for (std::size_t i = first; i < _staticCpu.size(); ++i) {
            const StaticBatch& b = _staticCpu[i];
            // See-through, unlit and non-casting materials throw no shadow, the same rule as for
            // the moving casters. A layer left with no triangles keeps an entry without indices,
            // which the shadow pass skips.
            if (b.layer != layer || b.material.color.a < 1 || !b.material.castsShadows || b.material.unlit) continue;
            // Indices count from the start of their own batch, so they are moved past the vertices
            // already merged: after 100 vertices, index 5 becomes 105.
            const auto base = static_cast<std::uint32_t>(vertices.size());
            vertices.insert(vertices.end(), b.plainVertices.begin(), b.plainVertices.end());
            for (std::size_t t = 0; t + 2 < b.plainIndices.size(); t += 3) {
                const Vec3 &p0 = b.plainVertices[b.plainIndices[t]].position, &p1 = b.plainVertices[b.plainIndices[t + 1]].position,
                           &p2 = b.plainVertices[b.plainIndices[t + 2]].position;
                // Triangles wind counter-clockwise around their outward normal, so a negative y in
                // the cross product means facing down. With the lowest point at 0, a floor slab's
                // bottom at 0 is dropped, while a ceiling's underside at 3 still casts.
                const bool underside = glm::cross(p1 - p0, p2 - p0).y < 0 && std::max({p0.y, p1.y, p2.y}) <= lowest + 0.01f;
                if (sunFromAbove && underside) continue;
                for (int k = 0; k < 3; ++k) indices.push_back(base + b.plainIndices[t + static_cast<std::size_t>(k)]);
            }
        }
        ShadowStatic& m = _shadowStatic.emplace_back();
        m.layer = layer;
        // The chunks name ranges of the index buffer, so the sorting must be done before the
        // upload.
        SortIntoChunks(vertices, indices, StaticBatcher::kChunkMetres, m.chunks);
        if (!indices.empty()) m.mesh.Upload(vertices.data(), vertices.size(), indices.data(), indices.size());
    }
    _staticBuildMs = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
    _stats.staticBuildMs = _staticBuildMs;
    std::size_t triangles = 0;
    for (const StaticBatch& b : _staticCpu) triangles += b.indices.size() / 3;
    if (getenv("DIAG")) for (const StaticBatch& b : _staticCpu) Log::Info("DIAG batch {} tex '{}' unlit {} layer {}: {} renderers {} tris {} verts {} plain tris {} chunks", b.material.color.r, b.material.texture, b.material.unlit, b.layer, b.renderers, b.indices.size()/3, b.vertices.size(), b.plainIndices.size()/3, b.chunks.size());
    Log::Info("static batches: {} renderers in {} batches, {} triangles, built in {:.1f} ms", _staticRenderers, _staticCpu.size(),
              triangles, _staticBuildMs);
}

// Collects what the passes need to know of a camera. The shadow pass calls it as well, so both see
// the same frustum and layer mask.
RenderSystem::View RenderSystem::MakeView(const Camera& camera) const {
    View v;
    const float aspect = static_cast<float>(_target.width) / static_cast<float>(_target.height);
    v.viewProj = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    v.frustum = Frustum::FromViewProjection(v.viewProj);
    const Transform& t = camera.GetTransform();
    const Quat rot = t.Rotation();
    v.position = t.Position();
    v.right = rot * kRight;
    v.up = rot * kUp;
    v.forward = rot * kForward;
    v.farPlane = camera.Far();
    // How many pixels a length as great as its distance covers at the middle of the screen. At
    // 1080 pixels high and a 60 degree field of view it is 540 / 0.577, about 935, so 1 metre at
    // 10 metres spans some 94 pixels.
    v.pixelsPerRadian = static_cast<float>(_target.height) * 0.5f / std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
    v.mask = camera.CullingMask();
    return v;
}

// Draws one camera's view. What writes depth goes first, so that the blended passes are hidden
// behind it, and the overlay sprites, which ignore depth, go last.
void RenderSystem::DrawCamera(const Camera& camera, const RenderRegistry& reg) {
    const View v = MakeView(camera);
    ++_stats.cameras;

    // glClear obeys the write masks, so they are opened first; a mask left closed would keep old
    // depth or stencil values.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    _stencilRef = 0;
    if (camera.Clear() == CameraClear::Color) {
        const Color& c = camera.ClearColor();
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else if (camera.Clear() == CameraClear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes wind counter-clockwise in the +Z-forward world; the view's Z flip
    // makes them clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    _cameraShadowed = &camera == _shadowCamera;
    // Sets the camera's values in the mesh, sprite and flat programs, so it comes before the
    // passes that use them.
    SetCameraUniforms(v, reg, _cameraShadowed);

    DrawStatic(v, false);
    // DrawStatic ends with the plain program in use, so the shadowed one has to be chosen again
    // for the moving meshes.
    UseMeshProgram(_cameraShadowed);
    DrawDynamic(v, reg);

    GatherSprites(v, reg);
    DrawSprites(SpritePass::Cutout);
    DrawOutlines(v, reg);
    DrawTransparent(v);
    DrawSprites(SpritePass::Blend);
    DrawSprites(SpritePass::Additive);
    DrawSprites(SpritePass::Overlay);
}

// Writes the values that hold for a whole camera. Uniforms stay with their program, so the draws
// that follow add just what differs from mesh to mesh.
void RenderSystem::SetCameraUniforms(const View& v, const RenderRegistry& reg, bool shadowed) {
    const RenderSettings& rs = RenderSettings::Current();
    // Without a sun the light's colour stays black and the ambient light alone remains; the upward
    // direction merely keeps the vector valid.
    Vec3 toLight(0, 1, 0), lightColor(0);
    for (const DirectionalLight* l : reg.lights.Items())
        if (InScene(*l)) {
            toLight = -l->Direction();
            const Color& c = l->LightColor();
            lightColor = Vec3(c.r, c.g, c.b) * l->Intensity();
            break;
        }
    // The start and one over the range, so that (distance - start) * scale runs from 0 to 1: with
    // 30 and 120, 75 metres gives 45 / 90 = 0.5. The lower bound avoids a division by zero, and
    // fog switched off makes both 0.
    const Vec2 fog = rs.fogEnabled ? Vec2(rs.fogStart, 1.0f / std::max(rs.fogEnd - rs.fogStart, 1e-3f)) : Vec2(0);
    const Vec3 fogColor(rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);

    // A shadowed view uses both mesh programs, as DrawStatic changes to the plain one beyond the
    // shadows' reach and for faces turned from the sun.
    for (int k = 0; k < (shadowed ? 2 : 1); ++k) {
        const MeshUniforms& u = _meshUniforms[k];
        glUseProgram(_meshPrograms[k].Id());
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(v.viewProj));
        glUniform3fv(u.toLight, 1, glm::value_ptr(toLight));
        glUniform3fv(u.lightColor, 1, glm::value_ptr(lightColor));
        glUniform3f(u.ambient, rs.ambientColor.r, rs.ambientColor.g, rs.ambientColor.b);
        glUniform3fv(u.cameraPosition, 1, glm::value_ptr(v.position));
        glUniform3fv(u.fogColor, 1, glm::value_ptr(fogColor));
        glUniform2fv(u.fog, 1, glm::value_ptr(fog));
        glUniform1i(u.texture, 0);
    }
    // These calls act on the program in use, which is the shadowed one because the loop above
    // ended with it.
    if (shadowed) {
        const MeshUniforms& u = _meshUniforms[1];
        glUniform3fv(u.cameraForward, 1, glm::value_ptr(v.forward));
        glUniform1i(u.shadowMap, 1);
        // The shadow map sits on unit 1, and unit 0 is made active again because the mesh textures
        // are bound there.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, _shadowTexture);
        glActiveTexture(GL_TEXTURE0);
        // The two matrices are copied side by side because one call reads both from consecutive
        // memory.
        const Mat4 cascades[2] = {_cascades[0].viewProj, _cascades[1].viewProj};
        glUniformMatrix4fv(u.shadowViewProj, 2, GL_FALSE, glm::value_ptr(cascades[0]));
        // An offset of one and a half shadow texels in metres, by cascade: a texel of 0.02 gives
        // 0.03, and coarser texels get a larger one.
        glUniform2f(u.shadowOffset, _cascades[0].texelMetres * 1.5f, _cascades[1].texelMetres * 1.5f);
        // The last value is half a texel in texture coordinates across the atlas, which is two
        // cascades wide.
        glUniform4f(u.shadow, rs.shadowStrength, rs.shadowSplit, rs.shadowDistance, 0.5f / (2.0f * kShadowSize));
    }

    glUseProgram(_spriteProgram.Id());
    glUniformMatrix4fv(_su.viewProj, 1, GL_FALSE, glm::value_ptr(v.viewProj));
    glUniform3fv(_su.cameraPosition, 1, glm::value_ptr(v.position));
    glUniform3fv(_su.fogColor, 1, glm::value_ptr(fogColor));
    glUniform2fv(_su.fog, 1, glm::value_ptr(fog));
    glUniform1i(_su.texture, 0);

    glUseProgram(_flatProgram.Id());
    glUniformMatrix4fv(_fu.viewProj, 1, GL_FALSE, glm::value_ptr(v.viewProj));
}

// Draws a single mesh with the program last chosen by UseMeshProgram, whose uniforms _mu names.
void RenderSystem::DrawMesh(const GpuMesh& mesh, const Mat4& world, const Material& material, unsigned texture) {
    // The inverse transpose keeps normals square to their surface under uneven scale. At scale (2,
    // 1, 1) the slope (1, -1, 0) becomes (2, -1, 0) and its normal (1, 1, 0) becomes (0.5, 1, 0):
    // still perpendicular.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    glUniformMatrix4fv(_mu->model, 1, GL_FALSE, glm::value_ptr(world));
    glUniformMatrix3fv(_mu->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(_mu->color, material.color.r, material.color.g, material.color.b, material.color.a);
    glUniform1f(_mu->unlit, material.unlit ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    mesh.Draw();
    ++_stats.drawCalls;
    _stats.triangles += mesh.indexCount / 3;
}

// Splits chunks at a depth along the view. A negative depth takes everything; otherwise a chunk
// passes for exactly one value of beyond, so two calls with opposite values draw it once between
// them.
bool RenderSystem::ChunkDepth::Takes(const StaticChunk& c) const {
    if (depth < 0) return true;
    // The chunk's nearest depth along the view: its corner furthest against `forward`.
    const Vec3 corner(forward.x >= 0 ? c.boundsMin.x : c.boundsMax.x, forward.y >= 0 ? c.boundsMin.y : c.boundsMax.y,
                      forward.z >= 0 ? c.boundsMin.z : c.boundsMax.z);
    // A chunk whose nearest corner is at 58 belongs to the near side of a limit of 60 even if it
    // reaches past it, so its part within the limit keeps its shadows.
    return (glm::dot(corner - eye, forward) > depth) == beyond;
}

// Draws the visible chunks and returns the number of draw calls. Neighbours in the index buffer
// are joined: chunks at 0 to 300 and 300 to 450 become one call of 450 indices, and a hidden chunk
// between two others splits the run.
int RenderSystem::DrawChunks(const GpuMesh& mesh, const std::vector<StaticChunk>& chunks, const Frustum& frustum, int& triangles,
                             const ChunkDepth& depth) {
    int calls = 0;
    std::uint32_t first = 0, count = 0;
    for (const StaticChunk& c : chunks) {
        if (!frustum.BoxVisible(c.boundsMin, c.boundsMax) || !depth.Takes(c)) continue;
        if (count > 0 && c.firstIndex == first + count) {
            count += c.indexCount;
            continue;
        }
        if (count > 0) {
            // The vertex array is bound at the first real draw, so a mesh with no visible chunk
            // changes no state.
            if (calls++ == 0) glBindVertexArray(mesh.vao);
            GpuMesh::DrawRange(first, count);
            triangles += static_cast<int>(count / 3);
        }
        first = c.firstIndex;
        count = c.indexCount;
    }
    // The last run has no later chunk to end it, so it is drawn here.
    if (count > 0) {
        if (calls++ == 0) glBindVertexArray(mesh.vao);
        GpuMesh::DrawRange(first, count);
        triangles += static_cast<int>(count / 3);
    }
    return calls;
}

void RenderSystem::UseMeshProgram(bool shadowed) {
    _mu = &_meshUniforms[shadowed ? 1 : 0];
    glUseProgram(_meshPrograms[shadowed ? 1 : 0].Id());
}

// Draws the static batches that are see-through or those that are not, and leaves the plain mesh
// program in use.
void RenderSystem::DrawStatic(const View& v, bool transparent) {
    // The faces turned to the sun first, with the shadows if this view has
    // them and as far as they reach; then the rest, without.
    if (_cameraShadowed) {
        const ChunkDepth shadowed{v.position, v.forward, RenderSettings::Current().shadowDistance, false};
        UseMeshProgram(true);
        DrawStaticChunks(v, transparent, true, shadowed);
        UseMeshProgram(false);
        DrawStaticChunks(v, transparent, true, {v.position, v.forward, shadowed.depth, true});
    } else {
        UseMeshProgram(false);
        DrawStaticChunks(v, transparent, true, {});
    }
    // Faces turned from the sun get no direct light that a shadow could take away, so they go
    // through the plain program at every depth.
    DrawStaticChunks(v, transparent, false, {});
}

void RenderSystem::DrawStaticChunks(const View& v, bool transparent, bool facingSun, const ChunkDepth& depth) {
    const Mat4 identity(1);
    const glm::mat3 unit(1);
    for (GpuBatch& b : _staticGpu) {
        if ((b.material.color.a < 1) != transparent || !((v.mask >> b.layer) & 1u)) continue;
        // Both lists name ranges of the same index buffer: one for the faces towards the sun, one
        // for the rest.
        const std::vector<StaticChunk>& chunks = facingSun ? b.chunks : b.shadeChunks;
        if (chunks.empty()) continue;
        if (!v.frustum.BoxVisible(b.boundsMin, b.boundsMax)) {
            if (!transparent && facingSun) ++_stats.meshesCulled;
            continue;
        }
        const Material& material = b.material;
        // The vertices are already in world space, so the matrices are identities. They are set
        // again because DrawMesh may have left another object's values in this program.
        glUniformMatrix4fv(_mu->model, 1, GL_FALSE, glm::value_ptr(identity));
        glUniformMatrix3fv(_mu->normalMatrix, 1, GL_FALSE, glm::value_ptr(unit));
        glUniform4f(_mu->color, material.color.r, material.color.g, material.color.b, material.color.a);
        glUniform1f(_mu->unlit, material.unlit ? 1.0f : 0.0f);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureFor(material.texture, b.textureSlot, b.textureCacheId));
        const int calls = DrawChunks(b.mesh, chunks, v.frustum, _stats.triangles, depth);
        _stats.drawCalls += calls;
        if (calls > 0 && (facingSun || b.chunks.empty())) ++_stats.staticBatches;
    }
}

// Sorts the moving meshes three ways: see-through ones are set aside for DrawTransparent, those
// MeshBatch accepts are merged, and the others are drawn at once.
void RenderSystem::DrawDynamic(const View& v, const RenderRegistry& reg) {
    _transparent.clear();
    _meshBatch.Begin();
    for (const MeshRenderer* r : reg.dynamicMeshes.Items()) {
        if (!InScene(*r) || !((v.mask >> r->Owner()->Layer()) & 1u)) continue;
        const Mat4& world = r->GetTransform().LocalToWorld();
        if (r->Mesh().vertices.empty()) continue;
        if (!Visible(*r, world, v, 0)) {
            ++_stats.meshesCulled;
            continue;
        }
        const GpuMesh* mesh = GpuFor(*r);
        if (!mesh) continue;
        const Material& m = r->GetMaterial();
        if (m.color.a < 1) {
            // The distance is measured to the mesh's origin, not its nearest point. The list is
            // refilled for each camera, as the distances hold for one view.
            _transparent.push_back({r, mesh, &m, world, glm::distance(Vec3(world[3]), v.position)});
            continue;
        }
        const unsigned texture = TextureFor(m.texture, r->_textureSlot, r->_textureCacheId);
        if (MeshBatch::Accepts(r->Mesh(), m))
            _meshBatch.Add(SmallOnScreen(*r, world, v) ? SmallPrimitiveMesh(r->Kind()) : r->Mesh(), world, m, texture);
        else
            DrawMesh(*mesh, world, m, texture);
        ++_stats.meshesDrawn;
    }
    // The merged meshes are drawn after the single ones; being opaque and depth tested, they do
    // not depend on that order.
    DrawMeshBatch();
}

void RenderSystem::DrawMeshBatch() {
    if (_meshBatch.GroupCount() == 0) return;
    _meshBatch.Upload();
    // The merged ones: in world space already, tinted per vertex.
    const Mat4 identity(1);
    const glm::mat3 unit(1);
    glUniformMatrix4fv(_mu->model, 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix3fv(_mu->normalMatrix, 1, GL_FALSE, glm::value_ptr(unit));
    // White, because the materials' colours are already in the vertices and would otherwise be
    // applied twice.
    glUniform4f(_mu->color, 1, 1, 1, 1);
    _meshBatch.Bind();
    glActiveTexture(GL_TEXTURE0);
    for (std::size_t i = 0; i < _meshBatch.GroupCount(); ++i) {
        const MeshBatch::Group& g = _meshBatch.GetGroup(i);
        glUniform1f(_mu->unlit, g.unlit ? 1.0f : 0.0f);
        glBindTexture(GL_TEXTURE_2D, g.texture);
        _meshBatch.DrawGroup(i);
        ++_stats.drawCalls;
        _stats.triangles += static_cast<int>(g.indices.size() / 3);
    }
    glBindVertexArray(0);
}

// Blends the see-through meshes over the opaque scene, static ones first and then the moving ones
// that DrawDynamic set aside.
void RenderSystem::DrawTransparent(const View& v) {
    bool any = !_transparent.empty();
    for (const GpuBatch& b : _staticGpu) any = any || b.material.color.a < 1;
    if (!any) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Opaque things in front still hide these meshes, but they do not hide one another.
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    DrawStatic(v, true);
    // DrawStatic left the plain program in use; the moving meshes take shadows if this view has
    // them.
    UseMeshProgram(_cameraShadowed);
    // Blending depends on order, so the farthest comes first: distances 4, 12 and 7 are drawn as
    // 12, 7, 4.
    std::sort(_transparent.begin(), _transparent.end(), [](const Transparent& a, const Transparent& b) { return a.distance > b.distance; });
    for (const Transparent& t : _transparent) {
        const MeshRenderer& r = *t.renderer;
        const unsigned texture = TextureFor(t.material->texture, r._textureSlot, r._textureCacheId);
        ++_stats.meshesDrawn;
        if (t.material->uvTiling <= 0) {
            DrawMesh(*t.mesh, t.world, *t.material, texture);
            continue;
        }
        // Mapped by world position: its coordinates are worked out on the CPU, as for the merged ones.
        _meshBatch.Begin();
        // A batch of one mesh, drawn at once, keeps the order from back to front. The batch can be
        // reused because DrawDynamic has already drawn its opaque contents.
        _meshBatch.Add(r.Mesh(), t.world, *t.material, texture);
        DrawMeshBatch();
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace arena
