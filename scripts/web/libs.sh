#!/usr/bin/env bash
# Installs Debian's emscripten and what the web build needs, then builds the libraries the game
# links (Bullet, SDL2, SQLite, Dear ImGui) for the web from Debian's own source packages, once,
# into build/web-libs. Header-only libraries (nlohmann-json, glm, stb, CLI11) are copied from
# their Debian -dev packages. Nothing is fetched from anywhere but the Debian archive the machine
# already uses. Prints nothing more once the cache is there; delete build/web-libs to rebuild.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cache="${VANTREK_WEB_LIBS_CACHE:-$root/build/web-libs}"
prefix="$cache/prefix"
jobs="$(nproc 2>/dev/null || echo 2)"
# Bump when a library's flags change, so that every cache is built again.
recipe=3

if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi
export DEBIAN_FRONTEND=noninteractive

packages=(emscripten nodejs node-acorn binaryen dpkg-dev cmake ninja-build python3 tcl build-essential
  nlohmann-json3-dev libglm-dev libstb-dev libcli11-dev fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Emscripten's optimiser loads acorn, which Debian keeps outside node's default paths.
export NODE_PATH=/usr/share/nodejs

stamp="$cache/built-$recipe"
[ -f "$stamp" ] && exit 0

# The source packages come from the archive the machine installs from: a deb-src twin of each of
# its deb entries (the deb822 files and the one-line lists alike), added once.
src_list=/etc/apt/sources.list.d/vantrek-web-src.sources
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "Adding the source entries of the machine's Debian archive ($src_list)"
  entries="$(python3 "$root/scripts/web/deb_src_entries.py")"
  if [ -z "$entries" ]; then
    echo "error: no Debian archive entry found in /etc/apt to add sources for" >&2
    exit 1
  fi
  printf '%s\n' "$entries" | "${as_root[@]}" tee "$src_list" >/dev/null
  "${as_root[@]}" apt-get update -q
fi

mkdir -p "$cache/src" "$prefix/include" "$prefix/lib"
# One Debian source package, unpacked once into its own folder; prints the folder.
source_of() {
  local package="$1" dir
  dir="$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$package-*" | head -n1)"
  if [ -z "$dir" ]; then
    # apt's sandbox user cannot write here; the download goes ahead as root, which it reports.
    (cd "$cache/src" && apt-get source -q "$package" >>"$cache/sources.log" 2>&1) ||
      { echo "error: apt-get source $package failed (see $cache/sources.log)" >&2; exit 1; }
    dir="$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$package-*" | head -n1)"
  fi
  [ -n "$dir" ] || { echo "error: cannot unpack the source package $package" >&2; exit 1; }
  echo "$dir"
}

flags="-O3"
emcmake_build() {  # name, source dir, cmake options...
  local name="$1" src="$2"
  shift 2
  echo "Building $name for the web (log: $cache/$name.log)"
  {
    emcmake cmake -S "$src" -B "$cache/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" "$@" &&
      cmake --build "$cache/build-$name" -j "$jobs" && cmake --install "$cache/build-$name"
  } >"$cache/$name.log" 2>&1 || { tail -n 30 "$cache/$name.log" >&2; echo "error: $name did not build (see $cache/$name.log)" >&2; exit 1; }
}

# Bullet: the physics library alone.
emcmake_build bullet "$(source_of bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_PYBULLET=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DBUILD_SHARED_LIBS=OFF

# SDL2 (its Emscripten back end: canvas, pointer and touch, keys, the Gamepad API, Web Audio),
# SQLite and Dear ImGui build with a build file of ours (scripts/web/extras). SQLite's one-file
# form is made from Debian's source tree by its own build first (on this machine, with tclsh).
sqlite_src="$(source_of sqlite3)"
if [ ! -f "$cache/sqlite-amalgamation/sqlite3.c" ]; then
  echo "Making SQLite's amalgamation"
  mkdir -p "$cache/sqlite-amalgamation"
  (cd "$cache/sqlite-amalgamation" && "$sqlite_src/configure" --disable-tcl >"$cache/sqlite.log" 2>&1 &&
    make sqlite3.c >>"$cache/sqlite.log" 2>&1) || { echo "error: see $cache/sqlite.log" >&2; exit 1; }
fi
imgui_src="$(source_of imgui)"
emcmake_build extras "$root/scripts/web/extras" -DSQLITE_AMALGAMATION="$cache/sqlite-amalgamation/sqlite3.c" \
  -DIMGUI_SOURCE="$imgui_src" -DSDL2_SOURCE="$(source_of libsdl2)"

# Header-only libraries, as Debian installs them.
cp -r /usr/include/nlohmann /usr/include/glm /usr/include/CLI "$prefix/include/"
mkdir -p "$prefix/include/stb"
cp /usr/include/stb/*.h "$prefix/include/stb/"
touch "$stamp"
echo "Web libraries built into $prefix"
