// Renders the game's icons at build time with the desktop's own renderer, drawn without a
// window: the browser build's (favicon, home-screen and maskable icons) or the desktop's
// (one PNG per hicolor size).
//
//   wordloop_icons --web DIR | --desktop DIR
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/IconArt.h"
#include "platform/engine/SystemLook.h"
#include "platform/sdl/Offscreen.h"

namespace {

int Usage() {
    std::fprintf(stderr, "Usage: wordloop_icons --web DIR | --desktop DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return Usage();
    }
    const std::string kind = argv[1];
    std::vector<wordloop::icon::Picture> pictures;
    if (kind == "--web") {
        pictures = wordloop::icon::WebPictures();
    } else if (kind == "--desktop") {
        pictures = wordloop::icon::DesktopPictures();
    } else {
        return Usage();
    }
    const std::filesystem::path out = argv[2];
    for (const auto& p : pictures) {
        const std::filesystem::path file = out / p.file;
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::string error;
        // The look "system" draws, asked to be the picture's.
        engine::SystemLook::SetPrefersDark(p.look == wordloop::LookShown::Dark);
        const auto picture =
            engine::sdl::RenderOffscreen(wordloop::icon::Frame(p.shape), p.size, p.size, error);
        if (!picture || !engine::sdl::SavePng(*picture, file.string(), error)) {
            std::fprintf(stderr, "wordloop_icons: %s: %s\n", file.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}
