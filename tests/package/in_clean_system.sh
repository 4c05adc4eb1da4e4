#!/usr/bin/env bash
# Runs as root inside a clean Debian system that has a text editor
# (mousepad) and desktop-file-utils, as a desktop user's system would: installs
# the package with apt, checks that the desktop still names the editor, not
# Pairlet, as the application for text files, that root's batch run writes
# into root's own folders and not beside the program, and then lets an
# ordinary user take the first steps (user_session.sh).
#
# Usage: in_clean_system.sh FOLDER   (holds the package, the scripts and a.txt, b.txt)
set -euo pipefail
here=$1
step() { echo "== $*"; }
export DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin

step "apt install the package"
install() { apt-get install -y -qq --no-install-recommends "$here"/pairlet_*.deb; }
# The package lists kept with the clean system may have gone out of date.
install >"$here/apt.log" 2>&1 || { apt-get update -qq && install >"$here/apt.log" 2>&1; } ||
  { cat "$here/apt.log"; exit 1; }

step "the desktop's application for text files"
mime=$(runuser -u nobody -- env -i HOME=/tmp PATH=/usr/bin:/bin gio mime text/plain)
echo "$mime"
grep -q '^Default application for .text/plain.: org.xfce.mousepad.desktop$' <<<"$mime" ||
  { echo "the editor is not the default application for text/plain"; exit 1; }
! grep -qi pairlet <<<"$mime" || { echo "Pairlet is offered for text/plain"; exit 1; }

step "pairlet-batch as root"
cd "$here"
set +e
HOME=/root pairlet-batch a.txt b.txt
rc=$?
set -e
[ "$rc" -eq 1 ] || { echo "pairlet-batch: exit $rc, expected 1"; exit 1; }
[ -s /root/.local/share/pairlet/Result.txt ] || { echo "no result in root's data folder"; exit 1; }
[ ! -e /usr/bin/Result.txt ] || { echo "root's run wrote /usr/bin/Result.txt"; exit 1; }

step "the first steps of an ordinary user"
home=$here/home
mkdir -p "$home"
chown nobody "$home" "$here"
runuser -u nobody -- env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 \
  bash "$here/user_session.sh" /usr/bin "$here" /usr/bin/mousepad
