/*
 * Turns a draw list into textures placed in target pixels, then paints them in list order. Place
 * makes one entry per command, with textures borrowed from the sprite, text and composed caches,
 * and Paint copies or fills those entries, over the whole target or clipped to a region. Remember
 * then keeps the frame with its bounds and ends the caches' frame; it comes last because Paint
 * still uses the borrowed textures. DrawChanges compares the next frame with the remembered one,
 * index by index, and repaints where they differ.
 */
#include "platform/sdl/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/Bleed.h"
#include "platform/engine/Damage.h"
#include "platform/sdl/TextureTint.h"

namespace engine::sdl {
namespace {

// Compares canvas units, not pixels: centres 0.4 apart match, 0.5 apart do not.
bool Near(float a, float b) {
    return std::abs(a - b) < 0.5f;
}

// The whole pixels a (possibly turned) rectangle can touch, turned as SDL turns it.
SDL_Rect Touched(const SDL_FRect& dst, SDL_FPoint pivot, float angleDegrees) {
    // SDL's pivot counts from the rectangle's corner, while the engine's helper is given a point
    // on the target, so the corner is added.
    const ScreenRect r =
        engine::Touched(dst.x, dst.y, dst.w, dst.h, dst.x + pivot.x, dst.y + pivot.y, angleDegrees);
    return {r.x, r.y, r.w, r.h};
}

void Unite(SDL_Rect& into, const SDL_Rect& r) {
    if (SDL_RectEmpty(&r)) {
        return;
    }
    // Lets a running union start from a zero rectangle without reaching for the target's corner.
    if (SDL_RectEmpty(&into)) {
        into = r;
    } else {
        SDL_UnionRect(&into, &r, &into);
    }
}

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, FoundFont font)
    : renderer_(renderer),
      sprites_(renderer),
      text_(renderer, std::move(font)),
      composed_(renderer) {
    // Made once and shared, so commands without a sprite hand the sprite cache the same object
    // each time.
    auto plain = std::make_shared<Sprite>();
    plain->name = "plain";
    plain_ = plain;
}

// Composed pictures go first, as they were made from the other two caches' textures. The
// remembered frame stays, so a target that lost its pixels needs Draw next, not DrawChanges.
void FrameRenderer::ForgetTextures() {
    composed_.Clear();
    sprites_.Clear();
    text_.Clear();
}

// Sends the one command through Place, so the fitted size and the rounding are those of a real
// draw.
std::optional<TextExtent> FrameRenderer::MeasureText(const DrawCommand& c, int pixelWidth,
                                                     int pixelHeight) {
    if (c.kind != DrawCommand::Kind::Text) {
        return std::nullopt;
    }
    DrawList one;
    one.commands.push_back(c);
    one.commands.back().color.a = 1.0f;  // measured even where it is faded out
    const std::optional<Placed> p = Place(one, pixelWidth, pixelHeight).front();
    // From here p is read for its numbers and for whether it has an outline; its textures may be
    // gone.
    text_.EndFrame();  // a long run of measurements keeps the cache to its usual size
    if (!p) {
        return std::nullopt;
    }
    const CanvasFit fit =
        CanvasFit::For(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
    // With offsetX 100 and scale 2, a box 40 wide centred at x 50 has its centre at pixel 200 and
    // runs from 160 to 240.
    const float centre = fit.offsetX + c.center.x * fit.scale;
    const float half = std::abs(c.size.x) * fit.scale / 2;
    TextExtent e;
    e.pixelSize = p->textSize;
    e.left = p->dst.x;
    e.right = p->dst.x + p->dst.w;
    e.outerLeft = p->under != nullptr ? p->underDst.x : e.left;
    e.outerRight = p->under != nullptr ? p->underDst.x + p->underDst.w : e.right;
    e.boxLeft = centre - half;
    e.boxRight = centre + half;
    return e;
}

// Place stretches a bleeding command over the whole target, so an opaque one hides the clear
// colour. A wrong true would leave old pixels showing; a false costs one clear.
bool FrameRenderer::CoversWindow(const DrawCommand& c) {
    return Bleeds(c) && c.color.a >= 1.0f && c.sprite != nullptr && c.sprite->top.a == 255 &&
           c.sprite->bottom.a == 255;
}

// The result runs parallel to the commands, with an empty entry for one that draws nothing.
// ComposeTurnedTiles, Remember and DrawChanges all pair entries and commands by index, so none may
// be dropped.
std::vector<std::optional<FrameRenderer::Placed>> FrameRenderer::Place(const DrawList& frame,
                                                                       int pixelWidth,
                                                                       int pixelHeight) {
    const CanvasFit fit =
        CanvasFit::For(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
    // The canvas's top edge in pixels from the screen's top (the fit counts from the bottom).
    const float top = static_cast<float>(pixelHeight) - fit.offsetY - fit.canvas.y * fit.scale;
    std::vector<std::optional<Placed>> placed;
    placed.reserve(frame.commands.size());
    for (const DrawCommand& c : frame.commands) {
        // Written as a negation so that a NaN alpha is skipped too.
        if (!(c.color.a > 0.0f)) {
            placed.emplace_back();
            continue;
        }
        if (Bleeds(c)) {
            // The command's own centre and size are not used here: the target's take their place.
            placed.push_back(PlaceSprite(c, {pixelWidth / 2.0f, pixelHeight / 2.0f},
                                         static_cast<float>(pixelWidth),
                                         static_cast<float>(pixelHeight), fit.scale));
            continue;
        }
        // In a target 1000 pixels high with offsetY 100, a canvas 400 high and scale 2, top is
        // 100, and a centre at y 50 lands on pixel row 200.
        const SDL_FPoint centre{fit.offsetX + c.center.x * fit.scale, top + c.center.y * fit.scale};
        const float w = c.size.x * fit.scale;
        const float h = c.size.y * fit.scale;
        if (c.kind == DrawCommand::Kind::Sprite) {
            placed.push_back(PlaceSprite(c, centre, w, h, fit.scale));
        } else {
            placed.push_back(PlaceText(c, centre, w, fit.scale));
        }
    }
    // Needs the finished list, since it reads each tile's successor and where that landed.
    ComposeTurnedTiles(frame, placed);
    return placed;
}

void FrameRenderer::ComposeTurnedTiles(const DrawList& frame,
                                       std::vector<std::optional<Placed>>& placed) {
    // Adding to i, rather than taking one from the size, keeps an empty list from wrapping around.
    for (std::size_t i = 0; i + 1 < placed.size(); ++i) {
        const DrawCommand& a = frame.commands[i];
        const DrawCommand& b = frame.commands[i + 1];
        std::optional<Placed>& tile = placed[i];
        std::optional<Placed>& letter = placed[i + 1];
        // A letter turning with the tile under it, both solid, the letter without an outline.
        if (a.kind != DrawCommand::Kind::Sprite || b.kind != DrawCommand::Kind::Text ||
            a.angle == 0.0f || a.angle != b.angle || !Near(a.center.x, b.center.x) ||
            !Near(a.center.y, b.center.y) || !tile || !letter || letter->under != nullptr ||
            a.color.a < 1.0f || b.color.a < 1.0f) {
            continue;
        }
        ComposedTileCache::Composed* both = composed_.Compose(
            {tile->texture, tile->dst, tile->color}, {letter->texture, letter->dst, letter->color});
        // Without a composed picture both entries stay as placed, and Paint draws the tile and
        // then the letter.
        if (both == nullptr) {
            continue;
        }
        tile->composed = both;
        // Paint falls back to this texture, at the tile's own rectangle and pivot, when DrawTurned
        // returns false.
        tile->texture = both->texture.get();
        // Both colours were already handed to Compose; tinting again would apply them twice.
        tile->color = Color{1.0f, 1.0f, 1.0f, 1.0f};
        tile->opaque = false;
        // Paint skips the letter's entry, so the tile's bounds must answer for both when a region
        // is tested.
        Unite(tile->bounds, letter->bounds);
        letter->inPrevious = true;
        ++i;
    }
}

void FrameRenderer::Paint(const DrawList& frame, const std::vector<std::optional<Placed>>& placed,
                          const SDL_Rect* region, int pixelWidth, int pixelHeight) {
    // A null region turns clipping off, for a full repaint.
    SDL_RenderSetClipRect(renderer_, region);
    // An opaque background over the whole window makes clearing it first wasted work.
    if (frame.commands.empty() || !CoversWindow(frame.commands.front())) {
        const Rgba8 clear = frame.clearColor.ToRgba8();
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        if (region == nullptr) {
            SDL_RenderClear(renderer_);
        } else {
            // A clear ignores the clip rectangle; a fill keeps to it.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(renderer_, region);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
    }
    const SDL_Rect all{0, 0, pixelWidth, pixelHeight};
    const SDL_Rect& area = region != nullptr ? *region : all;
    for (const std::optional<Placed>& p : placed) {
        // The bounds must hold each pixel an entry can touch, or a repaint of part of the target
        // would leave a piece out.
        if (!p || p->inPrevious || !SDL_HasIntersection(&p->bounds, &area)) {
            continue;
        }
        // The outline goes down first so that the letters lie on top of it.
        if (p->under != nullptr) {
            Tint(p->under, p->underColor);
            SDL_SetTextureBlendMode(p->under, SDL_BLENDMODE_BLEND);
            SDL_RenderCopyExF(renderer_, p->under, nullptr, &p->underDst, -p->angle, &p->underPivot,
                              SDL_FLIP_NONE);
        }
        // Rows replace the texture copy entirely; neither tint nor angle is applied on this path.
        if (p->rows != nullptr) {
            FillRows(*p, area);
            continue;
        }
        // The draw list turns counter-clockwise; SDL turns clockwise.
        if (p->composed != nullptr &&
            composed_.DrawTurned(*p->composed, p->dst, p->pivot, -p->angle)) {
            continue;
        }
        if (p->texture == nullptr) {
            continue;
        }
        Tint(p->texture, p->color);
        // Blending a fully opaque texel gives the texel itself; a plain copy gets there faster.
        SDL_SetTextureBlendMode(p->texture, p->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // The draw list turns counter-clockwise; SDL turns clockwise.
        SDL_RenderCopyExF(renderer_, p->texture, nullptr, &p->dst, -p->angle, &p->pivot,
                          SDL_FLIP_NONE);
    }
    // Leaves no clip behind to cut off whatever is drawn next on this renderer.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Expects four bytes in rows for each pixel row of p.dst. The casts lose nothing for an upright
// sprite, whose corner PlaceSprite has rounded.
void FrameRenderer::FillRows(const Placed& p, const SDL_Rect& area) {
    const auto x = static_cast<int>(p.dst.x);
    const auto y = static_cast<int>(p.dst.y);
    const SDL_Rect whole{x, y, static_cast<int>(p.dst.w), static_cast<int>(p.dst.h)};
    SDL_Rect on{0, 0, 0, 0};
    if (SDL_IntersectRect(&whole, &area, &on) != SDL_TRUE) {
        return;
    }
    const std::vector<uint8_t>& rows = *p.rows;
    // Takes a row of the target, not of the sprite: with y at 10, row 12 starts at byte 8.
    const auto colour = [&rows, y](int row) {
        return rows.data() + static_cast<std::size_t>(row - y) * 4;
    };
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Rows of one colour in a run take one fill.
    for (int row = on.y; row < on.y + on.h;) {
        const uint8_t* c = colour(row);
        int end = row + 1;
        // If rows 10 to 13 share a colour and 14 differs, one band 4 high is filled and the next
        // starts at 14.
        while (end < on.y + on.h && std::equal(c, c + 4, colour(end))) {
            ++end;
        }
        SDL_SetRenderDrawColor(renderer_, c[0], c[1], c[2], 255);
        const SDL_Rect band{on.x, row, on.w, end - row};
        SDL_RenderFillRect(renderer_, &band);
        row = end;
    }
    // The clear in Paint also leaves blending on, so later fills find the same mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void FrameRenderer::Remember(const DrawList& frame, std::vector<std::optional<Placed>> placed,
                             int w, int h) {
    drawn_ = frame;
    drawnBounds_.clear();
    for (const std::optional<Placed>& p : placed) {
        // An entry that drew nothing still gets an empty rectangle, because DrawChanges indexes
        // these bounds by command.
        drawnBounds_.push_back(p ? p->bounds : SDL_Rect{0, 0, 0, 0});
    }
    drawnWidth_ = w;
    drawnHeight_ = h;
    haveDrawn_ = true;
    // A composed picture not drawn this frame goes: the textures it was made from may go too.
    composed_.EndFrame();
    sprites_.EndFrame();
    text_.EndFrame();
}

// What JoinRegions returns must still cover each rectangle passed in, or DrawChanges would leave
// changed pixels stale.
std::vector<SDL_Rect> FrameRenderer::Regions(const std::vector<SDL_Rect>& rects) {
    std::vector<ScreenRect> on;
    on.reserve(rects.size());
    for (const SDL_Rect& r : rects) {
        on.push_back({r.x, r.y, r.w, r.h});
    }
    std::vector<SDL_Rect> joined;
    for (const ScreenRect& r : JoinRegions(std::move(on))) {
        joined.push_back({r.x, r.y, r.w, r.h});
    }
    return joined;
}

void FrameRenderer::Draw(const DrawList& frame, int pixelWidth, int pixelHeight) {
    repainted_ = {SDL_Rect{0, 0, pixelWidth, pixelHeight}};
    std::vector<std::optional<Placed>> placed = Place(frame, pixelWidth, pixelHeight);
    Paint(frame, placed, nullptr, pixelWidth, pixelHeight);
    Remember(frame, std::move(placed), pixelWidth, pixelHeight);
}

SDL_Rect FrameRenderer::DrawChanges(const DrawList& frame, int pixelWidth, int pixelHeight) {
    const SDL_Rect all{0, 0, pixelWidth, pixelHeight};
    // With no earlier frame, another size or another clear colour, the old pixels cannot be
    // reused.
    if (!haveDrawn_ || pixelWidth != drawnWidth_ || pixelHeight != drawnHeight_ ||
        !(frame.clearColor == drawn_.clearColor)) {
        Draw(frame, pixelWidth, pixelHeight);
        return all;
    }
    // Unchanged commands are placed as well: a repainted region may show them, and Remember needs
    // their bounds.
    std::vector<std::optional<Placed>> placed = Place(frame, pixelWidth, pixelHeight);
    // A pixel keeps its colour when every command at its index in both lists is the same or
    // misses it: the commands over it, in order, are then the same.
    std::vector<SDL_Rect> changed;
    const auto add = [&changed, &all](const SDL_Rect& r) {
        SDL_Rect on{0, 0, 0, 0};
        if (SDL_IntersectRect(&r, &all, &on) == SDL_TRUE) {
            changed.push_back(on);
        }
    };
    // Going from A B C to A C, index 0 is skipped, index 1 marks old B and new C, and index 2
    // marks old C.
    const std::size_t n = std::max(placed.size(), drawn_.commands.size());
    for (std::size_t i = 0; i < n; ++i) {
        const bool inOld = i < drawn_.commands.size();
        const bool inNew = i < placed.size();
        if (inOld && inNew && drawn_.commands[i] == frame.commands[i]) {
            continue;
        }
        // The old place is repainted to remove what was there, the new one to show what is there
        // now.
        if (inOld) {
            add(drawnBounds_[i]);
        }
        if (inNew && placed[i]) {
            add(placed[i]->bounds);
        }
    }
    repainted_ = Regions(changed);
    SDL_Rect region{0, 0, 0, 0};
    for (const SDL_Rect& r : repainted_) {
        Paint(frame, placed, &r, pixelWidth, pixelHeight);
        // The returned rectangle encloses the painted ones: two 10 by 10 pieces at x 0 and x 90
        // give one 100 wide. With no change it stays empty.
        Unite(region, r);
    }
    Remember(frame, std::move(placed), pixelWidth, pixelHeight);
    return region;
}

std::optional<FrameRenderer::Placed> FrameRenderer::PlaceSprite(const DrawCommand& c,
                                                                SDL_FPoint centre, float w, float h,
                                                                float scale) {
    const SpriteRef& sprite = c.sprite != nullptr ? c.sprite : plain_;
    const bool untinted = c.color.ToRgba8() == Rgba8{255, 255, 255, 255};
    // The last argument is true just for an upright sprite in plain opaque white, the case that
    // FillRows can paint without turning or tinting.
    const SpriteTexture* t =
        sprites_.Get(sprite, std::abs(w), std::abs(h), scale, c.angle == 0.0f && untinted);
    if (t == nullptr) {
        return std::nullopt;
    }
    w = std::abs(w);
    h = std::abs(h);
    Placed p;
    p.texture = t->texture.get();
    p.rows = t->rows.empty() ? nullptr : &t->rows;
    p.color = c.color;
    p.angle = c.angle;
    // A solid texture still needs blending when the command itself is partly faded.
    p.opaque = t->opaque && c.color.a >= 1.0f;
    // One texel per pixel; an upright sprite sits on whole pixels so its edges stay crisp.
    p.dst = {centre.x - w / 2 - t->boxLeft, centre.y - h / 2 - t->boxTop,
             static_cast<float>(t->width), static_cast<float>(t->height)};
    // With the centre at 100.3, a width of 50 and boxLeft 2, x is 73.3 and becomes 73. A turned
    // sprite keeps its fraction.
    if (c.angle == 0.0f) {
        p.dst.x = std::round(p.dst.x);
        p.dst.y = std::round(p.dst.y);
    }
    // The box's centre inside the texture, which may reach beyond the box: 2 + 25 = 27 in that
    // example.
    p.pivot = {t->boxLeft + w / 2, t->boxTop + h / 2};
    p.bounds = Touched(p.dst, p.pivot, -p.angle);  // as SDL turns it
    return p;
}

std::optional<FrameRenderer::Placed> FrameRenderer::PlaceText(const DrawCommand& c,
                                                              SDL_FPoint centre, float w,
                                                              float scale) {
    w = std::abs(w);
    const int size = static_cast<int>(std::lround(c.fontSize * scale));
    const bool outlined = c.outlineWidth > 0.0f && c.outlineColor.a > 0.0f;
    // A thin outline never rounds away: 0.3 of a pixel becomes 1.
    const int outlinePx =
        outlined ? std::max(1, static_cast<int>(std::lround(c.outlineWidth * scale))) : 0;
    // The letters keep the margin free on both sides, and their outline stays in the box.
    const float inset = std::max({0.0f, c.fitMargin * scale, static_cast<float>(outlinePx)});
    // A box 200 wide with a 10-pixel margin and a 3-pixel outline has inset 10 and room 180. Where
    // the insets eat the whole box, room is 1 rather than zero or negative.
    const int room = std::max(1, static_cast<int>(std::floor(w - 2 * inset)));
    const TextTexture* t = text_.Get(c.text, size, c.bold, room, outlinePx);
    if (t == nullptr) {
        return std::nullopt;
    }
    const auto tw = static_cast<float>(t->width);
    // With that box centred at 300 and letters 120 wide, left is 240 centred, 210 left-aligned and
    // 270 right-aligned.
    float left = centre.x - tw / 2;
    if (c.align == TextAlign::Left) {
        left = centre.x - w / 2 + inset;
    } else if (c.align == TextAlign::Right) {
        left = centre.x + w / 2 - inset - tw;
    }
    Placed p;
    p.texture = t->texture.get();
    p.textSize = t->pixelSize;
    p.color = c.color;
    p.angle = c.angle;
    // Lines up the texture's capMiddle with the box's centre, not half the texture's height.
    p.dst = {left, centre.y - t->capMiddle, tw, static_cast<float>(t->height)};
    // Rounded before the pivot is taken, so dst plus pivot still gives the box's exact centre.
    if (c.angle == 0.0f) {
        p.dst.x = std::round(p.dst.x);
        p.dst.y = std::round(p.dst.y);
    }
    // Text turns about its box's centre, like the sprite it belongs to.
    p.pivot = {centre.x - p.dst.x, centre.y - p.dst.y};
    p.bounds = Touched(p.dst, p.pivot, -p.angle);  // as SDL turns it
    if (t->outline) {
        p.under = t->outline.get();
        p.underColor = c.outlineColor;
        p.underDst = {p.dst.x - static_cast<float>(t->outlineLeft),
                      p.dst.y - static_cast<float>(t->outlineTop),
                      static_cast<float>(t->outlineWidth), static_cast<float>(t->outlineHeight)};
        // The outline's corner lies outlineLeft and outlineTop before the letters' corner, so its
        // pivot grows by as much and both turn about one point.
        p.underPivot = {p.pivot.x + static_cast<float>(t->outlineLeft),
                        p.pivot.y + static_cast<float>(t->outlineTop)};
        // Without the outline in the bounds, DrawChanges could leave its rim behind when the text
        // moves.
        Unite(p.bounds, Touched(p.underDst, p.underPivot, -p.angle));
    }
    return p;
}

}  // namespace engine::sdl
