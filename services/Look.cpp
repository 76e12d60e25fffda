/*
 * Holds the three palettes and the player's display settings, read from the preference store on
 * first use and kept in one process-wide Settings. Getters and setters go through Loaded, which
 * does that reading once an engine exists. A setter changes the memory first and then writes the
 * store, so a failed write costs only the next launch. Colours turns the choice into a look and
 * the look into a palette on each call, while `revision` lets views notice that the look or the
 * text size was changed.
 */
#include "services/Look.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Motion.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SystemLook.h"

namespace wordloop {
namespace {

// Light: a calm dusk lavender, deep indigo ink, one violet accent, a fresh mint for found
// words. Shadows are tinted with the ink instead of black, so they stay soft. The accent and the
// soft ink are as dark as white text on the one and the other on the background need to read
// (4.5:1).
constexpr Palette kLight{
    .backgroundTop = {243, 240, 255, 255},
    .backgroundBottom = {212, 218, 250, 255},
    .tileTop = {255, 255, 255, 255},
    .tileBottom = {241, 240, 252, 255},
    .tileBorder = {222, 220, 242, 255},
    .tileShadow = {72, 64, 150, 56},
    .tileFoundTop = {170, 234, 182, 255},
    .tileFoundBottom = {110, 206, 138, 255},
    .tileFoundBorder = {62, 158, 96, 255},
    .tileFoundShadow = {36, 116, 70, 80},
    .tileFoundRing = {255, 255, 255, 235},
    .tileFoundMark = {10, 74, 30, 255},
    .letter = {49, 46, 92, 255},
    .slotTop = {255, 255, 255, 240},
    .slotBottom = {248, 247, 255, 240},
    .slotBorder = {222, 220, 242, 255},
    .slotShadow = {72, 64, 150, 36},
    .wordNotFound = {90, 90, 90, 255},
    .wordFound = {0, 190, 30, 255},
    .wordFoundOutline = {10, 74, 30, 255},
    .checkTop = {24, 112, 52, 255},
    .checkBottom = {10, 74, 30, 255},
    .checkBorder = {255, 255, 255, 255},
    .checkShadow = {36, 116, 70, 80},
    .checkTick = {255, 255, 255, 255},
    .accentTop = {114, 99, 242, 255},
    .accentBottom = {90, 76, 228, 255},
    .accentShadow = {70, 56, 190, 90},
    .onAccent = {255, 255, 255, 255},
    .surfaceTop = {255, 255, 255, 255},
    .surfaceBottom = {246, 245, 255, 255},
    .hairline = {222, 220, 242, 255},
    .shade = {72, 64, 150, 56},
    .dimTop = {34, 30, 72, 140},
    .dimBottom = {34, 30, 72, 160},
    .cardTop = {255, 255, 255, 255},
    .cardBottom = {249, 248, 255, 255},
    .cardBorder = {0, 0, 0, 0},
    .cardShadow = {34, 30, 90, 64},
    .cardBorderWidth = 0.0f,
    .ink = {49, 46, 92, 255},
    .inkSoft = {92, 88, 134, 255},
    .trackTop = {222, 220, 244, 255},
    .trackBottom = {232, 230, 250, 255},
    .handleBorder = {208, 204, 238, 255},
    .handleShadow = {60, 50, 140, 70},
    .focusOuter = {49, 46, 92, 255},
    .focusInner = {255, 255, 255, 255},
    .noticeTop = {49, 46, 92, 240},
    .noticeBottom = {40, 37, 78, 240},
    .noticeBorder = {255, 255, 255, 200},
    .noticeBadgeTop = {255, 200, 80, 255},
    .noticeBadgeBottom = {255, 184, 60, 255},
    .starTop = {255, 214, 96, 255},
    .starBottom = {255, 166, 58, 255},
    .starBorder = {234, 146, 40, 255},
    .starShadow = {180, 110, 30, 70},
    .chrome = {243, 240, 255, 255},
    .lineWidth = 2.0f,
};

// Dark: the same hues at night, light ink on deep indigo; found words a bright mint.
constexpr Palette kDark{
    .backgroundTop = {32, 30, 56, 255},
    .backgroundBottom = {20, 19, 38, 255},
    .tileTop = {66, 62, 110, 255},
    .tileBottom = {56, 52, 96, 255},
    .tileBorder = {104, 100, 160, 255},
    .tileShadow = {0, 0, 0, 96},
    .tileFoundTop = {24, 108, 62, 255},
    .tileFoundBottom = {16, 88, 50, 255},
    .tileFoundBorder = {120, 220, 150, 255},
    .tileFoundShadow = {0, 0, 0, 96},
    .tileFoundRing = {214, 255, 226, 235},
    .tileFoundMark = {214, 255, 226, 255},
    .letter = {244, 242, 255, 255},
    .slotTop = {48, 46, 84, 245},
    .slotBottom = {42, 40, 76, 245},
    .slotBorder = {96, 92, 148, 255},
    .slotShadow = {0, 0, 0, 70},
    .wordNotFound = {198, 196, 222, 255},
    .wordFound = {124, 234, 152, 255},
    .wordFoundOutline = {8, 52, 24, 255},
    .checkTop = {24, 120, 64, 255},
    .checkBottom = {16, 96, 50, 255},
    .checkBorder = {214, 255, 226, 255},
    .checkShadow = {0, 0, 0, 80},
    .checkTick = {255, 255, 255, 255},
    .accentTop = {110, 94, 236, 255},
    .accentBottom = {88, 72, 214, 255},
    .accentShadow = {0, 0, 0, 110},
    .onAccent = {255, 255, 254, 255},
    .surfaceTop = {56, 52, 96, 255},
    .surfaceBottom = {48, 45, 86, 255},
    .hairline = {104, 100, 160, 255},
    .shade = {0, 0, 0, 90},
    .dimTop = {4, 4, 14, 160},
    .dimBottom = {4, 4, 14, 180},
    .cardTop = {44, 42, 76, 255},
    .cardBottom = {38, 36, 68, 255},
    .cardBorder = {96, 92, 148, 255},
    .cardShadow = {0, 0, 0, 110},
    .cardBorderWidth = 2.0f,
    .ink = {244, 242, 255, 255},
    .inkSoft = {190, 186, 226, 255},
    .trackTop = {78, 74, 124, 255},
    .trackBottom = {88, 84, 136, 255},
    .handleBorder = {150, 146, 200, 255},
    .handleShadow = {0, 0, 0, 100},
    .focusOuter = {250, 248, 255, 255},
    .focusInner = {20, 19, 38, 255},
    .noticeTop = {12, 11, 26, 245},
    .noticeBottom = {8, 8, 20, 245},
    .noticeBorder = {255, 255, 255, 200},
    .noticeBadgeTop = {255, 200, 80, 255},
    .noticeBadgeBottom = {255, 184, 60, 255},
    .starTop = {255, 214, 96, 255},
    .starBottom = {255, 166, 58, 255},
    .starBorder = {234, 146, 40, 255},
    .starShadow = {0, 0, 0, 90},
    .chrome = {32, 30, 56, 255},
    .lineWidth = 2.0f,
};

// High contrast: black and white, yellow for what is found or pressed, thick outlines and no
// soft shadows.
constexpr Palette kHighContrast{
    .backgroundTop = {0, 0, 0, 255},
    .backgroundBottom = {0, 0, 0, 255},
    .tileTop = {0, 0, 0, 255},
    .tileBottom = {0, 0, 0, 255},
    .tileBorder = {255, 255, 255, 255},
    .tileShadow = {0, 0, 0, 0},
    .tileFoundTop = {0, 64, 160, 255},
    .tileFoundBottom = {0, 64, 160, 255},
    .tileFoundBorder = {255, 230, 0, 255},
    .tileFoundShadow = {0, 0, 0, 0},
    .tileFoundRing = {255, 230, 0, 255},
    .tileFoundMark = {255, 230, 0, 255},
    .letter = {255, 255, 255, 255},
    .slotTop = {0, 0, 0, 255},
    .slotBottom = {0, 0, 0, 255},
    .slotBorder = {255, 255, 255, 255},
    .slotShadow = {0, 0, 0, 0},
    .wordNotFound = {248, 248, 248, 255},
    .wordFound = {255, 224, 0, 255},
    .wordFoundOutline = {0, 0, 0, 255},
    .checkTop = {255, 230, 0, 255},
    .checkBottom = {255, 230, 0, 255},
    .checkBorder = {0, 0, 0, 255},
    .checkShadow = {0, 0, 0, 0},
    .checkTick = {0, 0, 0, 255},
    .accentTop = {0, 0, 0, 255},
    .accentBottom = {0, 0, 0, 255},
    .accentShadow = {0, 0, 0, 0},
    .onAccent = {255, 230, 0, 255},
    .surfaceTop = {0, 0, 0, 255},
    .surfaceBottom = {0, 0, 0, 255},
    .hairline = {255, 255, 255, 255},
    .shade = {0, 0, 0, 0},
    .dimTop = {0, 0, 0, 200},
    .dimBottom = {0, 0, 0, 210},
    .cardTop = {0, 0, 0, 255},
    .cardBottom = {0, 0, 0, 255},
    .cardBorder = {255, 255, 255, 255},
    .cardShadow = {0, 0, 0, 0},
    .cardBorderWidth = 5.0f,
    .ink = {255, 255, 255, 255},
    .inkSoft = {232, 232, 232, 255},
    .trackTop = {140, 140, 140, 255},
    .trackBottom = {140, 140, 140, 255},
    .handleBorder = {255, 255, 255, 255},
    .handleShadow = {0, 0, 0, 0},
    .focusOuter = {255, 230, 0, 255},
    .focusInner = {0, 0, 0, 255},
    .noticeTop = {0, 0, 0, 255},
    .noticeBottom = {0, 0, 0, 255},
    .noticeBorder = {255, 230, 0, 255},
    .noticeBadgeTop = {255, 230, 0, 255},
    .noticeBadgeBottom = {255, 230, 0, 255},
    .starTop = {255, 230, 0, 255},
    .starBottom = {255, 230, 0, 255},
    .starBorder = {255, 255, 255, 255},
    .starShadow = {0, 0, 0, 0},
    .chrome = {0, 0, 0, 255},
    .lineWidth = 4.0f,
};

constexpr int32_t kDefaultTextSize = 100;

// The initial values are the defaults, used when a record is missing, unreadable or refused.
// Forget repeats them by hand, so a new setting has to be added there as well.
struct Settings {
    bool read = false;
    LookChoice choice = LookChoice::System;
    bool reducedMotion = false;
    int32_t textSize = kDefaultTextSize;
    // Counts changes of choice and text size, not of reduced motion. Loading the stored values
    // does not move it either.
    uint64_t revision = 0;
};

// A static inside the function is built at its first use, so code that runs during start-up can
// ask for it too.
Settings& State() {
    static Settings s;
    return s;
}

engine::PrefsStore& Store() {
    return engine::Engine::Get().prefs();
}

// A store that throws is logged and then looks like a missing record, so one unreadable setting
// does not keep the others from loading.
std::optional<std::string> ReadSetting(const char* key) {
    try {
        return Store().GetText(Look::kTable, key);
    } catch (const std::exception& e) {
        engine::Log::Line(std::string("SETTING ") + key + " UNREADABLE: " + e.what());
        return std::nullopt;
    }
}

// Without an engine the change lives in memory only. A failed write is logged and not passed on,
// so the setters go through whatever the store does.
void WriteSetting(const char* key, const std::string& value) {
    if (!engine::Engine::Exists()) {
        return;
    }
    try {
        Store().SetText(Look::kTable, key, value);
    } catch (const std::exception& e) {
        engine::Log::Line(std::string("SETTING ") + key + " NOT STORED: " + e.what());
    }
}

void Refused(const char* key, const std::string& value) {
    engine::Log::Line(std::string("INCORRECT SETTING ") + key + ": '" + value +
                      "', the default is used");
}

// The engine's motion switch holds its own copy of this setting, so each place that changes
// reducedMotion has to call this afterwards.
void ApplyMotion(const Settings& s) {
    engine::Motion::SetRequested(s.reducedMotion);
}

// Until an engine exists `read` stays false, so the first call after it starts still loads the
// store. A valid stored value then replaces whatever was set in memory before.
Settings& Loaded() {
    Settings& s = State();
    // Without an engine there is no store yet (the icon renderer, plain tests): the defaults.
    if (s.read || !engine::Engine::Exists()) {
        return s;
    }
    // Set before the reading starts, so a setting that fails is tried and logged once, not at each
    // later call. Only Forget opens the way for another read.
    s.read = true;
    if (const auto look = ReadSetting(Look::KEY_LOOK)) {
        if (const auto choice = Look::ParseChoice(*look)) {
            s.choice = *choice;
        } else {
            Refused(Look::KEY_LOOK, *look);
        }
    }
    if (const auto motion = ReadSetting(Look::KEY_REDUCED_MOTION)) {
        // Only the two texts SetReducedMotion writes are accepted; another spelling, "On" for
        // instance, is logged and leaves motion as it was.
        if (*motion == "on" || *motion == "off") {
            s.reducedMotion = *motion == "on";
        } else {
            Refused(Look::KEY_REDUCED_MOTION, *motion);
        }
    }
    if (const auto size = ReadSetting(Look::KEY_TEXT_SIZE)) {
        int32_t percent = 0;
        const auto [end, error] =
            std::from_chars(size->data(), size->data() + size->size(), percent);
        // The whole text must be the number and the number one of the offered sizes. "100%" parses
        // as 100 but stops before the end, so it is refused.
        if (error == std::errc() && end == size->data() + size->size() &&
            std::find(std::begin(Look::kTextSizes), std::end(Look::kTextSizes), percent) !=
                std::end(Look::kTextSizes)) {
            s.textSize = percent;
        } else {
            Refused(Look::KEY_TEXT_SIZE, *size);
        }
    }
    // Done even when no motion record was found, so that the engine hears the default as well.
    ApplyMotion(s);
    return s;
}

}  // namespace

const Palette& Look::ColoursOf(LookShown look) {
    // There is no default label, so a compiler can warn when a new look is left out. Light leaves
    // the switch and shares the final return with any value outside the enum.
    switch (look) {
        case LookShown::Dark:
            return kDark;
        case LookShown::HighContrast:
            return kHighContrast;
        case LookShown::Light:
            break;
    }
    return kLight;
}

// The palettes are constants that live as long as the program, so the reference stays valid. It
// does not follow a later change of look, though: a view has to ask again.
const Palette& Look::Colours() {
    return ColoursOf(Shown());
}

LookChoice Look::Choice() {
    return Loaded().choice;
}

void Look::SetChoice(LookChoice choice) {
    Settings& s = Loaded();
    // Only a real change moves the counter: from revision 4, Light to Dark gives 5, and choosing
    // Dark again leaves it at 5.
    if (s.choice != choice) {
        s.choice = choice;
        ++s.revision;
    }
    // Written even when the choice is unchanged. If a bad record was refused at load, System is
    // already in use, and picking System still has to replace that record.
    WriteSetting(KEY_LOOK, std::string(Name(choice)));
}

LookShown Look::Shown() {
    const Settings& s = Loaded();
    switch (s.choice) {
        case LookChoice::System:
            // Asked afresh on each call, so the look follows the system while the game runs.
            // `revision` does not move when that happens; a view that must notice has to compare
            // Shown. High contrast is never reached from here, only by the player's own choice.
            return engine::SystemLook::PrefersDark() ? LookShown::Dark : LookShown::Light;
        case LookChoice::Dark:
            return LookShown::Dark;
        case LookChoice::HighContrast:
            return LookShown::HighContrast;
        case LookChoice::Light:
            break;
    }
    return LookShown::Light;
}

bool Look::ReducedMotionSetting() {
    return Loaded().reducedMotion;
}

// The engine is told before the store is written, so the new setting takes effect even if the
// write fails.
void Look::SetReducedMotion(bool reduced) {
    Settings& s = Loaded();
    s.reducedMotion = reduced;
    ApplyMotion(s);
    WriteSetting(KEY_REDUCED_MOTION, reduced ? "on" : "off");
}

bool Look::ReducedMotion() {
    // Called for its effect: the first call reads the stored setting and hands it to the engine,
    // whose answer is returned next. Without it, an early caller would get the answer from before
    // the setting was known.
    Loaded();
    return engine::Motion::Reduced();
}

int32_t Look::TextSizePercent() {
    return Loaded().textSize;
}

void Look::SetTextSizePercent(int32_t percent) {
    // Checked before anything is touched, so a size that is not offered leaves both the current
    // size and the stored one alone.
    if (std::find(std::begin(kTextSizes), std::end(kTextSizes), percent) == std::end(kTextSizes)) {
        Refused(KEY_TEXT_SIZE, std::to_string(percent));
        return;
    }
    Settings& s = Loaded();
    if (s.textSize != percent) {
        s.textSize = percent;
        ++s.revision;
    }
    WriteSetting(KEY_TEXT_SIZE, std::to_string(percent));
}

uint64_t Look::revision() {
    return Loaded().revision;
}

// Drops what is in memory but erases nothing from the store, so the next getter reads the records
// again, as a new launch would.
void Look::Forget() {
    Settings& s = State();
    s.read = false;
    s.choice = LookChoice::System;
    s.reducedMotion = false;
    s.textSize = kDefaultTextSize;
    // Stepped on rather than set back to 0, because a view may still hold an old number, and a
    // counter that started over could come to match it and hide the change.
    ++s.revision;
    ApplyMotion(s);
}

// These names are also the stored form, which ParseChoice reads back. Renaming one would make
// records already saved under the old name be refused and fall back to System.
std::string_view Look::Name(LookChoice choice) {
    switch (choice) {
        case LookChoice::Light:
            return "light";
        case LookChoice::Dark:
            return "dark";
        case LookChoice::HighContrast:
            return "high-contrast";
        case LookChoice::System:
            break;
    }
    return "system";
}

// A look being shown has already been resolved, so there is no "system" among these names.
std::string_view Look::Name(LookShown look) {
    switch (look) {
        case LookShown::Dark:
            return "dark";
        case LookShown::HighContrast:
            return "high-contrast";
        case LookShown::Light:
            break;
    }
    return "light";
}

std::optional<LookChoice> Look::ParseChoice(std::string_view name) {
    // A new choice has to be listed here too. Otherwise SetChoice would store its name, and the
    // next launch would refuse it.
    for (const LookChoice c :
         {LookChoice::System, LookChoice::Light, LookChoice::Dark, LookChoice::HighContrast}) {
        // Going through Name keeps writing and reading in step, with no second table of texts. The
        // match is exact, so "Dark" is not "dark".
        if (Name(c) == name) {
            return c;
        }
    }
    return std::nullopt;
}

}  // namespace wordloop
