/*
 * Builds the sprites and text colours the scenes draw with, in the palette of the look now shown.
 * A sprite function hands PerLook a small design function that fills a Shape from a palette; Make
 * turns the Shape into an engine sprite, and PerLook keeps it for later calls. Text colours skip
 * this cache and are read straight from the current palette. Sprites already handed out keep their
 * old colours when the look changes, so Restyled goes from a sprite's name back to its function
 * and calls it again.
 */
#include "app/Theme.h"

#include <array>
#include <map>
#include <memory>
#include <string>

#include "services/Look.h"

namespace wordloop::theme {
namespace {

using engine::Rgba8;
using engine::SpriteShape;

// Tiles leave a small gap between neighbours, which sit edge to edge on the board.
constexpr float kTileInset = 6.0f;
// FocusRing derives its own radius from this, so tile corners and the ring around them change
// together.
constexpr float kTileRadius = 26.0f;

// Designs name only the fields they need; the rest keep the defaults below, which give no border,
// shadow, inner ring or inset. C++ requires the named fields in the order declared here, so moving
// a field can stop a design from compiling.
struct Shape {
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

// Copies field by field, so a field added to Shape has no effect until it is copied here too. It
// makes a new sprite on each call and leaves reuse to PerLook.
engine::SpriteRef Make(const Shape& l) {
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

using Design = Shape (*)(const Palette&);

// Each look's copy of a sprite is made once and kept, so the front ends' caches (keyed by the
// sprite) hold one texture per look and size.
engine::SpriteRef PerLook(Design design) {
    // The key is the design function's address. A lambda without captures converts to the same
    // pointer on each call, and different lambdas give different ones, so the pointer identifies
    // the sprite. A design should depend on its palette alone: anything else it read would be
    // frozen at the first call.
    static std::map<Design, std::array<engine::SpriteRef, 3>> made;
    const LookShown look = Look::Shown();
    // A key seen for the first time gets a row of three null references, so null means not made
    // yet. The look's value is the index: 0 to 2 fit, and at() throws on a fourth look until the
    // array grows.
    engine::SpriteRef& s = made[design].at(static_cast<std::size_t>(look));
    // Runs once per design and look. The palette is fetched for the same `look` that chose the
    // slot, so the two cannot disagree. If making the sprite throws, the slot stays null and the
    // next call tries again.
    if (s == nullptr) {
        s = Make(design(Look::ColoursOf(look)));
    }
    return s;
}

}  // namespace

engine::SpriteRef Background() {
    return PerLook([](const Palette& p) {
        return Shape{.name = "background",
                     .shape = SpriteShape::Rect,
                     .top = p.backgroundTop,
                     .bottom = p.backgroundBottom};
    });
}

// Radius, inset and shadow offset match TileCorrect, so a tile keeps its outline when its word is
// found. Change them in both designs.
engine::SpriteRef TileDefault() {
    return PerLook([](const Palette& p) {
        return Shape{.name = "tile",
                     .shape = SpriteShape::RoundedRect,
                     .top = p.tileTop,
                     .bottom = p.tileBottom,
                     .radius = kTileRadius,
                     .border = p.tileBorder,
                     .borderWidth = p.lineWidth,
                     .shadow = p.tileShadow,
                     .shadowOffset = 7.0f,
                     .inset = kTileInset};
    });
}

// A found word's tile: its own fill (darker than the default in grey too), an inner ring and a
// tick in its corner, shape cues that need no colour at all.
engine::SpriteRef TileCorrect() {
    return PerLook([](const Palette& p) {
        return Shape{.name = "tile-correct",
                     .shape = SpriteShape::RoundedRect,
                     .top = p.tileFoundTop,
                     .bottom = p.tileFoundBottom,
                     .radius = kTileRadius,
                     .border = p.tileFoundBorder,
                     .borderWidth = p.lineWidth,
                     .shadow = p.tileFoundShadow,
                     .shadowOffset = 7.0f,
                     .innerBorder = p.tileFoundRing,
                     .innerBorderWidth = 6.0f,
                     .innerInset = 9.0f,
                     .inset = kTileInset};
    });
}

// Top and bottom share one colour, so the tick is flat. It is a separate sprite because a Shape
// describes a single outline.
engine::SpriteRef TileFoundMark() {
    return PerLook([](const Palette& p) {
        return Shape{.name = "tile-found-mark",
                     .shape = SpriteShape::Check,
                     .top = p.tileFoundMark,
                     .bottom = p.tileFoundMark};
    });
}

// Returned by value from the palette of the moment: a colour already taken does not follow a later
// change of look, so the caller must ask again. The other text colours work the same way.
engine::Rgba8 TileLetter() {
    return Look::Colours().letter;
}

engine::SpriteRef WordSlot() {
    return PerLook([](const Palette& p) {
        return Shape{.name = "word-slot",
                     .shape = SpriteShape::Pill,
                     .top = p.slotTop,
                     .bottom = p.slotBottom,
                     .border = p.slotBorder,
                     .borderWidth = p.lineWidth,
                     .shadow = p.slotShadow,
                     .shadowOffset = 5.0f,
                     .inset = 2.0f};
    });
}

// In the found words' colours, so the badge matches the outline of their letters.
engine::SpriteRef CheckBadge() {
    return PerLook([](const Palette& p) {
        return Shape{.name = "check-badge",
                     .shape = SpriteShape::Circle,
                     .top = p.checkTop,
                     .bottom = p.checkBottom,
                     .border = p.checkBorder,
                     .borderWidth = 3.0f,
                     .shadow = p.checkShadow,
                     .shadowOffset = 3.0f};
    });
}

// The word slots draw this over the badge at 0.72 of its size: 44 * 0.72 is about 31.7 units. Its
// colour must stand out from the badge, not the slot.
engine::SpriteRef CheckTick() {
    return PerLook([](const Palette& p) {
        return Shape{.name = "check-tick",
                     .shape = SpriteShape::Check,
                     .top = p.checkTick,
                     .bottom = p.checkTick};
    });
}

engine::SpriteRef ButtonPrimary() {
    // Border colour and width test the same condition, so they switch together: equal tops give an
    // outline in onAccent, the colour ButtonText also uses, and otherwise the border is
    // transparent with width 0. The bottoms are not compared.
    return PerLook([](const Palette& p) {
        return Shape{.name = "button-primary",
                     .shape = SpriteShape::Pill,
                     .top = p.accentTop,
                     .bottom = p.accentBottom,
                     // Only high contrast outlines it: its fill is the background's.
                     .border = p.accentTop == p.backgroundTop ? p.onAccent : Rgba8{0, 0, 0, 0},
                     .borderWidth = p.accentTop == p.backgroundTop ? p.lineWidth : 0.0f,
                     .shadow = p.accentShadow,
                     .shadowOffset = 8.0f};
    });
}

engine::SpriteRef ButtonSecondary() {
    return PerLook([](const Palette& p) {
        return Shape{.name = "button-secondary",
                     .shape = SpriteShape::Pill,
                     .top = p.surfaceTop,
                     .bottom = p.surfaceBottom,
                     .border = p.hairline,
                     .borderWidth = p.lineWidth,
                     .shadow = p.shade,
                     .shadowOffset = 6.0f};
    });
}

engine::SpriteRef ButtonRound() {
    return PerLook([](const Palette& p) {
        return Shape{.name = "button-round",
                     .shape = SpriteShape::Circle,
                     .top = p.surfaceTop,
                     .bottom = p.surfaceBottom,
                     .border = p.hairline,
                     .borderWidth = p.lineWidth,
                     .shadow = p.shade,
                     .shadowOffset = 6.0f,
                     .inset = 4.0f};
    });
}

// The save notice's text uses onAccent too, so a new value has to be legible on both the accent
// fill and the notice strip.
engine::Rgba8 ButtonText() {
    return Look::Colours().onAccent;
}

engine::SpriteRef PanelDim() {
    return PerLook([](const Palette& p) {
        return Shape{.name = "panel-dim",
                     .shape = SpriteShape::Rect,
                     .top = p.dimTop,
                     .bottom = p.dimBottom};
    });
}

engine::SpriteRef PanelCard() {
    return PerLook([](const Palette& p) {
        return Shape{.name = "panel-card",
                     .shape = SpriteShape::RoundedRect,
                     .top = p.cardTop,
                     .bottom = p.cardBottom,
                     .radius = 56.0f,
                     .border = p.cardBorder,
                     .borderWidth = p.cardBorderWidth,
                     .shadow = p.cardShadow,
                     .shadowOffset = 18.0f};
    });
}

engine::Rgba8 PanelText() {
    return Look::Colours().ink;
}

engine::SpriteRef SliderTrack() {
    return PerLook([](const Palette& p) {
        return Shape{.name = "slider-track",
                     .shape = SpriteShape::Pill,
                     .top = p.trackTop,
                     .bottom = p.trackBottom};
    });
}

engine::SpriteRef SliderFill() {
    return PerLook([](const Palette& p) {
        // High contrast fills with the found colour: its accent is the background's black.
        const bool plain = p.accentTop == p.backgroundTop;
        // When plain, both ends take wordFound and the fill is one flat colour. ButtonPrimary
        // decides on its outline by the same test, so keep the two in step.
        return Shape{.name = "slider-fill",
                     .shape = SpriteShape::Pill,
                     .top = plain ? p.wordFound : p.accentTop,
                     .bottom = plain ? p.wordFound : p.accentBottom};
    });
}

engine::SpriteRef SliderHandle() {
    return PerLook([](const Palette& p) {
        return Shape{.name = "slider-handle",
                     .shape = SpriteShape::Circle,
                     .top = p.surfaceTop,
                     .bottom = p.surfaceBottom,
                     .border = p.handleBorder,
                     .borderWidth = p.lineWidth,
                     .shadow = p.handleShadow,
                     .shadowOffset = 5.0f,
                     .inset = 4.0f};
    });
}

engine::Rgba8 TitleText() {
    return Look::Colours().ink;
}

engine::Rgba8 CaptionText() {
    return Look::Colours().inkSoft;
}

engine::SpriteRef Star() {
    return PerLook([](const Palette& p) {
        return Shape{.name = "star",
                     .shape = SpriteShape::Star,
                     .top = p.starTop,
                     .bottom = p.starBottom,
                     .border = p.starBorder,
                     .borderWidth = 3.0f,
                     .shadow = p.starShadow,
                     .shadowOffset = 8.0f};
    });
}

namespace {

// Every ring of the keyboard's (the board's cursor, the focus on buttons and sliders): a band of
// the palette's outer focus colour outside one of its inner, so one of the two stands out at
// least 3:1 from whatever the ring lies on.
Shape RingShape(const char* name, SpriteShape shape, float radius, const Palette& p) {
    // The transparent fill leaves whatever lies under the ring visible. The border is 10 wide and
    // innerInset is also 10, so the inner band starts where the outer one ends, 16 units in all.
    // Widening the border means raising innerInset with it.
    return Shape{.name = name,
                 .shape = shape,
                 .top = {0, 0, 0, 0},
                 .bottom = {0, 0, 0, 0},
                 .radius = radius,
                 .border = p.focusOuter,
                 .borderWidth = 10.0f,
                 .innerBorder = p.focusInner,
                 .innerBorderWidth = 6.0f,
                 .innerInset = 10.0f};
}

}  // namespace

// The radius comes to 26 + 8 = 34: a ring outside the tile needs a wider curve for the corners to
// run parallel.
engine::SpriteRef FocusRing() {
    return PerLook([](const Palette& p) {
        return RingShape("focus-ring", SpriteShape::RoundedRect, kTileRadius + 8.0f, p);
    });
}

engine::SpriteRef FocusRingRound() {
    // RingShape takes four arguments and so cannot be a Design itself. This lambda is a different
    // function from FocusRing's, which gives the two rings separate slots in PerLook.
    return PerLook(
        [](const Palette& p) { return RingShape("focus-ring-round", SpriteShape::Pill, 0.0f, p); });
}

engine::SpriteRef SaveNoticeStrip() {
    return PerLook([](const Palette& p) {
        return Shape{.name = "save-notice",
                     .shape = SpriteShape::RoundedRect,
                     .top = p.noticeTop,
                     .bottom = p.noticeBottom,
                     .radius = 28.0f,
                     .border = p.noticeBorder,
                     .borderWidth = 3.0f};
    });
}

engine::SpriteRef SaveNoticeBadge() {
    return PerLook([](const Palette& p) {
        return Shape{.name = "save-notice-badge",
                     .shape = SpriteShape::Circle,
                     .top = p.noticeBadgeTop,
                     .bottom = p.noticeBadgeBottom};
    });
}

engine::Rgba8 SaveNoticeText() {
    return Look::Colours().onAccent;
}

engine::SpriteRef Restyled(const engine::SpriteRef& sprite) {
    // Holds functions, not sprites, because a stored sprite would stay tied to one look. Each key
    // must equal the name set in its design. A "tile" made under an earlier look finds
    // TileDefault, which returns the tile of the look now shown.
    static const std::map<std::string, engine::SpriteRef (*)()> named = {
        {"background", Background},
        {"tile", TileDefault},
        {"tile-correct", TileCorrect},
        {"tile-found-mark", TileFoundMark},
        {"word-slot", WordSlot},
        {"check-badge", CheckBadge},
        {"check-tick", CheckTick},
        {"button-primary", ButtonPrimary},
        {"button-secondary", ButtonSecondary},
        {"button-round", ButtonRound},
        {"panel-dim", PanelDim},
        {"panel-card", PanelCard},
        {"slider-track", SliderTrack},
        {"slider-fill", SliderFill},
        {"slider-handle", SliderHandle},
        {"star", Star},
        {"focus-ring", FocusRing},
        {"save-notice", SaveNoticeStrip},
        {"save-notice-badge", SaveNoticeBadge},
    };
    // An image can have no sprite, as with the top bar's icon strokes. Null goes back as null
    // before the name is read.
    if (sprite == nullptr) {
        return sprite;
    }
    const auto it = named.find(sprite->name);
    // An unlisted name gives back the very pointer passed in. So does a listed sprite made here
    // under the look now shown, through PerLook's cache.
    return it == named.end() ? sprite : it->second();
}

}  // namespace wordloop::theme
