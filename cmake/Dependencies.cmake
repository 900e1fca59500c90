# Third-party libraries, all from Debian's packages.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(spdlog REQUIRED)
find_package(CLI11 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
# Bullet's CONFIG file is broken on Debian; module mode works.
find_package(Bullet REQUIRED MODULE)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)

add_library(arena_bullet INTERFACE)
target_include_directories(arena_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(arena_bullet INTERFACE ${BULLET_LIBRARIES})

add_library(arena_recast INTERFACE)
target_include_directories(arena_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(arena_recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

find_package(glm REQUIRED)
find_package(OpenAL REQUIRED)
pkg_check_modules(ARENA_EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(ARENA_IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(ARENA_SDL2 REQUIRED IMPORTED_TARGET sdl2)

# The platform layer's names for them; the browser build (WebDependencies.cmake)
# gives the same names to its own builds of these libraries.
add_library(arena_openal INTERFACE)
target_link_libraries(arena_openal INTERFACE OpenAL::OpenAL)
add_library(arena_gl INTERFACE)
target_link_libraries(arena_gl INTERFACE PkgConfig::ARENA_EPOXY)
add_library(arena_imgui INTERFACE)
target_link_libraries(arena_imgui INTERFACE PkgConfig::ARENA_IMGUI)
add_library(arena_sdl2 INTERFACE)
target_link_libraries(arena_sdl2 INTERFACE PkgConfig::ARENA_SDL2)
add_library(arena_http INTERFACE)
target_link_libraries(arena_http INTERFACE CURL::libcurl Threads::Threads)

# stb: libstb.so holds the implementations (stb_image, stb_image_write, stb_vorbis).
find_path(ARENA_STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
find_library(ARENA_STB_LIBRARY stb REQUIRED)
add_library(arena_stb INTERFACE)
target_include_directories(arena_stb SYSTEM INTERFACE ${ARENA_STB_INCLUDE_DIR})
target_link_libraries(arena_stb INTERFACE ${ARENA_STB_LIBRARY})
