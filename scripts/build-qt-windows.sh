#!/usr/bin/env bash
# Builds the part of Qt that the window program needs (Core, Gui, Widgets,
# Test and the "windows" platform plugin) for 64-bit Windows with MinGW-w64,
# from Debian's own qt6-base source package: the same Qt version and the same
# Debian patches as the Linux build. Installs it into
#
#   ~/.cache/pairlet/qt-<version>-mingw-w64
#
# (or $PAIRLET_CACHE/qt-<version>-mingw-w64) and prints that folder on
# standard output, for CMAKE_PREFIX_PATH; everything else it and the tools it
# runs say goes to standard error. A stamp file there holds the source
# version, the exact configure options and our source fixes; when they all
# match, the folder is reused as it is and nothing is built. The first build
# took about 50 minutes on 2 cores and installs 74 MB.
#
#   scripts/build-qt-windows.sh
#
# Installs the Debian packages it needs when any is missing. The system's apt
# sources are left alone: the source package comes from the system's own
# archive through a private apt configuration under the cache folder.
set -euo pipefail
cd "$(dirname "$0")/.."
exec 3>&1 1>&2

cache="${PAIRLET_CACHE:-$HOME/.cache/pairlet}"
triple=x86_64-w64-mingw32

packages=(
  cmake ninja-build
  g++-mingw-w64-x86-64-posix  # the POSIX-threads compiler, as the project's own cross build
  dpkg-dev                    # dpkg-source, which unpacks the source and applies Debian's patches
  qt6-base-dev                # the host Qt of the same version: QT_HOST_PATH
  qt6-base-dev-tools          # moc, rcc and uic, which run on the host while Qt is built
)
scripts/install-packages.sh "${packages[@]}"

# The source package is the one the installed qt6-base-dev was built from,
# so that the host tools and the cross-built libraries are the same version.
deb_version="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"
upstream_version="${deb_version%%+*}"
upstream_version="${upstream_version%%-*}"
prefix="$cache/qt-$upstream_version-mingw-w64"
src="$cache/src/qt6-base-$deb_version"
build="$cache/build/qt-$upstream_version-mingw-w64"

