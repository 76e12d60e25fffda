# shellcheck shell=bash
# Installs what the browser build and its tests need from scripts/deps's DEPS_WEB, by command
# rather than by package where a command tells: Node.js from another source brings its own
# npm, and installing Debian's npm over it would pull in a second Node.js.
# Source after scripts/deps.

# web_deps_install PKG...: 0 when everything is there (installing what is missing).
web_deps_install() {
    local -A command_of=([emscripten]=emcc [nodejs]=node [npm]=npm [chromium]=chromium)
    local missing=()
    local p
    for p in "$@"; do
        if [ -n "${command_of[$p]:-}" ]; then
            command -v "${command_of[$p]}" >/dev/null 2>&1 || missing+=("$p")
        elif ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    deps_install "${missing[@]}" || return 1
    for p in "${missing[@]}"; do
        if [ -n "${command_of[$p]:-}" ] && ! command -v "${command_of[$p]}" >/dev/null 2>&1; then
            echo "$p is installed but '${command_of[$p]}' is not on PATH" >&2
            return 1
        fi
    done
}
