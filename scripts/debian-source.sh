# Sourced by scripts/setup and scripts/setup-web: Debian source packages, fetched offline from the
# mirror the machine already uses, and the one Bullet recipe both builds share, so the desktop
# and the browser step the same physics from the same source with the same flags.
# The caller sets `sudo_cmd` (an array) and `cache` (the folder the sources unpack under).

# A deb-src entry for bookworm main, on the mirror the machine already uses for its binaries.
ensure_deb_src() {
  apt-get source --print-uris bullet >/dev/null 2>&1 && return
  local entry=/etc/apt/sources.list.d/klonkaro-deb-src.sources tmp
  tmp=$(mktemp)
  awk 'BEGIN { RS = ""; FS = "\n" }
    {
      types = ""; uris = ""; suites = ""; components = ""; signed = ""
      for (i = 1; i <= NF; i++) {
        split($i, kv, ": ")
        if (kv[1] == "Types") types = " " kv[2] " "
        else if (kv[1] == "URIs") uris = kv[2]
        else if (kv[1] == "Suites") suites = " " kv[2] " "
        else if (kv[1] == "Components") components = " " kv[2] " "
        else if (kv[1] == "Signed-By") signed = kv[2]
      }
      if (!done && types ~ / deb / && suites ~ / bookworm / && components ~ / main /) {
        print "Types: deb-src\nURIs: " uris "\nSuites: bookworm\nComponents: main"
        if (signed != "") print "Signed-By: " signed
        done = 1
      }
    }' /etc/apt/sources.list.d/*.sources 2>/dev/null > "$tmp" || true
  if [ ! -s "$tmp" ] && [ -f /etc/apt/sources.list ]; then
    awk '$1 == "deb" && / bookworm / && / main/ { $1 = "deb-src"; print; exit }' /etc/apt/sources.list \
      | sed 's/^deb-src \(\[[^]]*\] \)\{0,1\}\([^ ]*\) .*/deb-src \1\2 bookworm main/' > "$tmp"
    entry=/etc/apt/sources.list.d/klonkaro-deb-src.list
  fi
  if [ ! -s "$tmp" ]; then
    rm -f "$tmp"
    echo "$(basename "$0"): no bookworm main entry found to derive a deb-src entry from" >&2
    exit 1
  fi
  echo "$(basename "$0"): adding $entry" >&2
  "${sudo_cmd[@]}" install -m 644 "$tmp" "$entry"
  rm -f "$tmp"
  "${sudo_cmd[@]}" apt-get update -q
}

# The Debian version apt-get source would fetch, read from the .dsc it names.
source_version() {
  apt-get source --print-uris "$1" | sed -n "s/.* $1_\(.*\)\.dsc .*/\1/p" | head -n 1
}

# fetch_source PACKAGE VERSION: unpacks Debian's source into $cache/src once; prints the folder.
# It is unpacked aside and moved in whole, so an interrupted run leaves nothing half-made behind.
fetch_source() {
  local package=$1 version=$2 work="$cache/src/$1.partial" dir
  if [ ! -d "$cache/src/$package" ]; then
    rm -rf "$work" && mkdir -p "$work"
    (cd "$work" && apt-get source -q "$package=$version" >&2)
    dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    mv "$dir" "$cache/src/$package"
    rm -rf "$work"
  fi
  echo "$cache/src/$package"
}

# Bumped whenever build_bullet changes, so an old build is not reused; the renaming header is part
# of the recipe.
bullet_names=src/platform/core/mathf_c_names.h
bullet_recipe="2.$(sha256sum "$bullet_names" | cut -c1-8)"

# build_bullet VERSION PREFIX [WRAPPER...]: Bullet's three libraries, static, single precision, with
# its calls to the C library's transcendental functions renamed to the game's portable ones
# ($bullet_names; the game's core library defines them): the C libraries of the two builds round
# those differently, and a fight drifts apart within seconds. No multiply-add is fused either.
# WRAPPER runs the configure step (emcmake for the browser).
build_bullet() {
  local version=$1 prefix=$2 src lib names="$cache/build/$(basename "$bullet_names")"
  shift 2
  src=$(fetch_source bullet "$version")
  # A copy of the header beside the build, which may outlive this clone.
  mkdir -p "$cache/build" && cp "$bullet_names" "$names"
  "$@" cmake -S "$src" -B "$cache/build/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CXX_FLAGS=-include $names -ffp-contract=off" \
    -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF
  cmake --build "$cache/build/bullet" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-4}" --target BulletDynamics BulletCollision LinearMath
  # Only three libraries were built, so install by hand: cmake --install wants them all.
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  for lib in BulletDynamics BulletCollision LinearMath; do
    cp "$cache/build/bullet/src/$lib/lib$lib.a" "$prefix/lib/"
  done
  (cd "$src/src" && find btBulletCollisionCommon.h btBulletDynamicsCommon.h LinearMath BulletCollision \
    BulletDynamics -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}
