#pragma once
// The browser build's <epoxy/gl.h>: the page's GL is WebGL 2, which Emscripten
// offers as GLES 3.0 with its functions linked directly, so nothing is loaded
// at run time and the context is never desktop GL.
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>

static inline bool epoxy_is_desktop_gl(void) { return false; }
static inline int epoxy_gl_version(void) { return 30; }
