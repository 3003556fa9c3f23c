#!/usr/bin/env bash
# Installs the built library into a temporary prefix and builds and runs a C
# program against it twice: with pkg-config and with find_package(kelvor).
# Arguments: build dir, source dir, library dir below the prefix, C compiler,
# major version, extra C flags (the sanitizer flags of the build, if any).
set -euo pipefail
build=$1 src=$2 libdir=$3 cc=$4 major=$5 cflags=${6:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
lib=$prefix/$libdir
[ -f "$lib/libkelvnc_d.so.$major" ] || fail "no $libdir/libkelvnc_d.so.$major"
[ -L "$lib/libkelvnc_d.so" ] || fail "no development link $libdir/libkelvnc_d.so"
[ "$(readlink -f "$lib/libkelvnc_d.so")" = "$(readlink -f "$lib/libkelvnc_d.so.$major")" ] ||
  fail "libkelvnc_d.so and libkelvnc_d.so.$major differ"
soname=$(readelf -d "$lib/libkelvnc_d.so" | sed -n 's/.*SONAME.*\[\(.*\)\].*/\1/p')
[ "$soname" = "libkelvnc_d.so.$major" ] || fail "SONAME is '$soname'"
cmp -s "$src/include/kelvor.h" "$prefix/include/kelvor.h" || fail "installed kelvor.h differs"
if [ -d "$src/data" ]; then
  diff -r "$src/data" "$prefix/share/kelvor" >/dev/null || fail "installed data differs from data/"
fi

# A program must record the versioned name, so that it keeps the major version
# it was built against.
check_program() {
  local needed
  needed=$(readelf -d "$1" | sed -n 's/.*NEEDED.*\[\(libkelvnc_d[^]]*\)\].*/\1/p')
  [ "$needed" = "libkelvnc_d.so.$major" ] || fail "$1 needs '$needed'"
}

# pkg-config, the library found on LD_LIBRARY_PATH.
mkdir "$tmp/pc"
export PKG_CONFIG_PATH=$lib/pkgconfig
read -r -a pc_flags <<<"$(pkg-config --cflags --libs kelvor)"
read -r -a extra <<<"$cflags"
"$cc" -std=c99 -Wall -Wextra -pedantic -Werror "${extra[@]}" "$src/tests/install/consumer.c" \
  "${pc_flags[@]}" -o "$tmp/pc/consumer"
check_program "$tmp/pc/consumer"
(cd "$tmp/pc" && LD_LIBRARY_PATH=$lib ./consumer >/dev/null) || fail "pkg-config program failed"

# find_package, the library found through the run path CMake records.
cmake -S "$src/tests/install/consumer" -B "$tmp/cm" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_C_FLAGS="$cflags" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$tmp/cm" >/dev/null
check_program "$tmp/cm/consumer"
(cd "$tmp/cm" && ./consumer >/dev/null) || fail "find_package program failed"
echo "installed package builds and runs both ways"
