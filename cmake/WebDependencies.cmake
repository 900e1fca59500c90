# The browser build's libraries: Emscripten's own (OpenAL on Web Audio, WebGL 2
# through its GLES 3.0 headers, fetch) and the ones tools/web/build-libs.sh built
# from Debian's source packages. The same target names as Dependencies.cmake.
if(NOT ARENA_WEB_DEPS OR NOT EXISTS "${ARENA_WEB_DEPS}")
  message(FATAL_ERROR "the browser build wants -DARENA_WEB_DEPS=<file written by tools/web/build-libs.sh> (./dev web does it)")
endif()
include("${ARENA_WEB_DEPS}")

# Headers standing in for the desktop's: <coroutine> and <epoxy/gl.h>.
include_directories(SYSTEM "${CMAKE_SOURCE_DIR}/src/platform/web/include")
add_compile_options(-Wno-deprecated-experimental-coroutine)

# No threads in the page: the store, the log and the HTTP client run on the main thread.
add_library(Threads::Threads INTERFACE IMPORTED)

add_library(arena_web_headers INTERFACE)
target_include_directories(arena_web_headers SYSTEM INTERFACE "${ARENA_WEB_HEADERS}")
# fmt and spdlog as headers alone (Debian's spdlog headers use the external fmt).
target_compile_definitions(arena_web_headers INTERFACE FMT_HEADER_ONLY)
add_library(glm::glm ALIAS arena_web_headers)
add_library(spdlog::spdlog ALIAS arena_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS arena_web_headers)
add_library(CLI11::CLI11 ALIAS arena_web_headers)

# stb: the implementations libstb.so carries on the desktop, compiled in here.
add_library(arena_stb STATIC "${CMAKE_SOURCE_DIR}/src/platform/web/StbImplementation.c")
target_include_directories(arena_stb SYSTEM PUBLIC "${ARENA_WEB_HEADERS}/stb" "${ARENA_WEB_HEADERS}")

add_library(arena_bullet INTERFACE)
target_include_directories(arena_bullet SYSTEM INTERFACE "${ARENA_WEB_BULLET}/include/bullet")
target_link_libraries(arena_bullet INTERFACE "${ARENA_WEB_BULLET}/lib/libBulletDynamics.a"
                      "${ARENA_WEB_BULLET}/lib/libBulletCollision.a" "${ARENA_WEB_BULLET}/lib/libLinearMath.a")

add_library(arena_recast INTERFACE)
target_include_directories(arena_recast SYSTEM INTERFACE "${ARENA_WEB_RECAST}/include/recastnavigation")
target_link_libraries(arena_recast INTERFACE "${ARENA_WEB_RECAST}/lib/libDetourCrowd.a"
                      "${ARENA_WEB_RECAST}/lib/libDetour.a" "${ARENA_WEB_RECAST}/lib/libRecast.a")

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 SYSTEM INTERFACE "${ARENA_WEB_SQLITE}/include")
target_link_libraries(SQLite::SQLite3 INTERFACE "${ARENA_WEB_SQLITE}/lib/libsqlite3.a")

add_library(arena_sdl2 INTERFACE)
target_include_directories(arena_sdl2 SYSTEM INTERFACE "${ARENA_WEB_SDL2}/include/SDL2")
target_link_libraries(arena_sdl2 INTERFACE "${ARENA_WEB_SDL2}/lib/libSDL2.a")

add_library(arena_imgui INTERFACE)
target_include_directories(arena_imgui SYSTEM INTERFACE "${ARENA_WEB_IMGUI}/include/imgui")
target_compile_definitions(arena_imgui INTERFACE IMGUI_IMPL_OPENGL_ES3)
target_link_libraries(arena_imgui INTERFACE "${ARENA_WEB_IMGUI}/lib/libimgui.a" arena_sdl2 arena_stb)

# GL: WebGL 2 behind the GLES 3.0 calls; <epoxy/gl.h> is a small header of ours here.
add_library(arena_gl INTERFACE)

target_link_options(arena_gl INTERFACE -sUSE_WEBGL2=1 -sFULL_ES3=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

add_library(arena_openal INTERFACE)
target_link_options(arena_openal INTERFACE -lopenal)

add_library(arena_http INTERFACE)
target_link_options(arena_http INTERFACE -sFETCH=1)
