#pragma once
// The game's look: sprite shapes and text colours shared by both scenes and every front end,
// each drawn in the colours of the look now shown (services/Look.h holds the palettes).
#include "platform/engine/Math.h"
#include "platform/engine/Sprite.h"

namespace wordloop::theme {

// Background gradient of both scenes.
engine::SpriteRef Background();
// Letter tiles.
engine::SpriteRef TileDefault();
engine::SpriteRef TileCorrect();
// The tick a found tile shows in its corner.
engine::SpriteRef TileFoundMark();
engine::Rgba8 TileLetter();
// Rounded pill behind a target word, and the check mark a found word's slot shows: a badge
// with a tick of the opposite lightness.
engine::SpriteRef WordSlot();
engine::SpriteRef CheckBadge();
engine::SpriteRef CheckTick();
// Buttons: primary (call to action) and secondary; round icon buttons.
engine::SpriteRef ButtonPrimary();
engine::SpriteRef ButtonSecondary();
engine::SpriteRef ButtonRound();
// A round button's alpha while it cannot be used.
inline constexpr float kDisabledAlpha = 0.35f;
engine::Rgba8 ButtonText();
// Panels: the dim layer over the board and the card.
engine::SpriteRef PanelDim();
engine::SpriteRef PanelCard();
engine::Rgba8 PanelText();
// Sliders.
engine::SpriteRef SliderTrack();
engine::SpriteRef SliderFill();
engine::SpriteRef SliderHandle();
// Plain text on the background.
engine::Rgba8 TitleText();
engine::Rgba8 CaptionText();
engine::SpriteRef Star();
// The keyboard's cursor around a tile: a thick ring with one of the opposite lightness inside
// it, so it shows on light and dark tiles alike and needs no colour to be seen.
engine::SpriteRef FocusRing();
// The same ring, round-ended, around a focused pill or round button or a slider.
engine::SpriteRef FocusRingRound();

// The notice that progress is not being saved: light text on the game's dark ink, well over
// the contrast legible text needs, and an exclamation badge so the strip does not rely on its
// colour to be noticed.
engine::SpriteRef SaveNoticeStrip();
engine::SpriteRef SaveNoticeBadge();
engine::Rgba8 SaveNoticeText();

// The sprite of the look now shown that stands where `sprite` (of any look) stood; a sprite
// not of this theme comes back as it is.
engine::SpriteRef Restyled(const engine::SpriteRef& sprite);

}  // namespace wordloop::theme
