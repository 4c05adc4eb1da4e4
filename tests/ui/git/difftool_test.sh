#!/usr/bin/env bash
# pairlet --view as git's diff tool: a real repository of CP932, EUC-JP and
# UTF-8 files (one changed, one added, one deleted, one renamed), the lines
# the README gives, and `git difftool -y` on a virtual display with a window
# manager. Each viewer is closed as a user closes it; git must go on to the
# next pair, and every pair must be shown with its labels.
#   difftool_test.sh PAIRLET HELP_FILE
set -u
pairlet=$1
help=$2
dir=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$dir"' EXIT
cp "$pairlet" "$dir/pairlet"
cp "$help" "$dir"/
export HOME=$dir/home XDG_CONFIG_HOME=$dir/home/.config XDG_DATA_HOME=$dir/home/.local/share
export GIT_CONFIG_NOSYSTEM=1 LC_ALL=C.UTF-8
mkdir -p "$HOME"
fail() { echo "FAIL: $*"; exit 1; }

# Without a display the program says so and ends at once.
printf 'a\n' > "$dir/a.txt"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$dir/pairlet" --view "$dir/a.txt" /dev/null 2>&1)
[ $? -eq 2 ] || fail "no display: status not 2"
grep -q "no display" <<<"$out" || fail "no display: no message: $out"

repo=$dir/repo
mkdir "$repo" && cd "$repo" || exit 1
git init -q
git config user.name t && git config user.email t@example.org
printf 'one\r\n\x93\xfa\x96\x7b\r\n' > sjis.txt                  # CP932
printf 'one\n\xc6\xfc\xcb\xdc\n' > euc.txt                      # EUC-JP
printf '消える\n' > gone.txt
printf 'a\nb\nc\nd\ne\nf\ng\nh\n' > old-name.txt
git add -A && git commit -qm first
printf 'one\r\n\x93\xfa\x96\x7b\x8c\xea\r\n' > sjis.txt
printf 'one\n\xc6\xfc\xcb\xdc\xb8\xec\n' > euc.txt
printf '新しい\n' > added.txt
git rm -q gone.txt
git mv old-name.txt new-name.txt && printf 'a\nb\nc\nd\ne\nf\ng\nH\n' > new-name.txt
git add -A

git config difftool.pairlet.cmd "\"$dir/pairlet\""' --view -L "$MERGED (before)" -L "$MERGED (after)" "$LOCAL" "$REMOTE"'
git config diff.tool pairlet

xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -u
  openbox >/dev/null 2>&1 &
  for _ in $(seq 50); do xdotool get_num_desktops >/dev/null 2>&1 && break; sleep 0.1; done
  git difftool -y --trust-exit-code --cached > "$1/git.out" 2>&1 &
  git_pid=$!
  : > "$1/titles"
  while kill -0 $git_pid 2>/dev/null; do
    # The first start tells that the settings file is new.
    first=$(xdotool search --onlyvisible --name "^設定初期化$" 2>/dev/null | head -1)
    [ -n "$first" ] && xdotool windowactivate --sync "$first" key Return 2>/dev/null
    id=$(xdotool search --onlyvisible --name "^比較結果 - " 2>/dev/null | head -1)
    if [ -n "$id" ]; then
      xdotool getwindowname "$id" >> "$1/titles"
      xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4 2>/dev/null
      while xdotool search --onlyvisible --name "^比較結果 - " >/dev/null 2>&1; do sleep 0.1; done
    fi
    sleep 0.2
  done
  wait $git_pid
  echo $? > "$1/git.status"

  # git difftool --dir-diff: one folder window on two folders of the pairs,
  # closed as a user would once its comparison has shown.
  git difftool -d -y --trust-exit-code --cached > "$1/git-dir.out" 2>&1 &
  git_pid=$!
  : > "$1/folder-titles"
  while kill -0 $git_pid 2>/dev/null; do
    id=$(xdotool search --onlyvisible --name "^フォルダ比較 - " 2>/dev/null | head -1)
    if [ -n "$id" ]; then
      xdotool getwindowname "$id" >> "$1/folder-titles"
      sleep 1
      xdotool windowactivate --sync "$id" key --clearmodifiers alt+F4 2>/dev/null
      while xdotool search --onlyvisible --name "^フォルダ比較 - " >/dev/null 2>&1; do sleep 0.1; done
    fi
    sleep 0.2
  done
  wait $git_pid
  echo $? > "$1/git-dir.status"
' difftool "$dir"

cat "$dir/titles"
[ "$(cat "$dir/git.status")" = 0 ] || { cat "$dir/git.out"; fail "git difftool did not end with 0"; }
# git names a renamed pair by one of its two paths.
for path in added.txt euc.txt gone.txt '(old|new)-name.txt' sjis.txt; do
  grep -qxE "比較結果 - $path \(before\) ⇔ $path \(after\)" "$dir/titles" ||
    fail "no viewer for $path"
done
[ "$(wc -l < "$dir/titles")" -eq 5 ] || fail "not one viewer per pair"
cat "$dir/folder-titles"
[ "$(cat "$dir/git-dir.status")" = 0 ] || { cat "$dir/git-dir.out"; fail "git difftool -d did not end with 0"; }
[ "$(wc -l < "$dir/folder-titles")" -eq 1 ] || fail "not one folder window for --dir-diff"
grep -qE '^フォルダ比較 - .*left/? ⇔ .*right/?$' "$dir/folder-titles" || fail "the folder window is not on git's two folders"
# No result file, no temporary file beside the program.
extra=$(ls "$dir" | grep -vxE 'pairlet|Pairlet.html|home|repo|a.txt|titles|git.out|git.status|folder-titles|git-dir.out|git-dir.status|PAIRCFG.INI')
[ -z "$extra" ] || fail "left behind: $extra"
echo PASS
