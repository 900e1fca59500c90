/*
 * Remembers a texture cache slot per Image, acquiring it again when the picture name or cache id
 * differs.
 */
#include "platform/uidraw/UiTextures.h"

#include "platform/render/TextureCache.h"
#include "platform/ui/Image.h"

namespace arena {

const TextureInfo* UiTextures::For(const Image& image) {
    const std::string& name = image.Picture();
    if (name.empty()) return nullptr;
    Entry& e = _entries[&image];
    if (e.slot < 0 || e.cacheId != _cache.Id() || e.name != name) {
        e.slot = _cache.Acquire(name);
        e.cacheId = _cache.Id();
        e.name = name;
    }
    e.lastFrame = _frame;
    return &_cache.Get(e.slot);
}

void UiTextures::EndFrame() {
    ++_frame;
    // An entry last drawn in frame 1 survives the sweep at 600 and goes at 1200.
    if (_frame % kForgetFrames != 0) return;
    std::erase_if(_entries, [this](const auto& kv) { return _frame - kv.second.lastFrame > kForgetFrames; });
}

} // namespace arena
