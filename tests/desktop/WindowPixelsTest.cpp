// What the X server shows of the game's window after moves, menus and panels, against the same
// frame presented whole: the window is handed only the rectangles that changed, and no change
// may be left out of them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "VirtualDisplay.h"
#include "platform/sqlite/SqlitePrefs.h"

namespace wordloop::desktop_test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

fs::path TestDir(const char* what) {
    return fs::temp_directory_path() /
           ("wordloop-" + std::string(what) + "-" + std::to_string(getpid()));
}

uint32_t Field(const std::string& xwd, int index) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        v = v << 8 | static_cast<unsigned char>(xwd.at(static_cast<std::size_t>(index * 4 + i)));
    }
    return v;  // the header is big-endian whatever the pixels are
}

// Pixels whose colour differs between two XWD pictures of one screen (32 bits a pixel); the
// byte beside the colour is padding the server keeps as it was written, so it is left out.
std::size_t DifferingPixels(const std::string& a, const std::string& b) {
    const uint32_t headerSize = Field(a, 0);
    const uint32_t height = Field(a, 5);
    const bool lsbFirst = Field(a, 7) == 0;
    const uint32_t bytesPerLine = Field(a, 12);
    const uint32_t colourMask = Field(a, 14) | Field(a, 15) | Field(a, 16);
    const uint32_t colours = Field(a, 19);
    EXPECT_EQ(Field(a, 11), 32u) << "bits per pixel";
    const std::size_t start = headerSize + colours * 12;
    const auto pixel = [lsbFirst](const std::string& s, std::size_t at) {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte = static_cast<uint32_t>(static_cast<unsigned char>(s[at + i]));
            v |= lsbFirst ? byte << (8 * i) : byte << (8 * (3 - i));
        }
        return v;
    };
    std::size_t differing = 0;
    const std::size_t end = std::min<std::size_t>(a.size(), start + height * bytesPerLine);
    for (std::size_t at = start; at + 4 <= end; at += 4) {
        differing += ((pixel(a, at) ^ pixel(b, at)) & colourMask) != 0 ? 1 : 0;
    }
    return differing;
}

class WindowPixelsTest : public ::testing::Test {
  protected:
    WindowPixelsTest() : dir_(TestDir("pixels")), display_(MakeDir(dir_ / "fb")) {}
    ~WindowPixelsTest() override {
        game_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    static std::string MakeDir(const fs::path& p) {
        fs::create_directories(p);
        return p.string();
    }

    void Launch(int level) {
        const std::string prefs = (dir_ / "prefs.sqlite3").string();
        {
            const auto store = engine::OpenSqlitePrefs(prefs);
            store->SetInt("level", level);
            store->SetInt("tutorial_completed", 1);
        }
        game_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{WL_DESKTOP_EXE, "--prefs", prefs, "--script", "-"},
            std::vector<std::string>{"SDL_AUDIODRIVER=dummy", "DISPLAY=" + display_.name(),
                                     "WAYLAND_DISPLAY="});
        ASSERT_TRUE(game_->started());
    }

    nlohmann::json Step(const std::string& commands) {
        game_->Write(commands + "\ndump\n");
        const auto line = game_->ReadLine(30s);
        if (!line) {
            ADD_FAILURE() << "no dump after '" << commands << "'";
            return nlohmann::json::object();
        }
        return nlohmann::json::parse(*line);
    }

    // The server's screen, header and pixels, as it is now.
    std::string Screen() const {
        std::ifstream in(dir_ / "fb" / "Xvfb_screen0", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The screen as the game left it after `commands`, then after presenting the same frame
    // whole (a screenshot draws and presents it all, and runs no frame).
    void ExpectShownWhole(const std::string& commands) {
        SCOPED_TRACE(commands);
        nlohmann::json d = Step(commands);
        // The hint, worked out in the background, lights its button when it comes: let it come,
        // so nothing changes between the two pictures.
        for (int i = 0; i < 600 && d["state"] == "Active" && d["hint"].is_null(); ++i) {
            d = Step("frames 1");
        }
        const std::string partial = Screen();
        Step("screenshot " + (dir_ / "whole.png").string());
        const std::string whole = Screen();
        ASSERT_FALSE(whole.empty());
        ASSERT_EQ(partial.size(), whole.size());
        EXPECT_EQ(DifferingPixels(partial, whole), 0u);
    }

    fs::path dir_;
    VirtualDisplay display_;
    std::unique_ptr<ChildProcess> game_;
};

TEST_F(WindowPixelsTest, EveryPartialPresentLeavesTheWindowAsAWholeOne) {
    if (display_.name().empty()) {
        GTEST_SKIP() << "no virtual display could start (install the Debian package xvfb)";
    }
    Launch(66);
    // Mid-swing of the menu's title, a level's first frames, glides both ways, an undo, a
    // panel sliding in and out.
    const char* const steps[] = {
        "frames 7",
        "tap PlayButton\nwait 0.7",
        "drag 2 3 right",
        "drag 4 1 down\nframes 3",
        "key Ctrl+Z\nwait 0.6",
        "tap PauseButton\nframes 4",
        "wait 0.6",
        "tap PauseCloseButton\nwait 0.6",
    };
    for (const char* commands : steps) {
        ExpectShownWhole(commands);
    }
}

}  // namespace
}  // namespace wordloop::desktop_test
