#pragma once
// The game's window on a virtual display, found by its title through xdotool, with its size.
#include <cstdio>
#include <string>

namespace wordloop::desktop_test {

struct GameWindow {
    std::string id;  // empty when none showed within 30 s
    int width = 0;
    int height = 0;
};

inline GameWindow FindGameWindow(const std::string& display) {
    GameWindow window;
    const std::string search =
        "DISPLAY=" + display + " timeout 30 xdotool search --sync --name '^Wordloop$' 2>/dev/null";
    if (FILE* f = popen(search.c_str(), "r")) {
        char buf[64] = {};
        if (std::fgets(buf, sizeof buf, f) != nullptr) {
            window.id = std::string(buf).substr(0, std::string(buf).find('\n'));
        }
        pclose(f);
    }
    if (window.id.empty()) {
        return window;
    }
    const std::string geometry =
        "DISPLAY=" + display + " xdotool getwindowgeometry --shell " + window.id;
    if (FILE* f = popen(geometry.c_str(), "r")) {
        char line[128];
        while (std::fgets(line, sizeof line, f) != nullptr) {
            std::sscanf(line, "WIDTH=%d", &window.width);
            std::sscanf(line, "HEIGHT=%d", &window.height);
        }
        pclose(f);
    }
    return window;
}

}  // namespace wordloop::desktop_test
