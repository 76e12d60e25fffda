/*
 * Draws draw lists on the page's canvas through small JavaScript calls, repainting just what
 * differs from the frame shown before. Present decides whether to draw at all, and Place turns
 * commands into pictures, positions and bounds in device pixels. The old and new bounds of
 * differing commands become regions, and Paint replays the list in each one. The frame, its bounds
 * and the screen size are then stored for the next comparison.
 */
#include "platform/web/WebFrontEnd.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/Bleed.h"

// clang-format off
EM_JS(int, wl_js_canvas_width, (), { return Module.wl.canvas.width; });
EM_JS(int, wl_js_canvas_height, (), { return Module.wl.canvas.height; });
EM_JS(int, wl_js_take_canvas_reset, (), { return Module.wl.takeCanvasReset() ? 1 : 0; });
EM_JS(void, wl_js_begin_region, (int x, int y, int w, int h, float r, float g, float b,
                                 float scale, float offsetX, float offsetY), {
    Module.wl.beginRegion(x, y, w, h, [r, g, b], scale, offsetX, offsetY);
});
EM_JS(void, wl_js_end_region, (), { Module.wl.endRegion(); });
// The Uint8ClampedArray constructor copies the bytes out of the program's memory, so the page's
// pixels outlive the image, which the caller frees soon after.
EM_JS(void, wl_js_define_image, (int id, const uint8_t* rgba, int width, int height), {
    Module.wl.defineImage(id, new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4)),
                          width, height);
});
EM_JS(void, wl_js_describe, (const char* json), { Module.wl.mirror.update(UTF8ToString(json)); });
EM_JS(void, wl_js_forget_image, (int id), { Module.wl.forgetImage(id); });
EM_JS(void, wl_js_draw_image, (int id, float x, float y, float w, float h, float angle,
                               float pivotX, float pivotY, float alpha), {
    Module.wl.drawImage(id, x, y, w, h, angle, pivotX, pivotY, alpha);
});
EM_JS(void, wl_js_draw_text, (const char* text, float cx, float cy, float w, float h,
                              float angle, float r, float g, float b, float a, float fontSize,
                              int bold, int align, float margin, float outlineR, float outlineG,
                              float outlineB, float outlineA, float outline), {
    Module.wl.drawText(UTF8ToString(text), cx, cy, w, h, angle, [r, g, b, a], fontSize,
                       bold !== 0, align, margin, [outlineR, outlineG, outlineB, outlineA],
                       outline);
});
// clang-format on

namespace engine::web {
namespace {

int AlignIndex(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return 0;
        case TextAlign::Center:
            return 1;
        case TextAlign::Right:
            return 2;
    }
    return 1;
}

}  // namespace

// Asked of the page on each call, so Present notices a resized canvas by comparing with
// shownScreen_.
Vec2 WebFrontEnd::ScreenSize() const {
    return {static_cast<float>(wl_js_canvas_width()), static_cast<float>(wl_js_canvas_height())};
}

void CanvasPictures::Define(int id, const raster::SpriteImage& image) {
    wl_js_define_image(id, image.rgba.data(), image.width, image.height);
}

void CanvasPictures::Forget(int id) {
    wl_js_forget_image(id);
}

WebFrontEnd::WebFrontEnd() {
    // One shared sprite for all commands without their own: its address is part of the picture
    // key, so those of equal size and tint share a picture.
    auto plain = std::make_shared<Sprite>();
    plain->name = "plain";
    plain_ = plain;
}

void WebFrontEnd::Describe(const ScreenDescription& description) {
    if (describedAs) {
        // The temporary string lives until the call ends, and UTF8ToString has made its own copy
        // by then.
        wl_js_describe(describedAs(description).c_str());
    }
}

std::vector<WebFrontEnd::Placed> WebFrontEnd::Place(const DrawList& frame, Vec2 screen,
                                                    const CanvasFit& fit, float offsetTop) {
    // One entry per command, drawn or not, since Paint and Present match entries to commands by
    // index.
    std::vector<Placed> placed(frame.commands.size());
    for (std::size_t i = 0; i < frame.commands.size(); ++i) {
        const DrawCommand& c = frame.commands[i];
        Placed& p = placed[i];
        // Written as a negation so that a NaN alpha is skipped too; the entry keeps drawn ==
        // false.
        if (!(c.color.a > 0.0f)) {
            continue;
        }
        // In device pixels: a bleeding rectangle covers the whole screen.
        const bool bleeds = c.kind == DrawCommand::Kind::Sprite && Bleeds(c);
        p.cx = bleeds ? screen.x / 2 : fit.offsetX + c.center.x * fit.scale;
        p.cy = bleeds ? screen.y / 2 : offsetTop + c.center.y * fit.scale;
        if (c.kind == DrawCommand::Kind::Text) {
            if (c.text.empty() || !(c.fontSize > 0.0f)) {
                continue;
            }
            // The page sets the letters inside the box's width (or anywhere along the line
            // when the box has none), capitals centred on its middle: an em either side of it
            // holds accents and descenders, and the outline lies around them.
            const float pad = std::max(0.0f, c.outlineWidth) * fit.scale;
            // At scale 2, a box 200 wide with an outline of 3 has a pad of 6 and a half width of
            // 206.
            const float halfW =
                c.size.x != 0.0f ? std::abs(c.size.x) * fit.scale / 2 + pad : screen.x * 2;
            // At scale 2, a box 40 high with font size 36 and a pad of 6 takes the em, not the
            // half box: 36 * 2 + 6 = 78.
            const float halfH = std::max(std::abs(c.size.y) / 2, c.fontSize) * fit.scale + pad;
            p.bounds =
                Touched(p.cx - halfW, p.cy - halfH, 2 * halfW, 2 * halfH, p.cx, p.cy, -c.angle);
            p.drawn = true;
            continue;
        }
        const float w = bleeds ? screen.x : std::abs(c.size.x) * fit.scale;
        const float h = bleeds ? screen.y : std::abs(c.size.y) * fit.scale;
        p.picture =
            pictures_.Get(c.sprite != nullptr ? c.sprite : plain_, w, h, fit.scale, c.color);
        if (p.picture == nullptr) {
            continue;
        }
        // Puts the shape's box, not the picture's edge, on the command's place: centre 240, width
        // 100 and boxLeft 2 give x = 188.
        p.x = p.cx - w / 2 - p.picture->boxLeft;
        p.y = p.cy - h / 2 - p.picture->boxTop;
        if (c.angle == 0.0f) {
            // One picture pixel per device pixel, on whole pixels, so its edges stay crisp.
            p.x = std::round(p.x);
            p.y = std::round(p.y);
        }
        // The page turns counter-clockwise on screen; the bounds take clockwise degrees.
        p.bounds =
            Touched(p.x, p.y, p.picture->drawWidth, p.picture->drawHeight, p.cx, p.cy, -c.angle);
        p.drawn = true;
    }
    return placed;
}

