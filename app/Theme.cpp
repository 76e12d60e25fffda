#include "app/Theme.h"

#include <memory>

namespace wordloop::theme {
namespace {

using engine::Rgba8;
using engine::SpriteShape;

// The palette: a calm dusk lavender, deep indigo ink, one violet accent, a fresh mint for
// found words. Shadows are tinted with the ink instead of black, so they stay soft.
constexpr Rgba8 kInk{49, 46, 92, 255};
constexpr Rgba8 kInkSoft{118, 114, 156, 255};
constexpr Rgba8 kWhite{255, 255, 255, 255};
constexpr Rgba8 kPaper{246, 245, 255, 255};
constexpr Rgba8 kHairline{222, 220, 242, 255};
constexpr Rgba8 kShade{72, 64, 150, 56};
constexpr Rgba8 kAccentTop{132, 118, 255, 255};
constexpr Rgba8 kAccentBottom{98, 84, 236, 255};

// Tiles leave a small gap between neighbours, which sit edge to edge on the board.
constexpr float kTileInset = 6.0f;
constexpr float kTileRadius = 26.0f;

struct Look {
    const char* name;
    SpriteShape shape;
    Rgba8 top;
    Rgba8 bottom;
    float radius = 0.0f;
    Rgba8 border{0, 0, 0, 0};
    float borderWidth = 0.0f;
    Rgba8 shadow{0, 0, 0, 0};
    float shadowOffset = 0.0f;
    Rgba8 innerBorder{0, 0, 0, 0};
    float innerBorderWidth = 0.0f;
    float innerInset = 0.0f;
    float inset = 0.0f;
};

engine::SpriteRef Make(const Look& l) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = l.name;
    s->shape = l.shape;
    s->top = l.top;
    s->bottom = l.bottom;
    s->cornerRadius = l.radius;
    s->border = l.border;
    s->borderWidth = l.borderWidth;
    s->shadow = l.shadow;
    s->shadowOffset = l.shadowOffset;
    s->innerBorder = l.innerBorder;
    s->innerBorderWidth = l.innerBorderWidth;
    s->innerInset = l.innerInset;
    s->inset = l.inset;
    return s;
}

// Every ring of the keyboard's (the board's cursor, the focus on buttons and sliders) takes its
// bands from here: a dark one outside a light one. Whatever a ring stands on, one of the two
// differs from it by at least 3:1 in contrast, so the ring never needs a colour of its own.
constexpr Rgba8 kRingDark = kInk;
constexpr Rgba8 kRingLight = kWhite;

Look RingLook(const char* name, SpriteShape shape, float radius) {
    return {.name = name,
            .shape = shape,
            .top = {0, 0, 0, 0},
            .bottom = {0, 0, 0, 0},
            .radius = radius,
            .border = kRingDark,
            .borderWidth = 10.0f,
            .innerBorder = kRingLight,
            .innerBorderWidth = 6.0f,
            .innerInset = 10.0f};
}

}  // namespace

engine::SpriteRef Background() {
    static const auto s = Make({.name = "background",
                                .shape = SpriteShape::Rect,
                                .top = {243, 240, 255, 255},
                                .bottom = {212, 218, 250, 255}});
    return s;
}

engine::SpriteRef TileDefault() {
    static const auto s = Make({.name = "tile",
                                .shape = SpriteShape::RoundedRect,
                                .top = kWhite,
                                .bottom = {241, 240, 252, 255},
                                .radius = kTileRadius,
                                .border = kHairline,
                                .borderWidth = 2.0f,
                                .shadow = kShade,
                                .shadowOffset = 7.0f,
                                .inset = kTileInset});
    return s;
}

// A found word's tile: mint instead of white, so it is darker in grey too, and a white inner
// ring, a shape cue that needs no colour at all.
engine::SpriteRef TileCorrect() {
    static const auto s = Make({.name = "tile-correct",
                                .shape = SpriteShape::RoundedRect,
                                .top = {170, 234, 182, 255},
                                .bottom = {110, 206, 138, 255},
                                .radius = kTileRadius,
                                .border = {62, 158, 96, 255},
                                .borderWidth = 2.0f,
                                .shadow = {36, 116, 70, 80},
                                .shadowOffset = 7.0f,
                                .innerBorder = {255, 255, 255, 235},
                                .innerBorderWidth = 6.0f,
                                .innerInset = 9.0f,
                                .inset = kTileInset});
    return s;
}

engine::Rgba8 TileLetter() {
    return kInk;
}

engine::SpriteRef WordSlot() {
    static const auto s = Make({.name = "word-slot",
                                .shape = SpriteShape::Pill,
                                .top = {255, 255, 255, 240},
                                .bottom = {248, 247, 255, 240},
                                .border = kHairline,
                                .borderWidth = 2.0f,
                                .shadow = {72, 64, 150, 36},
                                .shadowOffset = 5.0f,
                                .inset = 2.0f});
    return s;
}

