#!/usr/bin/env bash
# Takes the pictures in docs/screenshots/ from the real game in a window on a virtual display:
#   tests/desktop/take_screenshots.sh BUILD_DIR [OUT_DIR]
# BUILD_DIR holds a build with tests (tests/desktop/wl_window_script); needs xvfb.
set -euo pipefail
build=${1:?usage: take_screenshots.sh BUILD_DIR [OUT_DIR]}
out=${2:-$(dirname "$0")/../../docs/screenshots}
tool=$build/tests/desktop/wl_window_script
[ -x "$tool" ] || { echo "no $tool: build the tests first" >&2; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The window takes 85% of the screen's height: 1360 x 765 pixels here.
run() {
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1000x1600x24" "$tool" "$@" >/dev/null
}

# The menu, as a first launch shows it.
cat >"$work/menu.txt" <<SCRIPT
wait 1.2
screenshot $out/menu.png
quit
SCRIPT
run --prefs "$work/first.sqlite3" --script "$work/menu.txt"

# A level of five words: some found, the pause panel, then the level completed.
cat >"$work/game.txt" <<SCRIPT
tap PlayButton
wait 1
solve found 2
wait 0.5
screenshot $out/game.png
tap PauseButton
wait 0.6
screenshot $out/pause.png
tap PauseCloseButton
wait 0.6
solve
wait 1.6
screenshot $out/level-complete.png
quit
SCRIPT
run --prefs "$work/later.sqlite3" --script "$work/game.txt" --start-level 66
ls -l "$out"
