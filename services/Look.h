#pragma once
// How the game looks and moves for this player: the look (light, dark, high contrast, or the
// system's), reduced motion and the text size. Kept as records of the "settings" table beside
// the five preferences, never among them. Every drawing takes its colours from `Colours()`, the
// palette of the look now shown, so a new element gets all three looks by naming a role.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace wordloop {

enum class LookChoice { System, Light, Dark, HighContrast };
enum class LookShown { Light, Dark, HighContrast };

// The colours of one look, by what they are for.
struct Palette {
    using C = engine::Rgba8;
    C backgroundTop, backgroundBottom;
    // Letter tiles: the default look, the found look (with an inner ring) and their letters.
    C tileTop, tileBottom, tileBorder, tileShadow;
    C tileFoundTop, tileFoundBottom, tileFoundBorder, tileFoundShadow, tileFoundRing;
    C tileFoundMark;  // the tick a found tile shows in its corner
    C letter;
    // Word slots and their labels.
    C slotTop, slotBottom, slotBorder, slotShadow;
    C wordNotFound, wordFound, wordFoundOutline;
    C checkTop, checkBottom, checkBorder, checkShadow, checkTick;
    // Buttons: the accent (calls to action, slider fill) with its text, and plain surfaces
    // (secondary and round buttons, slider handles) edged with a hairline.
    C accentTop, accentBottom, accentShadow, onAccent;
    C surfaceTop, surfaceBottom, hairline, shade;
    // Panels: the layer dimming what lies under them and the card.
    C dimTop, dimBottom, cardTop, cardBottom, cardBorder, cardShadow;
    float cardBorderWidth;
    // Text on the background, on cards and on surfaces; softer captions.
    C ink, inkSoft;
    C trackTop, trackBottom, handleBorder, handleShadow;
    // The keyboard's focus and cursor: an outer ring and an inner one.
    C focusOuter, focusInner;
    // The strip saying progress is not saved.
    C noticeTop, noticeBottom, noticeBorder, noticeBadgeTop, noticeBadgeBottom;
    C starTop, starBottom, starBorder, starShadow;
    // Browser chrome around the page.
    C chrome;
    float lineWidth;  // outlines of tiles, slots and surfaces, canvas units
};

class Look {
  public:
    Look() = delete;

    // The palette of the look now shown.
    static const Palette& Colours();
    static const Palette& ColoursOf(LookShown look);

    static LookChoice Choice();
    static void SetChoice(LookChoice choice);
    // The look drawn: "system" is dark when the platform prefers dark (engine::SystemLook).
    static LookShown Shown();

    // The setting alone, and what is in force: the setting or the platform's request
    // (engine::Motion).
    static bool ReducedMotionSetting();
    static void SetReducedMotion(bool reduced);
    static bool ReducedMotion();

    // 100, 125 or 150; the scale is that over 100.
    static int32_t TextSizePercent();
    static void SetTextSizePercent(int32_t percent);
    static float TextScale() { return static_cast<float>(TextSizePercent()) / 100.0f; }

    // Counts every change of the settings shown, so a screen can tell it must be drawn again
    // (a change of the platform's preference shows in Shown() alone).
    static uint64_t revision();

    // Drops what was read, so the next call reads the store again (a new store, in tests).
    static void Forget();

    // The names stored and shown in tools: "system", "light", "dark", "high-contrast".
    static std::string_view Name(LookChoice choice);
    static std::string_view Name(LookShown look);
    static std::optional<LookChoice> ParseChoice(std::string_view name);
    static constexpr int32_t kTextSizes[] = {100, 125, 150};

    static constexpr const char* kTable = "settings";
    static constexpr const char* KEY_LOOK = "look";
    static constexpr const char* KEY_REDUCED_MOTION = "reduced_motion";
    static constexpr const char* KEY_TEXT_SIZE = "text_size";
};

}  // namespace wordloop
