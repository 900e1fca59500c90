#pragma once
// Draws a mesh (a primitive or a custom triangle mesh) with a material at its
// object's transform. Holds no GL state: the RenderSystem owns the buffers.
// Static renderers (material.isStatic) are merged into per-material batches.
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/MeshData.h"
#include "platform/render/RenderList.h"

namespace arena {

class MeshRenderer : public RenderComponent {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshKind kind, Material material) : _kind(kind), _material(std::move(material)) {}
    MeshRenderer(std::shared_ptr<const MeshData> mesh, Material material)
        : _kind(MeshKind::Custom), _customMesh(std::move(mesh)), _material(std::move(material)) {}

    MeshKind Kind() const { return _kind; }
    void SetMesh(MeshKind kind);
    // A custom mesh, shared between renderers; it must not change once given.
    void SetCustomMesh(std::shared_ptr<const MeshData> mesh);
    // The mesh drawn: the custom one or the kind's primitive.
    const MeshData& Mesh() const;

    const Material& GetMaterial() const { return _material; }
    void SetMaterial(const Material& material);
    void SetColor(const Color& color);
    void SetTexture(const std::string& resourceName);
    bool IsStatic() const { return _material.isStatic; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class RenderSystem;
    friend class StaticBatcher;
    MeshKind _kind = MeshKind::Box;
    std::shared_ptr<const MeshData> _customMesh;
    Material _material;
    // Render-side caches, filled by the RenderSystem.
    mutable int _textureSlot = -1;
    mutable std::uint32_t _textureCacheId = 0;
    mutable std::uint32_t _bakedVersion = 0; // transform version when baked into a batch
};

} // namespace arena
