/*
 * Holds the process's one registry, made on first use.
 */
#include "platform/render/RenderList.h"

namespace arena {

RenderRegistry& RenderRegistry::Get() {
    static RenderRegistry registry;
    return registry;
}

} // namespace arena
