#!/usr/bin/env bash
# Builds the libraries of the browser build with Emscripten from Debian's own
# source packages (apt-get source), once per source version, into a per-user
# cache, and writes the CMake file that points the game's build at them.
#   tools/web/build-libs.sh OUT.cmake
# Environment: ARENA_WEB_CACHE (default ${XDG_CACHE_HOME:-~/.cache}/arena-web),
#              JOBS (parallel compile jobs).
# Header-only libraries (nlohmann/json, spdlog with fmt, CLI11, glm, tweeny,
# stb) come from the installed -dev packages' include folders.
set -euo pipefail
out="${1:?usage: build-libs.sh OUT.cmake}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cache="${ARENA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/arena-web}"
jobs="${JOBS:-$(nproc)}"
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"
# Debian ships Emscripten's system libraries prebuilt in its own frozen cache
# (/usr/share/emscripten/cache): nothing is built into it, so it is used as it is.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"


# A private apt configuration with deb-src lines for the suites this machine
# installs from: the machine's own lists are left alone.
apt_dir="$cache/apt"
apt_opts=(-o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$apt_dir/sources.d" -o "Dir::State::Lists=$apt_dir/lists"
          -o "Dir::Cache=$apt_dir/cache" -o APT::Get::List-Cleanup=0 -o APT::Sandbox::User=root)
apt_ready=0
apt_setup() {
  [ "$apt_ready" = 1 ] && return 0
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.d"
  local f tmp="$apt_dir/deb-src.new"
  : > "$tmp"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" } /Types:[^\n]*deb/ && !/deb-src/ && /debian-archive-keyring/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >> "$tmp"
  done
  : > "$tmp.list"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    { grep -E '^deb [^#]*/debian(-security)?/? ' "$f" || true; } | sed 's/^deb /deb-src /' >> "$tmp.list"
  done
  [ -s "$tmp" ] || [ -s "$tmp.list" ] || { echo "build-libs: no Debian source list found under /etc/apt" >&2; exit 1; }
  local fresh=1
  if cmp -s "$tmp" "$apt_dir/sources.d/deb-src.sources" && cmp -s "$tmp.list" "$apt_dir/sources.d/deb-src.list" \
     && [ -n "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mtime -7 2>/dev/null)" ]; then fresh=0; fi
  mv "$tmp" "$apt_dir/sources.d/deb-src.sources"
  mv "$tmp.list" "$apt_dir/sources.d/deb-src.list"
  if [ "$fresh" = 1 ]; then
    echo "build-libs: reading Debian's source package lists" >&2
    apt-get "${apt_opts[@]}" update -q >"$apt_dir/update.log" 2>&1 || { cat "$apt_dir/update.log" >&2; exit 1; }
  fi
  apt_ready=1
}

