/*
 * Keeps a renderer's mesh and material, and its place in the static or dynamic render list.
 * Enabling adds it to the list its material selects and disabling removes it. Changes to a
 * registered static renderer also Touch the static list.
 */
#include "platform/render/MeshRenderer.h"

namespace arena {

namespace {
RenderList<MeshRenderer>& ListFor(bool isStatic) {
    RenderRegistry& r = RenderRegistry::Get();
    return isStatic ? r.staticMeshes : r.dynamicMeshes;
}
} // namespace

const MeshData& MeshRenderer::Mesh() const {
    if (_kind == MeshKind::Custom) {
        // A custom kind with a null mesh yields this shared empty one, so callers get a valid
        // reference.
        static const MeshData empty;
        return _customMesh ? *_customMesh : empty;
    }
    return PrimitiveMesh(_kind);
}

void MeshRenderer::SetMesh(MeshKind kind) {
    if (kind == MeshKind::Custom && !_customMesh) return;
    _kind = kind;
    if (_material.isStatic && ListFor(true).Contains(this)) ListFor(true).Touch();
}

void MeshRenderer::SetCustomMesh(std::shared_ptr<const MeshData> mesh) {
    _customMesh = std::move(mesh);
    _kind = MeshKind::Custom;
    if (_material.isStatic && ListFor(true).Contains(this)) ListFor(true).Touch();
}

void MeshRenderer::SetMaterial(const Material& material) {
    if (material == _material) return;
    const bool staticChanged = material.isStatic != _material.isStatic;
    const bool registered = ListFor(_material.isStatic).Contains(this);
    // A slot cached for the old texture name must not outlive it; -1 is the field's unset value.
    if (material.texture != _material.texture) _textureSlot = -1;
    // Must run before the assignment below: the old flag finds the list to leave, the new one the
    // list to join.
    if (registered && staticChanged) ListFor(_material.isStatic).Remove(this);
    _material = material;
    if (!registered) return;
    if (staticChanged) ListFor(_material.isStatic).Add(this);
    else if (_material.isStatic) ListFor(true).Touch();
}

void MeshRenderer::SetColor(const Color& color) {
    Material m = _material;
    m.color = color;
    SetMaterial(m);
}

void MeshRenderer::SetTexture(const std::string& resourceName) {
    Material m = _material;
    m.texture = resourceName;
    SetMaterial(m);
}

void MeshRenderer::OnEnabled() { ListFor(_material.isStatic).Add(this); }
void MeshRenderer::OnDisabled() { ListFor(_material.isStatic).Remove(this); }

} // namespace arena
