#!/usr/bin/env bash
# The Debian package of the build, unpacked into a scratch root without installing it: its
# fields, its files, the validators, and a game that starts from there.
#
#   check_deb.sh BUILD_DIR
set -uo pipefail
here=$(dirname "$0")
# shellcheck source=tests/install/common.sh
source "$here/common.sh"
need cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build=$(cd "$1" && pwd)
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    fail "cpack"
}
debs=("$work"/out/wordloop_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single wordloop_*.deb: $(ls "$work/out")"
deb=${debs[0]}
[ "$(dpkg-deb -f "$deb" Package)" = wordloop ] || fail "the package is not named wordloop"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in games"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libsdl2-ttf libsqlite3 libfontconfig fonts-quicksand; do
    grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
# Everything lies under /usr and belongs to root.
if dpkg-deb -c "$deb" | awk '{print $2, $6}' | grep -v '^root/root \./usr' | grep -v '^root/root \./$'; then
    fail "files outside /usr or not owned by root"
fi
dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x"
check_tree "$work/root/usr"
starts_headless "$work/root/usr/games/wordloop"
echo "Debian package $(basename "$deb"): OK"