# Newest version of a source package in the lists.
source_version() {
  local best="" v
  while read -r v; do
    if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then best="$v"; fi
  done < <(apt-cache "${apt_opts[@]}" showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p')
  [ -n "$best" ] || { echo "build-libs: no source package '$1' in the lists" >&2; exit 1; }
  echo "$best"
}

# The folder of a source package's build: <cache>/<pkg>_<version>. The version
# comes from the lists, read at most once a week; a finished folder is reused
# without asking apt anything when its version is the one recorded last time.
declare -A prefix_of
lib_dir() {
  local pkg="$1" known="$cache/$1.version" ver
  if [ -f "$known" ] && [ -f "$cache/${pkg}_$(cat "$known")/.done" ] && [ -z "${ARENA_WEB_REFRESH:-}" ]; then
    ver="$(cat "$known")"
  else
    apt_setup
    ver="$(source_version "$pkg")"
    echo "$ver" > "$known"
  fi
  echo "$cache/${pkg}_${ver}"
}

fetch_source() {
  local pkg="$1" dir="$2"
  rm -rf "$dir/src" "$dir/dl"
  mkdir -p "$dir/dl"
  apt_setup
  echo "build-libs: apt-get source $pkg=${dir##*_}"
  (cd "$dir/dl" && apt-get "${apt_opts[@]}" source -q "$pkg=${dir##*_}" >"$dir/fetch.log" 2>&1) || { cat "$dir/fetch.log" >&2; exit 1; }
  mv "$(find "$dir/dl" -mindepth 1 -maxdepth 1 -type d | head -1)" "$dir/src"
  rm -rf "$dir/dl"
}

# Flags for every library: the same optimisation for all of them.
lib_cflags="-O2"

build_cmake_lib() { # pkg, cmake args...
  local pkg="$1"; shift
  local dir; dir="$(lib_dir "$pkg")"
  prefix_of[$pkg]="$dir/prefix"
  [ -f "$dir/.done" ] && return 0
  local started=$SECONDS
  fetch_source "$pkg" "$dir"
  rm -rf "$dir/build" "$dir/prefix"
  emcmake cmake -S "$dir/src" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$lib_cflags" -DCMAKE_CXX_FLAGS_RELEASE="$lib_cflags" \
    -DCMAKE_INSTALL_PREFIX="$dir/prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$dir/configure.log" 2>&1 \
    || { tail -40 "$dir/configure.log" >&2; exit 1; }
  cmake --build "$dir/build" --parallel "$jobs" >"$dir/build.log" 2>&1 || { tail -40 "$dir/build.log" >&2; exit 1; }
  cmake --install "$dir/build" >"$dir/install.log" 2>&1 || { tail -20 "$dir/install.log" >&2; exit 1; }
  rm -rf "$dir/build"
  touch "$dir/.done"
  echo "build-libs: $pkg built in $((SECONDS - started)) s"
}

# Header-only libraries: the -dev packages' include folders, one link each, so
# that the compiler never sees the machine's own /usr/include.
headers="$cache/headers"
mkdir -p "$headers"
for d in nlohmann spdlog fmt CLI glm tweeny stb; do
  [ -d "/usr/include/$d" ] || { echo "build-libs: /usr/include/$d missing (see tools/packages.txt)" >&2; exit 1; }
  ln -sfn "/usr/include/$d" "$headers/$d"
done
# OpenAL's extension headers from libopenal-dev (names and types only; the game asks at run time
# which extensions the device has): Emscripten's OpenAL ships al.h and alc.h.
mkdir -p "$headers/AL"
for h in alext.h efx.h; do
  [ -f "/usr/include/AL/$h" ] || { echo "build-libs: /usr/include/AL/$h missing (libopenal-dev)" >&2; exit 1; }
  # They include their neighbours by quoted name; here those are Emscripten's.
  # Emscripten's al.h and alc.h leave out the calling-convention macros they use.
  { printf '#include <AL/al.h>\n#include <AL/alc.h>\n'
    printf '#ifndef AL_APIENTRY\n#define AL_APIENTRY\n#endif\n#ifndef ALC_APIENTRY\n#define ALC_APIENTRY\n#endif\n'
    sed -e 's,#include "\(al\|alc\|efx\)\.h",#include <AL/\1.h>,' "/usr/include/AL/$h"; } > "$headers/AL/$h"
done

# Debian builds its single-precision Bullet with these switches (the game links that one).
build_cmake_lib bullet -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON
build_cmake_lib recastnavigation -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
build_cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON

# SQLite: the amalgamation is generated from the source tree with tclsh, then compiled.
sqlite_dir="$(lib_dir sqlite3)"
prefix_of[sqlite3]="$sqlite_dir/prefix"
if [ ! -f "$sqlite_dir/.done" ]; then
  started=$SECONDS
  fetch_source sqlite3 "$sqlite_dir"
  rm -rf "$sqlite_dir/build" "$sqlite_dir/prefix"
  mkdir -p "$sqlite_dir/build" "$sqlite_dir/prefix/include" "$sqlite_dir/prefix/lib"
  (cd "$sqlite_dir/build" && "$sqlite_dir/src/configure" --disable-tcl >"$sqlite_dir/configure.log" 2>&1 && make -j"$jobs" sqlite3.c >"$sqlite_dir/build.log" 2>&1) \
    || { tail -40 "$sqlite_dir/build.log" "$sqlite_dir/configure.log" >&2; exit 1; }
  # No threads in the page; the database file is the store's, on the page's file system.
  emcc $lib_cflags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$sqlite_dir/build/sqlite3.c" -o "$sqlite_dir/build/sqlite3.o"
  emar rcs "$sqlite_dir/prefix/lib/libsqlite3.a" "$sqlite_dir/build/sqlite3.o"
  cp "$sqlite_dir/build/sqlite3.h" "$sqlite_dir/build/sqlite3ext.h" "$sqlite_dir/prefix/include/"
  rm -rf "$sqlite_dir/build"
  touch "$sqlite_dir/.done"
  echo "build-libs: sqlite3 built in $((SECONDS - started)) s"
fi

# Dear ImGui: the core and the SDL2 + OpenGL 3 (ES 3.0) back ends, as Debian's
# own Makefile builds them (stb's rectangle packer and TrueType reader come
# from the stb implementation the game compiles in).
imgui_dir="$(lib_dir imgui)"
prefix_of[imgui]="$imgui_dir/prefix"
if [ ! -f "$imgui_dir/.done" ]; then
  started=$SECONDS
  fetch_source imgui "$imgui_dir"
  rm -rf "$imgui_dir/build" "$imgui_dir/prefix"
  mkdir -p "$imgui_dir/build" "$imgui_dir/prefix/include/imgui/backends" "$imgui_dir/prefix/lib"
  objs=()
  for s in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp imgui_demo.cpp misc/cpp/imgui_stdlib.cpp \
           backends/imgui_impl_sdl.cpp backends/imgui_impl_opengl3.cpp; do
    o="$imgui_dir/build/$(basename "$s" .cpp).o"
    em++ $lib_cflags -std=c++17 -I"$imgui_dir/src" -I"${prefix_of[libsdl2]}/include/SDL2" -I"$cache/headers" \
      -DIMGUI_IMPL_OPENGL_ES3 -DIMGUI_DISABLE_STB_RECT_PACK_IMPLEMENTATION -DIMGUI_STB_RECT_PACK_FILENAME="<stb/stb_rect_pack.h>" \
      -DIMGUI_DISABLE_STB_TRUETYPE_IMPLEMENTATION -DIMGUI_STB_TRUETYPE_FILENAME="<stb/stb_truetype.h>" \
      -c "$imgui_dir/src/$s" -o "$o" &
    objs+=("$o")
  done
  wait
  emar rcs "$imgui_dir/prefix/lib/libimgui.a" "${objs[@]}"
  cp "$imgui_dir/src"/*.h "$imgui_dir/src/misc/cpp/imgui_stdlib.h" "$imgui_dir/prefix/include/imgui/"
  cp "$imgui_dir/src/backends"/imgui_impl_sdl.h "$imgui_dir/src/backends"/imgui_impl_opengl3*.h "$imgui_dir/prefix/include/imgui/backends/"
  rm -rf "$imgui_dir/build"
  touch "$imgui_dir/.done"
  echo "build-libs: imgui built in $((SECONDS - started)) s"
fi

cat > "$out.new" <<EOF
# Written by tools/web/build-libs.sh: where the browser build's libraries are.
set(ARENA_WEB_HEADERS "$headers")
set(ARENA_WEB_BULLET "${prefix_of[bullet]}")
set(ARENA_WEB_RECAST "${prefix_of[recastnavigation]}")
set(ARENA_WEB_SDL2 "${prefix_of[libsdl2]}")
set(ARENA_WEB_SQLITE "${prefix_of[sqlite3]}")
set(ARENA_WEB_IMGUI "${prefix_of[imgui]}")
EOF
mv "$out.new" "$out"
