#!/usr/bin/env bash
# The Debian package as a user gets it: builds it with CPack, checks it with
# lintian, desktop-file-validate and appstreamcli, looks at its desktop entry
# and man pages, and then installs it with apt on a clean Debian system that
# has a text editor (mousepad) and desktop-file-utils, where
# in_clean_system.sh checks that the desktop still opens text files with the
# editor and lets a new user take the first steps (user_session.sh).
#
# The clean system is a chroot made once with mmdebstrap and kept in
# PAIRLET_PACKAGE_CACHE (default ~/.cache/pairlet/package-test): the first
# run downloads it (about 750 MB on disk, a few minutes); each run then works
# on an overlay of it, so the kept system stays clean, and apt's downloads are
# kept beside it. Delete the folder to start afresh. Making and entering a
# chroot needs root and a mount namespace of its own: without them the first
# steps run from the unpacked package instead, and the install is reported as
# skipped.
#
# Usage: package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
step() { echo "== $*"; }
fail() { echo "$*"; exit 1; }

step "cpack"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb=$work/pkg/pairlet_${version}_amd64.deb
[ -f "$deb" ] || { echo "no $deb"; ls "$work/pkg"; exit 1; }
dpkg-deb -f "$deb" Depends

root=$work/root
dpkg-deb -x "$deb" "$root"

step "validators"
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
# Lintian would rather not run as root; it reads the package the same way.
lintian_user=()
[ "$(id -u)" -ne 0 ] || { chmod 644 "$deb"; chmod 755 "$work/pkg"; lintian_user=(runuser -u nobody --); }
"${lintian_user[@]}" env HOME="$work" lintian --fail-on error,warning "$deb"

step "desktop entry"
entry=$root/usr/share/applications/org.example.Pairlet.desktop
# A comparison tool opens two files: it claims no file type, so that the
# desktop never makes it the default application for one.
! grep -q '^MimeType=' "$entry" || fail "the desktop entry claims file types: $(grep '^MimeType=' "$entry")"
grep -qx 'Exec=pairlet %F' "$entry" || fail "the desktop entry does not start pairlet with its files"

step "man pages"
for program in pairlet pairlet-batch; do
  page=$(zcat "$root/usr/share/man/man1/$program.1.gz")
  sections=$(grep '^\.SH ' <<<"$page" | sed 's/^\.SH //; s/"//g' | paste -sd,)
  [ "$sections" = "NAME,SYNOPSIS,DESCRIPTION,OPTIONS,RESULT FILE,LINE ENDS,MATCHING,ENVIRONMENT,FILES,EXAMPLES" ] ||
    fail "$program(1) has the sections $sections"
  # The synopsis is whole: the description starts with a sentence.
  description=$(sed -n '/^\.SH DESCRIPTION/{n;p;q}' <<<"$page")
  [[ "$description" =~ ^[A-Z] ]] || fail "$program(1) DESCRIPTION starts with: $description"
done

files=$work/files
mkdir -p "$files"
printf 'one\r\ntwo\r\nthree\r\n' >"$files/a.txt"
printf 'one\r\n2\r\nthree\r\n' >"$files/b.txt"

# Root that may make mount namespaces (not so in every container).
why_no_clean_system=
if [ "$(id -u)" -ne 0 ]; then
  why_no_clean_system="installing the package on a clean system needs root"
elif ! unshare --mount true 2>/dev/null; then
  why_no_clean_system="no mount namespace can be made here for the clean system"
fi
if [ -n "$why_no_clean_system" ]; then
  step "first steps from the unpacked package"
  mkdir -p "$work/home"
  [ "$(id -u)" -ne 0 ] || chown nobody "$work/home" "$files"
  as_user=()
  [ "$(id -u)" -ne 0 ] || as_user=(runuser -u nobody --)
  "${as_user[@]}" env -i HOME="$work/home" PATH=/usr/bin:/bin LANG=C.UTF-8 \
    bash "$here/user_session.sh" "$root/usr/bin" "$files"
  echo "SKIPPED: $why_no_clean_system"
  exit 77
fi

step "the clean system"
cache=${PAIRLET_PACKAGE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pairlet/package-test}
mkdir -p "$cache/archives/partial"
# One package test at a time uses the kept system and apt's downloads.
exec 9>"$cache/lock"
flock 9
packages=mousepad,desktop-file-utils,libglib2.0-bin,xvfb,xauth,openbox,xdotool
sources=()
[ ! -f /etc/apt/sources.list.d/debian.sources ] || sources=(/etc/apt/sources.list.d/debian.sources)
made_with="bookworm apt $packages $(cat "${sources[@]}" /dev/null | md5sum)"
if [ "$(cat "$cache/system.stamp" 2>/dev/null)" != "$made_with" ]; then
  echo "making it in $cache/system (once)"
  rm -rf "$cache/system" "$cache/system.stamp"
  started=$SECONDS
  mmdebstrap --quiet --variant=apt --include="$packages" --skip=cleanup/apt/lists \
    bookworm "$cache/system" "${sources[@]}" >"$work/mmdebstrap.log" 2>&1 ||
    { cat "$work/mmdebstrap.log"; rm -rf "$cache/system"; exit 1; }
  echo "$made_with" >"$cache/system.stamp"
  echo "made in $((SECONDS - started)) s"
fi

# The test's own files inside the system, and the system seen through an
# overlay whose changes stay in the work folder.
inside=/tmp/pairlet-package-test
mkdir -p "$work/upper$inside" "$work/overlay" "$work/system"
cp "$deb" "$here/in_clean_system.sh" "$here/user_session.sh" "$files/a.txt" "$files/b.txt" \
  "$work/upper$inside/"
mkdir -p "$work/upper/etc"
cp /etc/resolv.conf "$work/upper/etc/resolv.conf" 2>/dev/null || true
chmod -R a+rX "$work/upper$inside"
# An overlay's folder takes its look from the upper one: /tmp stays /tmp.
chmod 1777 "$work/upper/tmp"

step "install and first steps in the clean system"
started=$SECONDS
# A mount namespace of its own: every mount goes away with the test.
unshare --mount --fork bash -euo pipefail -c '
  cache=$1 work=$2 inside=$3
  system=$work/system
  # Where no overlay can be made (the cache on a file system an overlay
  # cannot lie on), a copy of the system serves.
  mount -t overlay overlay \
    -o "lowerdir=$cache/system,upperdir=$work/upper,workdir=$work/overlay" "$system" ||
    { cp -a "$cache/system/." "$system/" && cp -a "$work/upper/." "$system/"; }
  mount --rbind /dev "$system/dev"
  mount -t proc proc "$system/proc"
  mount -t tmpfs tmpfs "$system/run"
  mount --bind "$cache/archives" "$system/var/cache/apt/archives"
  chroot "$system" /bin/bash "$inside/in_clean_system.sh" "$inside"
' clean-system "$cache" "$work" "$inside"
echo "installed and checked in $((SECONDS - started)) s"
