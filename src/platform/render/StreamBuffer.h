#pragma once

#include <algorithm>
#include <cstddef>

#include <epoxy/gl.h>

namespace arena {

// Writes `bytes` of `data` at the start of the buffer bound to `target`,
// which is redrawn each frame: the buffer grows (at least doubling) only when
// the data outgrows it; `capacityBytes` is its size so far.
inline void StreamBufferData(GLenum target, std::size_t bytes, const void* data, std::size_t& capacityBytes) {
    if (bytes > capacityBytes) {
        capacityBytes = std::max(bytes, capacityBytes * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacityBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

} // namespace arena