// The found words' dark green, so the badge matches the outline of their letters.
engine::SpriteRef CheckBadge() {
    static const auto s = Make({.name = "check-badge",
                                .shape = SpriteShape::Circle,
                                .top = {24, 112, 52, 255},
                                .bottom = {10, 74, 30, 255},
                                .border = kWhite,
                                .borderWidth = 3.0f,
                                .shadow = {36, 116, 70, 80},
                                .shadowOffset = 3.0f});
    return s;
}

engine::SpriteRef CheckTick() {
    static const auto s =
        Make({.name = "check-tick", .shape = SpriteShape::Check, .top = kWhite, .bottom = kWhite});
    return s;
}

engine::SpriteRef ButtonPrimary() {
    static const auto s = Make({.name = "button-primary",
                                .shape = SpriteShape::Pill,
                                .top = kAccentTop,
                                .bottom = kAccentBottom,
                                .shadow = {70, 56, 190, 90},
                                .shadowOffset = 8.0f});
    return s;
}

engine::SpriteRef ButtonSecondary() {
    static const auto s = Make({.name = "button-secondary",
                                .shape = SpriteShape::Pill,
                                .top = kWhite,
                                .bottom = kPaper,
                                .border = kHairline,
                                .borderWidth = 2.0f,
                                .shadow = kShade,
                                .shadowOffset = 6.0f});
    return s;
}

engine::SpriteRef ButtonRound() {
    static const auto s = Make({.name = "button-round",
                                .shape = SpriteShape::Circle,
                                .top = kWhite,
                                .bottom = kPaper,
                                .border = kHairline,
                                .borderWidth = 2.0f,
                                .shadow = kShade,
                                .shadowOffset = 6.0f,
                                .inset = 4.0f});
    return s;
}

engine::Rgba8 ButtonText() {
    return kWhite;
}

engine::SpriteRef PanelDim() {
    static const auto s = Make({.name = "panel-dim",
                                .shape = SpriteShape::Rect,
                                .top = {34, 30, 72, 140},
                                .bottom = {34, 30, 72, 160}});
    return s;
}

engine::SpriteRef PanelCard() {
    static const auto s = Make({.name = "panel-card",
                                .shape = SpriteShape::RoundedRect,
                                .top = kWhite,
                                .bottom = {249, 248, 255, 255},
                                .radius = 56.0f,
                                .shadow = {34, 30, 90, 64},
                                .shadowOffset = 18.0f});
    return s;
}

engine::Rgba8 PanelText() {
    return kInk;
}

engine::SpriteRef SliderTrack() {
    static const auto s = Make({.name = "slider-track",
                                .shape = SpriteShape::Pill,
                                .top = {222, 220, 244, 255},
                                .bottom = {232, 230, 250, 255}});
    return s;
}

engine::SpriteRef SliderFill() {
    static const auto s = Make({.name = "slider-fill",
                                .shape = SpriteShape::Pill,
                                .top = kAccentTop,
                                .bottom = kAccentBottom});
    return s;
}

engine::SpriteRef SliderHandle() {
    static const auto s = Make({.name = "slider-handle",
                                .shape = SpriteShape::Circle,
                                .top = kWhite,
                                .bottom = kPaper,
                                .border = {208, 204, 238, 255},
                                .borderWidth = 2.0f,
                                .shadow = {60, 50, 140, 70},
                                .shadowOffset = 5.0f,
                                .inset = 4.0f});
    return s;
}

engine::Rgba8 TitleText() {
    return kInk;
}

engine::Rgba8 CaptionText() {
    return kInkSoft;
}

engine::SpriteRef Star() {
    static const auto s = Make({.name = "star",
                                .shape = SpriteShape::Star,
                                .top = {255, 214, 96, 255},
                                .bottom = {255, 166, 58, 255},
                                .border = {234, 146, 40, 255},
                                .borderWidth = 3.0f,
                                .shadow = {180, 110, 30, 70},
                                .shadowOffset = 8.0f});
    return s;
}

engine::SpriteRef FocusRing() {
    static const auto s =
        Make(RingLook("focus-ring", SpriteShape::RoundedRect, kTileRadius + 8.0f));
    return s;
}

engine::SpriteRef FocusRingRound() {
    static const auto s = Make(RingLook("focus-ring-round", SpriteShape::Pill, 0.0f));
    return s;
}

engine::SpriteRef SaveNoticeStrip() {
    static const auto s = Make({.name = "save-notice",
                                .shape = SpriteShape::RoundedRect,
                                .top = {49, 46, 92, 240},
                                .bottom = {40, 37, 78, 240},
                                .radius = 28.0f,
                                .border = {255, 255, 255, 200},
                                .borderWidth = 3.0f});
    return s;
}

engine::SpriteRef SaveNoticeBadge() {
    static const auto s = Make({.name = "save-notice-badge",
                                .shape = SpriteShape::Circle,
                                .top = {255, 200, 80, 255},
                                .bottom = {255, 184, 60, 255}});
    return s;
}

engine::Rgba8 SaveNoticeText() {
    return kWhite;
}

}  // namespace wordloop::theme
