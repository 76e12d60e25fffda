# shellcheck shell=bash
# What both install checks share: the files a desktop install must have under a prefix, and a
# headless start of the installed game.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

need() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIPPED: '$tool' is not installed (scripts/test installs it)"
            exit 77
        fi
    done
}

# png_size FILE: "WIDTHxHEIGHT" from the PNG header.
png_size() {
    local w h
    w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    echo "${w}x${h}"
}

# check_tree PREFIX: the files under PREFIX (as installed to /usr or a scratch prefix).
check_tree() {
    local p=$1
    local id=net.wordloop.Wordloop
    [ -x "$p/games/wordloop" ] || fail "no executable $p/games/wordloop"
    [ -f "$p/share/applications/$id.desktop" ] || fail "no desktop entry"
    grep -qx 'Categories=Game;LogicGame;' "$p/share/applications/$id.desktop" ||
        fail "the desktop entry is not in Game;LogicGame;"
    [ -f "$p/share/metainfo/$id.metainfo.xml" ] || fail "no AppStream metainfo"
    local size
    for size in 16 24 32 48 64 128 256 512; do
        local icon="$p/share/icons/hicolor/${size}x${size}/apps/wordloop.png"
        [ -f "$icon" ] || fail "no ${size}px icon"
        [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon")"
    done
    gzip -t "$p/share/man/man6/wordloop.6.gz" || fail "no readable manual page"
    zcat "$p/share/man/man6/wordloop.6.gz" | grep -q '^\.TH WORDLOOP 6' || fail "the manual page has no title"
    [ -f "$p/share/doc/wordloop/copyright" ] || fail "no copyright file"
    desktop-file-validate "$p/share/applications/$id.desktop" || fail "desktop-file-validate"
    appstreamcli validate --no-net "$p/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
}

# starts_headless EXE: the installed game opens its menu without a display and quits.
starts_headless() {
    local out
    out=$(printf 'frames 2\ndump\nquit\n' |
        env -u DISPLAY -u WAYLAND_DISPLAY "$1" --headless --prefs "$work/prefs.sqlite3" --script -) ||
        fail "the installed game did not run headless"
    grep -q '"scene":"Menu"' <<<"$out" || fail "the installed game did not reach its menu: $out"
}
