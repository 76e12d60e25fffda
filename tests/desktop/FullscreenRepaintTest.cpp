// A window whose pixels the window system replaced (as a fullscreen toggle does, sometimes
// frames later and without an event) gets whole frames again, not only what changed.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "SceneFixture.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/SdlHandles.h"

namespace wordloop::desktop_test {
namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

class FullscreenRepaintTest : public SceneFixture {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound device needed
        const auto font = engine::sdl::FindFont(engine::sdl::GameFonts());
        if (!font || TTF_Init() != 0) {
            GTEST_SKIP() << "no font for the renderer";
        }
        ttf_ = true;
        surface_.reset(
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
        ASSERT_NE(surface_, nullptr);
        renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        ASSERT_NE(renderer_, nullptr);
        mixer_ = std::make_unique<engine::sdl::SdlMixer>();
        frontEnd_ = std::make_unique<engine::sdl::SdlFrontEnd>(renderer_.get(), *font, *mixer_);
    }
    void TearDown() override {
        frontEnd_.reset();
        renderer_.reset();
        surface_.reset();
        if (ttf_) {
            TTF_Quit();
        }
    }

    // The window system hands back a blank window.
    void LosePixels() {
        SDL_FillRect(surface_.get(), nullptr, SDL_MapRGBA(surface_->format, 0, 0, 0, 255));
    }
    // Share of sampled pixels that are still the blank black.
    double BlankShare() const {
        int blank = 0;
        int n = 0;
        const auto* px = static_cast<const uint8_t*>(surface_->pixels);
        for (int y = 0; y < kHeight; y += 8) {
            for (int x = 0; x < kWidth; x += 8) {
                const uint8_t* p = px + y * surface_->pitch + x * 4;
                blank += (p[0] == 0 && p[1] == 0 && p[2] == 0) ? 1 : 0;
                ++n;
            }
        }
        return static_cast<double>(blank) / n;
    }

    bool ttf_ = false;
    engine::sdl::SurfaceHandle surface_;
    engine::sdl::RendererHandle renderer_;
    std::unique_ptr<engine::sdl::SdlMixer> mixer_;
    std::unique_ptr<engine::sdl::SdlFrontEnd> frontEnd_;
};

TEST_F(FullscreenRepaintTest, FramesAfterTheToggleAreDrawnWholeEvenWhenUnchanged) {
    const engine::DrawList& frame = harness.engine().lastDrawList();
    ASSERT_FALSE(frame.commands.empty());
    frontEnd_->Present(frame);
    ASSERT_LT(BlankShare(), 0.01);

    // Unasked, an unchanged frame is not drawn again: lost pixels stay lost.
    LosePixels();
    frontEnd_->Present(frame);
    EXPECT_GT(BlankShare(), 0.99);

    // After a toggle the pixels may go a few frames late; every one of those frames is whole.
    frontEnd_->Present(frame);
    frontEnd_->RepaintWholeFrames(3);
    frontEnd_->Present(frame);
    EXPECT_LT(BlankShare(), 0.01);
    LosePixels();
    frontEnd_->Present(frame);
    EXPECT_LT(BlankShare(), 0.01) << "the window replaced a frame after the toggle";
    LosePixels();
    frontEnd_->Present(frame);
    EXPECT_LT(BlankShare(), 0.01);
    // Then back to drawing only what changed.
    LosePixels();
    frontEnd_->Present(frame);
    EXPECT_GT(BlankShare(), 0.99);
}

}  // namespace
}  // namespace wordloop::desktop_test
