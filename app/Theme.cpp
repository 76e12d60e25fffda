#include "app/Theme.h"

#include <memory>

namespace wordloop::theme {
namespace {

std::shared_ptr<engine::Sprite> Make(const char* name, engine::SpriteShape shape, engine::Color32 top,
                       engine::Color32 bottom, float radius = 0.0f) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    s->shape = shape;
    s->top = top;
    s->bottom = bottom;
    s->cornerRadius = radius;
    return s;
}

}  // namespace

engine::SpriteRef Background() {
    static const auto s = Make("background", engine::SpriteShape::Rect, {255, 244, 230, 255},
                               {252, 214, 196, 255});
    return s;
}

engine::SpriteRef TileDefault() {
    static const auto s = [] {
        auto t = (
            Make("tile", engine::SpriteShape::RoundedRect, {255, 255, 255, 255},
                 {240, 236, 230, 255}, 28.0f));
        t->shadow = {90, 60, 40, 60};
        t->shadowOffset = 8.0f;
        return engine::SpriteRef(t);
    }();
    return s;
}

engine::SpriteRef TileCorrect() {
    static const auto s = [] {
        auto t = (
            Make("tile-correct", engine::SpriteShape::RoundedRect, {120, 220, 130, 255},
                 {60, 180, 80, 255}, 28.0f));
        t->shadow = {30, 90, 40, 70};
        t->shadowOffset = 8.0f;
        t->innerBorder = {255, 255, 255, 200};
        t->innerBorderWidth = 6.0f;
        t->innerInset = 12.0f;
        return engine::SpriteRef(t);
    }();
    return s;
}

engine::Color32 TileLetter() { return {60, 52, 70, 255}; }

engine::SpriteRef WordSlot() {
    static const auto s = Make("word-slot", engine::SpriteShape::Pill, {255, 255, 255, 235},
                               {255, 255, 255, 235});
    return s;
}

engine::SpriteRef ButtonPrimary() {
    static const auto s = Make("button-primary", engine::SpriteShape::Pill, {255, 140, 90, 255},
                               {240, 100, 70, 255});
    return s;
}

engine::SpriteRef ButtonSecondary() {
    static const auto s = Make("button-secondary", engine::SpriteShape::Pill,
                               {255, 255, 255, 255}, {238, 232, 228, 255});
    return s;
}

engine::SpriteRef ButtonRound() {
    static const auto s = Make("button-round", engine::SpriteShape::Circle, {255, 255, 255, 255},
                               {238, 232, 228, 255});
    return s;
}

engine::Color32 ButtonText() { return {255, 255, 255, 255}; }

engine::SpriteRef PanelDim() {
    static const auto s =
        Make("panel-dim", engine::SpriteShape::Rect, {30, 20, 40, 150}, {30, 20, 40, 150});
    return s;
}

engine::SpriteRef PanelCard() {
    static const auto s = Make("panel-card", engine::SpriteShape::RoundedRect,
                               {255, 255, 255, 255}, {250, 246, 242, 255}, 48.0f);
    return s;
}

engine::Color32 PanelText() { return {60, 52, 70, 255}; }

engine::SpriteRef SliderTrack() {
    static const auto s = Make("slider-track", engine::SpriteShape::Pill, {230, 222, 216, 255},
                               {230, 222, 216, 255});
    return s;
}

engine::SpriteRef SliderFill() {
    static const auto s = Make("slider-fill", engine::SpriteShape::Pill, {255, 150, 100, 255},
                               {240, 110, 80, 255});
    return s;
}

engine::SpriteRef SliderHandle() {
    static const auto s = Make("slider-handle", engine::SpriteShape::Circle, {255, 255, 255, 255},
                               {240, 236, 232, 255});
    return s;
}

engine::Color32 TitleText() { return {70, 50, 80, 255}; }
engine::Color32 CaptionText() { return {120, 100, 120, 255}; }

engine::SpriteRef Star() {
    static const auto s = Make("star", engine::SpriteShape::Star, {255, 200, 60, 255},
                               {250, 170, 40, 255});
    return s;
}

}  // namespace wordloop::theme
