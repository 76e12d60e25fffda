#include "platform/web/WebFrontEnd.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>

// clang-format off
EM_JS(int, wl_js_canvas_width, (), { return Module.wl.canvas.width; });
EM_JS(int, wl_js_canvas_height, (), { return Module.wl.canvas.height; });
EM_JS(int, wl_js_take_canvas_reset, (), { return Module.wl.takeCanvasReset() ? 1 : 0; });
EM_JS(void, wl_js_begin_frame, (float r, float g, float b, float scale, float offsetX,
                                float offsetY), {
    Module.wl.beginFrame([r, g, b], scale, offsetX, offsetY);
});
EM_JS(void, wl_js_end_frame, (), { Module.wl.endFrame(); });
EM_JS(void, wl_js_define_sprite, (int id, const float* fields, int count), {
    Module.wl.defineSprite(id, Array.from(HEAPF32.subarray(fields >> 2, (fields >> 2) + count)));
});
EM_JS(void, wl_js_forget_sprites, (), { Module.wl.forgetSprites(); });
EM_JS(void, wl_js_draw_sprite, (int id, float cx, float cy, float w, float h, float angle,
                                float r, float g, float b, float a), {
    Module.wl.drawSprite(id, cx, cy, w, h, angle, [r, g, b, a]);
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

int ShapeIndex(SpriteShape shape) {
    switch (shape) {
        case SpriteShape::Rect:
            return 0;
        case SpriteShape::RoundedRect:
            return 1;
        case SpriteShape::Circle:
            return 2;
        case SpriteShape::Pill:
            return 3;
        case SpriteShape::Star:
            return 4;
        case SpriteShape::Check:
            return 5;
    }
    return 0;
}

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

bool Near(float a, float b) {
    return std::abs(a - b) < 0.5f;
}

bool IsPlainRect(const Sprite& s) {
    return s.shape == SpriteShape::Rect && !(s.inset > 0.0f) &&
           !(s.borderWidth > 0.0f && s.border.a > 0) &&
           !(s.innerBorderWidth > 0.0f && s.innerBorder.a > 0) &&
           !(s.shadowOffset > 0.0f && s.shadow.a > 0);
}

// A plain rectangle covering the whole canvas (a background, a panel's dim layer): drawn over
// the whole screen, letterbox bars included, as the desktop does.
bool Bleeds(const DrawCommand& c) {
    if (c.kind != DrawCommand::Kind::Sprite || c.angle != 0.0f) {
        return false;
    }
    if (c.sprite != nullptr && !IsPlainRect(*c.sprite)) {
        return false;
    }
    return Near(c.center.x, kCanvasWidth / 2) && Near(c.center.y, kCanvasHeight / 2) &&
           c.size.x >= kCanvasWidth - 0.5f && c.size.y >= kCanvasHeight - 0.5f;
}

}  // namespace

Vec2 WebFrontEnd::ScreenSize() const {
    return {static_cast<float>(wl_js_canvas_width()), static_cast<float>(wl_js_canvas_height())};
}

int WebFrontEnd::SpriteId(const SpriteRef& sprite) {
    if (const auto it = sprites_.find(sprite.get()); it != sprites_.end()) {
        return it->second.first;
    }
    if (sprites_.size() >= kMaxSprites) {
        sprites_.clear();
        wl_js_forget_sprites();
    }
    const int id = static_cast<int>(sprites_.size());
    sprites_.emplace(sprite.get(), std::make_pair(id, sprite));
    const Sprite& s = *sprite;
    std::array<float, 27> fields{};
    std::size_t i = 0;
    const auto put = [&](float v) { fields.at(i++) = v; };
    const auto putColor = [&](Rgba8 c) {
        put(c.r);
        put(c.g);
        put(c.b);
        put(c.a);
    };
    put(static_cast<float>(ShapeIndex(s.shape)));
    put(s.cornerRadius);
    putColor(s.top);
    putColor(s.bottom);
    putColor(s.border);
    put(s.borderWidth);
    putColor(s.innerBorder);
    put(s.innerBorderWidth);
    put(s.innerInset);
    putColor(s.shadow);
    put(s.shadowOffset);
    put(std::isfinite(s.inset) ? std::max(0.0f, s.inset) : 0.0f);
    wl_js_define_sprite(id, fields.data(), static_cast<int>(fields.size()));
    return id;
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
    const float offsetTop = screen.y - fit.offsetY - kCanvasHeight * fit.scale;
    wl_js_begin_frame(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, fit.scale,
                      fit.offsetX, offsetTop);
    // The whole screen in canvas units (y down from the canvas's top).
    const Vec2 screenCentre{(screen.x / 2 - fit.offsetX) / fit.scale,
                            (screen.y / 2 - offsetTop) / fit.scale};
    const Vec2 screenSize{screen.x / fit.scale, screen.y / fit.scale};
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
        } else {
            const int id = c.sprite != nullptr ? SpriteId(c.sprite) : -1;
            const bool bleeds = Bleeds(c);
            const Vec2 centre = bleeds ? screenCentre : c.center;
            const Vec2 size = bleeds ? screenSize : c.size;
            wl_js_draw_sprite(id, centre.x, centre.y, size.x, size.y, c.angle, t.r, t.g, t.b, t.a);
        }
    }
    wl_js_end_frame();
    shownScreen_ = screen;
    ++presentedFrames_;
}

}  // namespace engine::web
