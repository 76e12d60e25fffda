#!/usr/bin/env bash
# cmake --install of the build into a scratch prefix: the files in their places, valid for the
# desktop's validators, and a game that starts.
#
#   check_install.sh BUILD_DIR
set -uo pipefail
here=$(dirname "$0")
# shellcheck source=tests/install/common.sh
source "$here/common.sh"
need desktop-file-validate appstreamcli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$1" --prefix "$work/prefix" >"$work/install.log" || {
    cat "$work/install.log" >&2
    fail "cmake --install"
}
check_tree "$work/prefix"
starts_headless "$work/prefix/games/wordloop"
echo "install into a scratch prefix: OK"