# Every configure option, with the reason it is there. Changing any of them
# changes the stamp, and the next run builds Qt again.
options=(
  -G Ninja
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$prefix"
  # The cross compiler (a toolchain file written below, from which nothing is
  # run) and the host Qt whose moc, rcc and uic run while Qt is built. Debian
  # keeps the host Qt's CMake files in the multiarch folder, which Qt would
  # not look in by itself.
  -DCMAKE_TOOLCHAIN_FILE="$build/toolchain.cmake"
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake"
  # Only the libraries: no examples, tests or benchmarks of Qt's own.
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_BENCHMARKS=OFF
  # The modules the window program and its tests do not use.
  -DFEATURE_network=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_printsupport=OFF
  # No OpenGL or Vulkan: the windows paint with the raster engine. Turning
  # OpenGL off needs the source fix below.
  -DFEATURE_opengl=OFF
  -DFEATURE_vulkan=OFF
  # Debian's source leaves out the wintab headers that tablet input is built
  # on, and the program has no use for a pen.
  -DFEATURE_tabletevent=OFF
  # Direct2D stays on: Gui's DirectWrite font engine is built on it. Only the
  # second platform plugin, "direct2d", needs Direct2D 1.1; the program uses
  # the "windows" one.
  -DFEATURE_direct2d1_1=OFF
  # Fonts come from Windows through DirectWrite and GDI, not FreeType.
  -DFEATURE_freetype=OFF
  # MinGW-w64 has none of these libraries: Qt's bundled copies, or nothing.
  -DFEATURE_system_zlib=OFF
  -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_png=OFF
  -DFEATURE_system_doubleconversion=OFF
  -DFEATURE_icu=OFF
  -DFEATURE_glib=OFF
  -DFEATURE_zstd=OFF
  # The program's images are PNGs (the icon); no image format plugins.
  -DFEATURE_jpeg=OFF
  -DFEATURE_gif=OFF
  -DFEATURE_ico=OFF
  # pkg-config would find the host's libraries, not Windows ones.
  -DFEATURE_pkg_config=OFF
  # Debian's patches let the Android deployment tool build when
  # cross-compiling; it has no place here.
  -DFEATURE_androiddeployqt=OFF
)
# Our own fixes to Qt's source, one diff each with its reason, applied on top
# of Debian's patches unless applied already. They are part of the stamp.
fixes=(
# With OpenGL off, Qt still turns "dynamicgl" (OpenGL chosen at run time) on
# for Windows, and the windows plugin's window code then uses the OpenGL
# context classes that OpenGL off leaves out: it does not compile. Both
# places take the no-OpenGL branch when OpenGL is off.
'--- a/src/plugins/platforms/windows/qwindowswindow.cpp
+++ b/src/plugins/platforms/windows/qwindowswindow.cpp
@@ -14,7 +14,7 @@
 #include "qwindowsintegration.h"
 #include "qwindowsmenu.h"
 #include "qwindowsnativeinterface.h"
-#if QT_CONFIG(dynamicgl)
+#if QT_CONFIG(dynamicgl) && QT_CONFIG(opengl)
 #  include "qwindowsglcontext.h"
 #else
 #  include "qwindowsopenglcontext.h"
@@ -2293,7 +2293,7 @@
 
 static inline bool isSoftwareGl()
 {
-#if QT_CONFIG(dynamicgl)
+#if QT_CONFIG(dynamicgl) && QT_CONFIG(opengl)
     return QOpenGLStaticContext::opengl32.moduleIsNotOpengl32()
         && QOpenGLContext::openGLModuleType() == QOpenGLContext::LibGL;
 #else
'
)

stamp_text="qt6-base $deb_version
$(printf '%s\n' "${options[@]}")
fixes: $(printf '%s\n' "${fixes[@]}" | sha256sum | cut -d' ' -f1)"
stamp="$prefix/pairlet-qt.stamp"

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$stamp_text" ]; then
  echo "Qt for Windows is up to date in $prefix"
  echo "$prefix" >&3
  exit 0
fi

# The source package, through apt, from the archive (mirror and suite) the
# system installed qt6-base-dev from. A stock Debian has no deb-src entry, so
# a private configuration under the cache holds one; the system's sources,
# lists and package cache are not touched, and no root is needed.
if [ ! -f "$src/.pairlet-unpacked" ]; then
  read -r archive suite < <(apt-cache policy qt6-base-dev | awk -v v="$deb_version" '
    $1 == "***" || $1 == v { want = 1; next }
    want && $2 ~ /^(https?|ftp):/ { split($3, s, "/"); print $2, s[1]; exit }')
  if [ -z "${archive:-}" ]; then
    echo "Cannot tell which archive qt6-base-dev $deb_version came from" >&2
    exit 1
  fi
  apt_dir="$cache/apt"
  rm -rf "$apt_dir"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
  echo "deb-src $archive $suite main" >"$apt_dir/sources.list"
  apt_opts=(
    -o Dir::Etc::SourceList="$apt_dir/sources.list"
    -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
    -o Dir::State::Lists="$apt_dir/lists"
    -o Dir::Cache="$apt_dir/cache"
    -o APT::Sandbox::User="$(id -un)"
  )
  echo "Fetching qt6-base $deb_version (source) from $archive $suite"
  apt-get "${apt_opts[@]}" -qq update
  rm -rf "$cache/src"
  mkdir -p "$cache/src"
  (cd "$cache/src" && apt-get "${apt_opts[@]}" -qq source --download-only "qt6-base=$deb_version")
  # apt has checked the files against the archive's signed index.
  dpkg-source --no-check -x "$cache/src/qt6-base_${deb_version#*:}.dsc" "$src" >/dev/null

  touch "$src/.pairlet-unpacked"
fi

# Applies each fix unless it is in already.
apply_fixes() {
  local fix
  for fix in "${fixes[@]}"; do
    if ! (cd "$src" && patch -p1 -R --dry-run --force --silent) <<<"$fix" >/dev/null 2>&1; then
      (cd "$src" && patch -p1 --forward --silent) <<<"$fix"
    fi
  done
}
apply_fixes

# The cross compiler. Nothing is run while Qt is built but the host tools, so
# there is no emulator here (unlike cmake/toolchain-mingw-w64.cmake).
mkdir -p "$build"
cat >"$build/toolchain.cmake" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $triple-gcc-posix)
set(CMAKE_CXX_COMPILER $triple-g++-posix)
set(CMAKE_RC_COMPILER $triple-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$triple)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF

# A folder configured with other options starts afresh (an option left out
# would stay in CMake's cache); one configured with these is built on, and
# only what a changed fix touches is compiled again.
options_text="$(printf '%s\n' "${options[@]}")"
if [ -f "$build/CMakeCache.txt" ] && [ "$(cat "$build/pairlet-options" 2>/dev/null)" != "$options_text" ]; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
echo "Configuring Qt in $build"
cmake -S "$src" -B "$build" "${options[@]}"
printf '%s\n' "$options_text" >"$build/pairlet-options"
echo "Building Qt (about 50 minutes on 2 cores)"
cmake --build "$build" -j"$(nproc)"
rm -rf "$prefix"
cmake --install "$build" >/dev/null
printf '%s\n' "$stamp_text" >"$stamp"
echo "Qt for Windows is installed in $prefix"
echo "$prefix" >&3