void WebFrontEnd::Paint(const DrawList& frame, const std::vector<Placed>& placed,
                        const ScreenRect& area) {
    // Goes in list order, as later commands lie over earlier ones. A command that reaches into
    // several regions is drawn again in each.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        if (!p.drawn || !p.bounds.Intersects(area)) {
            continue;
        }
        const DrawCommand& c = frame.commands[i];
        const Color& t = c.color;
        if (c.kind == DrawCommand::Kind::Text) {
            const Color& o = c.outlineColor;
            // Text goes over in the draw list's own units, the scale and offsets having been given
            // to beginRegion; pictures below are already in device pixels.
            wl_js_draw_text(c.text.c_str(), c.center.x, c.center.y, c.size.x, c.size.y, c.angle,
                            t.r, t.g, t.b, t.a, c.fontSize, c.bold ? 1 : 0, AlignIndex(c.align),
                            c.fitMargin, o.r, o.g, o.b, o.a, c.outlineWidth);
            continue;
        }
        // Alpha above 1 is capped here; commands with none were left out by Place.
        wl_js_draw_image(p.picture->id, p.x, p.y, p.picture->drawWidth, p.picture->drawHeight,
                         c.angle, p.cx, p.cy, std::min(t.a, 1.0f));
    }
}

void WebFrontEnd::Present(const DrawList& frame) {
    const Vec2 screen = ScreenSize();
    const bool reset = wl_js_take_canvas_reset() != 0;
    // Every frame is presented here, so the engine's word that it repeats the last one says the
    // page still shows it.
    if (!reset && presentedFrames_ > 0 && screen == shownScreen_ && frame.sameAsLastFrame) {
        // A skipped frame counts as presented but does not reach EndFrame, so pictures do not age
        // while the screen is still.
        ++presentedFrames_;
        return;  // the page still shows exactly this
    }
    const CanvasFit fit = CanvasFit::For(screen.x, screen.y);
    // The fit's offset is from the bottom; the page draws from the top.
    const float offsetTop = screen.y - fit.offsetY - fit.canvas.y * fit.scale;
    // Places every command, not just the changed ones: the bounds are needed to find the regions,
    // and each Get marks its picture as used, which keeps it through EndFrame.
    std::vector<Placed> placed = Place(frame, screen, fit, offsetTop);
    const ScreenRect all{0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)};
    // A new clear colour can alter pixels that no command touches, so comparing commands would
    // miss it.
    const bool whole = reset || presentedFrames_ == 0 || !(screen == shownScreen_) ||
                       !(frame.clearColor == shown_.clearColor);
    if (whole) {
        repainted_ = {all};
    } else {
        // A pixel keeps its colour when every command at its index in both lists is the same or
        // misses it: the commands over it, in order, are then the same.
        std::vector<ScreenRect> changed;
        // The longer list sets the count, so removed commands are repainted too: going from 5
        // commands to 3, indexes 3 and 4 add their old bounds.
        const std::size_t n = std::max(placed.size(), shown_.commands.size());
        for (std::size_t i = 0; i < n; ++i) {
            const bool inOld = i < shown_.commands.size();
            const bool inNew = i < placed.size();
            if (inOld && inNew && shown_.commands[i] == frame.commands[i]) {
                continue;
            }
            if (inOld) {
                // The old place must be repainted as well as the new one, or a moved command would
                // leave its former image behind.
                changed.push_back(shownBounds_[i].Intersection(all));
            }
            if (inNew && placed[i].drawn) {
                changed.push_back(placed[i].bounds.Intersection(all));
            }
        }
        repainted_ = JoinRegions(std::move(changed));
    }
    const Color& clear = frame.clearColor;
    for (const ScreenRect& r : repainted_) {
        wl_js_begin_region(r.x, r.y, r.w, r.h, clear.r, clear.g, clear.b, fit.scale, fit.offsetX,
                           offsetTop);
        Paint(frame, placed, r);
        wl_js_end_region();
    }
    // Has to come after Place. Run before it, an over-budget cache would drop pictures this frame
    // is about to use, and they would be made again.
    pictures_.EndFrame();
    shown_ = frame;
    // Undrawn commands get an empty rectangle, which keeps the bounds in step with
    // shown_.commands.
    shownBounds_.clear();
    for (const Placed& p : placed) {
        shownBounds_.push_back(p.drawn ? p.bounds : ScreenRect{});
    }
    shownScreen_ = screen;
    ++presentedFrames_;
}

}  // namespace engine::web
