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
EM_JS(void, wl_js_begin_frame, (float r, float g, float b, float scale, float offsetX,
                                float offsetY), {
    Module.wl.beginFrame([r, g, b], scale, offsetX, offsetY);
});
EM_JS(void, wl_js_end_frame, (), { Module.wl.endFrame(); });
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
    auto plain = std::make_shared<Sprite>();
    plain->name = "plain";
    plain_ = plain;
}

void WebFrontEnd::Describe(const ScreenDescription& description) {
    if (describedAs) {
        wl_js_describe(describedAs(description).c_str());
    }
}

void WebFrontEnd::Present(const DrawList& frame) {
    const Vec2 screen = ScreenSize();
    const bool reset = wl_js_take_canvas_reset() != 0;
    // Every frame is presented here, so the engine's word that it repeats the last one says the
    // page still shows it.
    if (!reset && presentedFrames_ > 0 && screen == shownScreen_ && frame.sameAsLastFrame) {
        ++presentedFrames_;
        return;  // the page still shows exactly this
    }
    const CanvasFit fit = CanvasFit::For(screen.x, screen.y);
    // The fit's offset is from the bottom; the page draws from the top.
    const float offsetTop = screen.y - fit.offsetY - fit.canvas.y * fit.scale;
    wl_js_begin_frame(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, fit.scale,
                      fit.offsetX, offsetTop);
    for (const DrawCommand& c : frame.commands) {
        const Color& t = c.color;
        if (!(t.a > 0.0f)) {
            continue;
        }
        if (c.kind == DrawCommand::Kind::Text) {
            const Color& o = c.outlineColor;
            wl_js_draw_text(c.text.c_str(), c.center.x, c.center.y, c.size.x, c.size.y, c.angle,
                            t.r, t.g, t.b, t.a, c.fontSize, c.bold ? 1 : 0, AlignIndex(c.align),
                            c.fitMargin, o.r, o.g, o.b, o.a, c.outlineWidth);
            continue;
        }
        // In device pixels: a bleeding rectangle covers the whole screen.
        const bool bleeds = Bleeds(c);
        const float cx = bleeds ? screen.x / 2 : fit.offsetX + c.center.x * fit.scale;
        const float cy = bleeds ? screen.y / 2 : offsetTop + c.center.y * fit.scale;
        const float w = bleeds ? screen.x : std::abs(c.size.x) * fit.scale;
        const float h = bleeds ? screen.y : std::abs(c.size.y) * fit.scale;
        const SpritePicture* p =
            pictures_.Get(c.sprite != nullptr ? c.sprite : plain_, w, h, fit.scale, t);
        if (p == nullptr) {
            continue;
        }
        float x = cx - w / 2 - p->boxLeft;
        float y = cy - h / 2 - p->boxTop;
        if (c.angle == 0.0f) {
            // One picture pixel per device pixel, on whole pixels, so its edges stay crisp.
            x = std::round(x);
            y = std::round(y);
        }
        wl_js_draw_image(p->id, x, y, p->drawWidth, p->drawHeight, c.angle, cx, cy,
                         std::min(t.a, 1.0f));
    }
    wl_js_end_frame();
    pictures_.EndFrame();
    shownScreen_ = screen;
    ++presentedFrames_;
}

}  // namespace engine::web
